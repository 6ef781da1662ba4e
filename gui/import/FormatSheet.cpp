/*
 * Builds the format sheet of the settings page: a list of import formats, a three-column mapping
 * grid, and a tool bar for export, the header option and saving. The list is filled from the
 * template section, and each name is shown only if its stored value matches the SHA-1 of the name.
 * The default format, which is the template key of the current section, gets a drawn tick. Closing
 * the list popup loads the chosen format's file into Format() and refills the grid. The file
 * commands go through Commands(), with link callbacks that refill the list or the grid. Detach and
 * the destructor cut the application-wide focus connection.
 */
#include "gui/import/FormatSheet.h"

#include "import/FieldChoices.h"
#include "import/FormatFiles.h"
#include "gui/import/NewFormatFrm.h"
#include "import/WaybillEx.h"

#include "foundation/Configuration.h"
#include "gui/widgets/Extinputquery.h"
#include "gui/widgets/FormRows.h"
#include "foundation/IniFile.h"
#include "foundation/Iniconfig.h"
#include "foundation/SHA1.h"
#include "foundation/utils.h"
#include "platform/TextCompare.h"
#include "platform/Utf8.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using K = form::Kind;

// The caption of this sheet's message boxes.
constexpr const char *kSettingsCaption = "設定";
// The space kept for the default mark: the 12-px mark sits 2 px in, and the text starts at 16 + 4
// = 20 px.
constexpr int kDefaultMarkWidth = 16;

// The conversions a mapping line may name, in the conversion box's order.
const char *const kFactorItems[] = {"不轉換",     "文字取代",     "西元紀年",   "民國紀年",
                                    "配達時段代碼", "溫層代碼",     "尺寸代碼",   "距離代碼",
                                    "易碎代碼",   "精密儀器代碼", "指定空白"};

// The format list's items are drawn by the sheet.
class TemplateItemDelegate : public QStyledItemDelegate {
public:
    // The delegate keeps a raw pointer to the sheet; its parent is the combo box, so it is deleted
    // with the box.
    TemplateItemDelegate(TFormatSheet *sheet, QObject *parent) : QStyledItemDelegate(parent), m_sheet(sheet) {}
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The painter's state is saved and restored around the sheet's drawing, so pen and brush
        // changes do not leak into the rest of the painting.
        painter->save();
        const bool selected = option.state & QStyle::State_Selected;
        painter->fillRect(option.rect, selected ? option.palette.highlight() : option.palette.base());
        m_sheet->TemplateComboBoxDrawItem(*painter, option.rect, index.row(), selected);
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The extra 20 px of width makes room for the mark; every row is 16 px tall.
        return {QStyledItemDelegate::sizeHint(option, index).width() + 20, 16};
    }

private:
    TFormatSheet *m_sheet;
};

// False for a directory as well as for a missing path.
bool IsFile(const std::string &path) { return QFileInfo(Q(path)).isFile(); }

QString ExportCaption(const QString &name)
{
    return QString::fromUtf8("匯出「") + name + QString::fromUtf8("」格式範本檔");
}

} // namespace

TFormatSheet::TFormatSheet(TFormatSheetServices services, QWidget *parent)
    : QWidget(parent), m_services(std::move(services))
{
    // Build must run before Bind, which connects the controls that Build creates.
    setObjectName("FieldTabSheet");
    Build();
    Bind();
}

TFormatSheet::~TFormatSheet()
{
    // The controls go after this class's part: no focus change may reach it then.
    disconnect(m_focusWatch);
}

// After this call, m_detached also stops the show and resize handlers.
void TFormatSheet::Detach()
{
    disconnect(m_focusWatch);
    for (QObject *child : findChildren<QObject *>()) {
        child->removeEventFilter(this);
        disconnect(child, nullptr, this, nullptr);
    }
    m_detached = true;
}

void TFormatSheet::Build()
{
    // Both form::Build calls add to this one layout, so the lower tool bar sits below the grid.
    auto *page = new QVBoxLayout(this);
    const form::Row rows[] = {
        {"FormatGroupBox", "格式管理", K::GroupV},
          {"ToolBar41", "", K::ToolBar, {}, ToolBar41},
            {"Label37", "格式名稱   ", K::Label, {}, Label37},
            {"TemplateComboBox", "", K::Combo, {}, TemplateComboBox, {.minWidth = 160, .flags = form::NotEditable}},
            {"TemplateToolButton", "解析格式", K::ToolButton, {}, TemplateToolButton,
             {.flags = form::TextUnderIcon | form::AutoRaise}},
          {"", "", K::End},
          {"FieldHintLabel", "把『訂單編號』來源指定為『A欄』", K::Label, {}, FieldHintLabel},
        {"", "", K::End},
        {"TermStringGrid", "", K::Table, form::Grow(1), TermStringGrid},
        {"FactorComboBox", "", K::Combo, form::Loose(), FactorComboBox, {.flags = form::Hidden}},
    };
    form::Build(rows, this, page);
    ToolBar41->setMovable(false);
    TemplateComboBox->setItemDelegate(new TemplateItemDelegate(this, TemplateComboBox));
    TemplatePopupMenu = form::Named(new QMenu(TemplateToolButton), "TemplatePopupMenu");
    TemplateToolButton->setMenu(TemplatePopupMenu);
    // A click opens the menu at once, with no separate arrow.
    TemplateToolButton->setPopupMode(QToolButton::InstantPopup);
    CreateTemplateMenu = TemplatePopupMenu->addAction(QString::fromUtf8("新增"));
    CreateTemplateMenu->setObjectName("CreateTemplateMenu");
    RenameTemplateMenu = TemplatePopupMenu->addAction(QString::fromUtf8("修改"));
    RenameTemplateMenu->setObjectName("RenameTemplateMenu");
    DeleteTemplateMenu = TemplatePopupMenu->addAction(QString::fromUtf8("刪除"));
    DeleteTemplateMenu->setObjectName("DeleteTemplateMenu");

    // The grid starts with one row; FillTermGrid sets its contents.
    TermStringGrid->setRowCount(1);
    TermStringGrid->setColumnCount(3);
    TermStringGrid->verticalHeader()->hide();
    TermStringGrid->setHorizontalHeaderLabels(
        {QString::fromUtf8("託運單欄位"), QString::fromUtf8("Excel工作表指定列/文字"), QString::fromUtf8("代碼轉換")});
    TermStringGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    TermStringGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    TermStringGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);

    // Eleven entries, the same as kFactorItems, so the whole list shows without scrolling.
    FactorComboBox->setMaxVisibleItems(11);
    // Raised above its siblings so it shows on top of the grid when it is made visible.
    FactorComboBox->raise();

    const form::Row bar[] = {
        {"ToolBar42", "", K::ToolBar, {}, ToolBar42},
          {"btnExportExcel", "匯出「」格式範本檔", K::Button, {}, btnExportExcel},
          {"", "", K::Separator},
          {"cbxFirstHeader", "第一行為標題欄位", K::Check, {}, cbxFirstHeader},
          {"", "", K::Separator},
          {"UpdateTermButton", "儲存", K::Button, {}, UpdateTermButton},
        {"", "", K::End},
    };
    form::Build(bar, this, page);
}

void TFormatSheet::Bind()
{
    // The menu entries are enabled just before the menu shows.
    connect(TemplatePopupMenu, &QMenu::aboutToShow, this, [this] { TemplatePopupMenuPopup(TemplatePopupMenu); });
    connect(CreateTemplateMenu, &QAction::triggered, this,
            [this] { CreateTemplateMenuClick(CreateTemplateMenu); });
    connect(RenameTemplateMenu, &QAction::triggered, this,
            [this] { RenameTemplateMenuClick(RenameTemplateMenu); });
    connect(DeleteTemplateMenu, &QAction::triggered, this,
            [this] { DeleteTemplateMenuClick(DeleteTemplateMenu); });
    // The popup view's Show and Hide, the tool bar's Resize and the conversion box's keys all
    // reach eventFilter.
    TemplateComboBox->view()->installEventFilter(this);
    ToolBar41->installEventFilter(this);
    FactorComboBox->installEventFilter(this);
    // A closed list draws only its current item, so the caption follows the selection too.
    connect(TemplateComboBox, &QComboBox::currentTextChanged, this,
            [this](const QString &name) { btnExportExcel->setText(ExportCaption(name)); });

    connect(UpdateTermButton, &QPushButton::clicked, this, [this] { UpdateTermButtonClick(UpdateTermButton); });
    connect(btnExportExcel, &QPushButton::clicked, this, [this] { btnExportExcelClick(btnExportExcel); });
    // Rows are passed one higher than the table's own, so the first table row goes as 1; the
    // canSelect result is not used.
    connect(TermStringGrid, &QTableWidget::currentCellChanged, this, [this](int row, int column, int, int) {
        bool canSelect = true;
        if (row >= 0 && column >= 0)
            TermStringGridSelectCell(TermStringGrid, column, row + 1, canSelect);
    });
    // A click on a cell that is already current does not emit currentCellChanged, so clicks in the
    // conversion column are routed here as well.
    connect(TermStringGrid, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (column == 2 && row >= 0) {
            bool canSelect = true;
            TermStringGridSelectCell(TermStringGrid, column, row + 1, canSelect);
        }
    });
    // Changes made while the grid is being filled are not treated as user edits.
    connect(TermStringGrid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (!m_fillingTermGrid)
            TermStringGridSetEditText(TermStringGrid, item->column(), item->row() + 1, item->text().toStdString());
    });
    // Kept so the application-wide connection can be cut; it would otherwise outlive the sheet.
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this,
                           [this](QWidget *old, QWidget *now) { TermFocusChanged(old, now); });
    connect(FactorComboBox, &QComboBox::activated, this, [this] { FactorComboBoxExit(FactorComboBox); });
}

// Each show reselects the default format and reloads it into the grid.
void TFormatSheet::showEvent(QShowEvent *event)
{
    if (!m_detached)
        FieldTabSheetShow(this);
    QWidget::showEvent(event);
}

void TFormatSheet::resizeEvent(QResizeEvent *event)
{
    if (!m_detached)
        FieldTabSheetResize(this);
    QWidget::resizeEvent(event);
}

bool TFormatSheet::eventFilter(QObject *watched, QEvent *event)
{
    // Opening the list clears the grid, and closing it loads the current format, even when the
    // user picked nothing.
    if (watched == TemplateComboBox->view()) {
        if (event->type() == QEvent::Show)
            TemplateComboBoxDropDown(TemplateComboBox);
        else if (event->type() == QEvent::Hide)
            LoadFormat(TemplateComboBox);
    } else if (watched == ToolBar41 && event->type() == QEvent::Resize) {
        ToolBar41Resize(ToolBar41);
    } else if (watched == FactorComboBox && event->type() == QEvent::KeyPress) {
        // Enter and Esc of the conversion box, before the box handles them.
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Enter and Esc are passed on as 13 and 27 and consumed, so the box never sees them.
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
            char pressed = key == Qt::Key_Escape ? 27 : 13;
            FactorComboBoxKeyPress(FactorComboBox, pressed);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---- Format list -------------------------------------------------------------------

void TFormatSheet::LoadFormatList()
{
    // The list is not cleared first, so names already present are reported as duplicates and
    // skipped.
    const TIniConfig &formats = *m_services.config.TemplateSection;
    const std::string current = m_services.config.CurrentSection->ReadString("template");
    for (std::int32_t i = 0; i < formats.Count(); ++i) {
        const std::string name = formats.Names(i);
        // A name whose stored value is not its SHA-1 hex is reported and left out of the list.
        if (!SameTextBytes(formats.ValueAt(i), Sha1Hex(name))) {
            m_services.box("無法載入 " + QuotedStr(name) + " 格式檔案", platform::MsgIcon::Error);
            continue;
        }
        if (TemplateComboBox->findText(Q(name), Qt::MatchExactly) >= 0) {
            m_services.box(QuotedStr(name) + " 格式重複載入", platform::MsgIcon::Error);
            continue;
        }
        TemplateComboBox->addItem(Q(name));
        // The default format becomes the current item.
        if (SameTextBytes(name, current))
            TemplateComboBox->setCurrentIndex(TemplateComboBox->count() - 1);
    }
}

std::vector<std::string> TFormatSheet::ListedFormats() const
{
    std::vector<std::string> listed;
    for (int i = 0; i < TemplateComboBox->count(); ++i)
        listed.push_back(TemplateComboBox->itemText(i).toStdString());
    return listed;
}

// The box is hidden and refilled in kFactorItems order, so each index in the box matches that
// order.
void TFormatSheet::ShowConversionChoices()
{
    FactorComboBox->hide();
    FactorComboBox->clear();
    for (const char *item : kFactorItems)
        FactorComboBox->addItem(QString::fromUtf8(item));
}

// With no match the index is -1 and the list shows nothing.
void TFormatSheet::SelectDefaultFormat()
{
    const std::string current = m_services.config.CurrentSection->ReadString("template");
    int index = -1;
    for (int i = 0; i < TemplateComboBox->count() && index < 0; ++i)
        if (SameTextBytes(TemplateComboBox->itemText(i).toStdString(), current))
            index = i;
    TemplateComboBox->setCurrentIndex(index);
}

// The default is read on every paint, so a new default shows at the next repaint. Each drawn item
// also sets the export caption, which leaves the name of the last item drawn.
void TFormatSheet::TemplateComboBoxDrawItem(QPainter &painter, const QRect &rect, int index, bool selected)
{
    const std::string name = TemplateComboBox->itemText(index).toStdString();
    if (SameTextBytes(name, m_services.config.CurrentSection->ReadString("template"))) {
        // A 12-px circle with a white two-stroke tick inside it.
        const QRect mark(rect.left() + 2, rect.top() + 2, 12, 12);
        painter.setBrush(QColor(0, 120, 215));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(mark);
        painter.setPen(QPen(Qt::white, 2));
        painter.drawLine(mark.left() + 3, mark.center().y(), mark.center().x(), mark.bottom() - 3);
        painter.drawLine(mark.center().x(), mark.bottom() - 3, mark.right() - 2, mark.top() + 3);
    }
    painter.setPen(selected ? Qt::white : TemplateComboBox->palette().color(QPalette::Text));
    painter.drawText(rect.adjusted(kDefaultMarkWidth + 4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, Q(name));
    btnExportExcel->setText(ExportCaption(Q(name)));
}

void TFormatSheet::ToolBar41Resize(QObject *)
{
    // The tool bar's own margins and spacing come off too, so the button
    // never moves into the overflow menu.
    const QMargins margins = ToolBar41->contentsMargins();
    // For example, a 500-px bar with no margins, a 60-px button, a 70-px label and spacing of 6
    // leaves 500 − 60 − 70 − 24 − 8 = 338; the result never drops below 80.
    const int width = ToolBar41->width() - margins.left() - margins.right()
        - TemplateToolButton->sizeHint().width() - Label37->sizeHint().width()
        - 4 * ToolBar41->layout()->spacing() - 8;
    TemplateComboBox->setFixedWidth(std::max(80, width));
}

void TFormatSheet::TemplateComboBoxDropDown(QObject *)
{
    ResetTermGrid();
}

void TFormatSheet::TemplatePopupMenuPopup(QObject *)
{
    // Rename and Delete need a current name; Create is always enabled.
    const bool selected = !TemplateComboBox->currentText().isEmpty();
    RenameTemplateMenu->setEnabled(selected);
    DeleteTemplateMenu->setEnabled(selected);
    CreateTemplateMenu->setEnabled(true);
}

// Rebuilt straight from the template section, without LoadFormatList's hash and duplicate checks;
// a name that is not found leaves index -1.
void TFormatSheet::RefillTemplateComboBox(const std::string &select)
{
    TemplateComboBox->clear();
    for (std::int32_t i = 0; i < m_services.config.TemplateSection->Count(); ++i)
        TemplateComboBox->addItem(Q(m_services.config.TemplateSection->Names(i)));
    TemplateComboBox->setCurrentIndex(TemplateComboBox->findText(Q(select), Qt::MatchExactly));
    TemplateComboBox->update();
}

void TFormatSheet::CreateTemplateMenuClick(QObject *)
{
    TNewFormatLinks links;
    // The field table is stored back from the dialog even when the dialog is cancelled. The
    // dialog's fields are 1-based, so table row i takes field i + 1, and the call returns true
    // unless the dialog was cancelled.
    links.askFields = [this] {
        const auto table = m_services.fieldTable();
        std::vector<std::array<std::string, 3>> rows(table.begin(), table.end());
        std::vector<std::string> captions;
        for (const auto &row : rows)
            captions.push_back(row[0]);
        TfrmTemplate dialog(window(), captions);
        dialog.SetCardPaymentPermission(m_services.cardPayment && m_services.cardPayment());
        dialog.exec();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const TFieldChoices::Field &field = dialog.Fields().At(int(i) + 1);
            rows[i] = {field.caption, field.mark, field.reference};
        }
        m_services.keepFieldTable(rows);
        return !dialog.IsCancelled();
    };
    links.tickedFields = [this] { return TickedFields(); };
    // When copying, the name dialog gets a second check box.
    links.askName = [](std::string &name, bool &isDefault, bool &isCopy, bool copying) {
        return copying ? ExtInputQueryTwoChecks("新增格式", "輸入新格式名稱:", name, isDefault, isCopy)
                       : ExtInputQueryCheck("新增格式", "輸入新格式名稱:", name, "預設值", isDefault);
    };
    links.listChanged = [this](const std::string &name) { RefillTemplateComboBox(name); };
    links.showMapping = std::bind_front(&TFormatSheet::ShowMapping, this);
    links.header = [this] { return cbxFirstHeader->isChecked(); };
    Commands().Create(TemplateComboBox->currentText().toStdString(), ListedFormats(),
                      m_services.blankFormatFile, Format(), links);
}

void TFormatSheet::RenameTemplateMenuClick(QObject *)
{
    TRenameFormatLinks links;
    links.askName = [](std::string &name, bool &isDefault) {
        return ExtInputQueryCheck("修改", "變更名稱:", name, "預設值", isDefault);
    };
    // Reselects the default and repaints, so the mark moves to the new default.
    links.defaultChanged = [this] {
        SelectDefaultFormat();
        TemplateComboBox->update();
    };
    links.listChanged = [this](const std::string &name) { RefillTemplateComboBox(name); };
    Commands().Rename(TemplateComboBox->currentText().toStdString(), ListedFormats(), links);
}

void TFormatSheet::DeleteTemplateMenuClick(QObject *)
{
    TDeleteFormatLinks links;
    // Removes the current entry from the list; once the file is removed, the default is reselected
    // and loaded.
    links.unlisted = [this] { TemplateComboBox->removeItem(TemplateComboBox->currentIndex()); };
    links.removed = [this] {
        SelectDefaultFormat();
        LoadFormat(TemplateComboBox);
    };
    Commands().Delete(TemplateComboBox->currentText().toStdString(), links);
}

// ---- Loading a format --------------------------------------------------------------

void TFormatSheet::FieldTabSheetShow(QObject *sender)
{
    SelectDefaultFormat();
    LoadFormat(sender);
}

// The format chosen in the list, read into the grid's mapping; the path of
// its file, or empty when there is none (the user has been told).
std::string TFormatSheet::LoadChosenFormat()
{
    // The grid is reset first, so a failure leaves it empty.
    ResetTermGrid();
    const std::string name = TemplateComboBox->currentText().toStdString();
    if (name.empty())
        return {};
    const std::string path = Commands().FileOf(name);
    if (!IsFile(path)) {
        m_services.box("找不到 " + QuotedStr(name) + " 的格式檔案", platform::MsgIcon::Error, kSettingsCaption);
        return {};
    }
    const TIniFile format(path);
    Format().LoadFromIni(format);
    return path;
}

void TFormatSheet::LoadFormat(QObject *)
{
    const std::string path = LoadChosenFormat();
    if (path.empty())
        return;
    FillTermGrid();
    // The header option is reset and set again only when the side file's read returns true.
    cbxFirstHeader->setChecked(false);
    m_services.firstRowHeader(false);
    if (ReadHeaderSideFile(HeaderSideFilePath(path))) {
        cbxFirstHeader->setChecked(true);
        m_services.firstRowHeader(true);
    }
}

std::vector<TFieldTick> TFormatSheet::TickedFields() const
{
    std::vector<TFieldTick> ticked;
    // Keeps the rows whose mark is "1", as caption and reference pairs.
    for (const auto &row : m_services.fieldTable())
        if (row[1] == "1")
            ticked.push_back({row[0], row[2]});
    return ticked;
}

void TFormatSheet::ShowMapping(bool loaded)
{
    // The grid is always cleared, and refilled only for a loaded format.
    ResetTermGrid();
    if (loaded)
        FillTermGrid();
}

void TFormatSheet::LoadNewFormat()
{
    Commands().LoadNew(TemplateComboBox->currentText().toStdString(), Format(), TickedFields(),
                       std::bind_front(&TFormatSheet::ShowMapping, this));
}

void TFormatSheet::ConfirmSaveFormat()
{
    const std::string name = TemplateComboBox->currentText().toStdString();
    platform::MessageRequest request;
    request.text = "格式:" + QuotedStr(name) + "內容已經變更而且還沒有儲存，\n按下[是] : 儲存\n按下[否] : 不儲存";
    request.caption = kSettingsCaption;
    request.icon = platform::MsgIcon::Warning;
    request.buttons = platform::MsgButtons::YesNo;
    request.topmost = true;
    // Only Yes saves; No leaves the changes unsaved.
    if (platform::ShowMessage(request) == platform::MsgAnswer::Yes)
        SaveFormat(name);
}

void TFormatSheet::UpdateTermButtonClick(QObject *)
{
    SaveFormat(TemplateComboBox->currentText().toStdString());
}
