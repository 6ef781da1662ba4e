// The controls of the format page and the code-conversion page, the events
// that reach its handlers, and the sample workbook of the format shown.
#include "import/mainform/FormatPage.h"

#include "app/EventWatcher.h"
#include "app/MainFormCore.h"
#include "foundation/FormRows.h"
#include "foundation/Iniconfig.h"
#include "import/FormatCommands.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Decodes a UTF-8 C string into a QString. It is used for the non-ASCII captions and header labels
// that are set directly through Qt calls in this file.
QString U(const char *text) { return QString::fromUtf8(text); }

using K = form::Kind;

// The format list's items are drawn by the format page.
class TemplateItemDelegate : public QStyledItemDelegate {
public:
    // Keeps a non-owning pointer to the page, which paint calls for every row. The delegate is
    // parented to the combo box (see BuildFieldSheet), so Qt deletes it along with the box.
    TemplateItemDelegate(TFormatPage *page, QObject *parent) : QStyledItemDelegate(parent), m_page(page) {}
    // Fills the row with the highlight or base brush, then hands the row to
    // TemplateComboBoxDrawItem, which draws the default mark and the name. The save and restore
    // calls keep that method's pen and brush from carrying over into the next row's painting.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        painter->save();
        const bool selected = option.state & QStyle::State_Selected;
        painter->fillRect(option.rect, selected ? option.palette.highlight() : option.palette.base());
        m_page->TemplateComboBoxDrawItem(*painter, option.rect, index.row(), selected);
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Each row is 16 pixels high and 20 pixels wider than the default. Those 20 pixels are the
        // kDefaultMarkWidth plus the 4-pixel gap by which TemplateComboBoxDrawItem shifts the name
        // right.
        return {QStyledItemDelegate::sizeHint(option, index).width() + 20, 16};
    }

private:
    TFormatPage *m_page;
};

// A combo box that tells before its list opens.
class DropDownComboBox : public QComboBox {
public:
    using QComboBox::QComboBox;
    // Optional callback. When it is empty, showPopup behaves like a plain QComboBox.
    std::function<void()> OnDropDown;
    void showPopup() override
    {
        // Runs the callback before the base class opens the list, so the handler can change the
        // items the list is about to show.
        if (OnDropDown)
            OnDropDown();
        QComboBox::showPopup();
    }
};

// Builds a read-only tree with single-row selection and one column per (caption, width) pair. The
// headers and the widths come from the same vector, so they always line up.
QTreeWidget *NewReportList(const char *name, const std::vector<std::pair<const char *, int>> &columns)
{
    auto *list = new QTreeWidget;
    list->setObjectName(name);
    list->setRootIsDecorated(false);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setColumnCount(int(columns.size()));
    QStringList headers;
    for (const auto &[caption, width] : columns)
        headers << U(caption);
    list->setHeaderLabels(headers);
    for (int i = 0; i < int(columns.size()); ++i)
        list->setColumnWidth(i, columns[std::size_t(i)].second);
    // The grid lines come from this style sheet. ReplaceListView appends its own rule to it, so
    // setting a new sheet there instead of extending this one would drop the borders.
    list->setStyleSheet("QTreeView::item { border-right: 1px solid palette(mid); border-bottom: 1px solid palette(mid); }");
    return list;
}

} // namespace

// Order matters here. The two Build methods create and place the widgets that the Bind methods
// then connect to. FactorComboBox1, for example, is only assigned in BuildCodeSheet, and
// BindRuleTabs connects to it.
void TFormatPage::BuildFormatPages()
{
    BuildFieldSheet();
    BuildCodeSheet();
    BindFormatPages();
    BindRuleTabs();
}

void TFormatPage::BuildFieldSheet()
{
    // One vertical layout holds the whole field sheet. Both row tables in this method are added to
    // it in turn, so the second tool bar ends up below the grid.
    auto *page = new QVBoxLayout(m_form.FieldTabSheet);
    // The rows are listed in nesting order. Each container row (GroupV, ToolBar) is closed by a
    // later End row. TemplateComboBox and TemplateToolButton are Placed rather than built from a
    // caption here.
    const form::Row rows[] = {
        {"FormatGroupBox", "格式管理", K::GroupV},
          {"ToolBar41", "", K::ToolBar, {}, m_form.ToolBar41},
            {"Label37", "格式名稱   ", K::Label, {}, m_form.Label37},
            {"", "", K::Placed, {}, m_form.TemplateComboBox, {.flags = form::NotEditable}},
            {"", "", K::Placed, {}, m_form.TemplateToolButton},
          {"", "", K::End},
          {"FieldHintLabel", "把『訂單編號』來源指定為『A欄』", K::Label, {}, m_form.FieldHintLabel},
        {"", "", K::End},
        {"TermStringGrid", "", K::Table, form::Grow(1), m_form.TermStringGrid},
    };
    form::Build(rows, m_form.FieldTabSheet, page);
    m_form.ToolBar41->setMovable(false);
    // The delegate takes the combo box as its parent, so it is deleted with the box. From here on,
    // every row of the format list is painted by TemplateComboBoxDrawItem.
    m_form.TemplateComboBox->setItemDelegate(new TemplateItemDelegate(this, m_form.TemplateComboBox));
    // The three menu actions are stored in m_form so that TemplatePopupMenuPopup can enable or
    // disable them and BindFormatPages can connect them.
    m_form.CreateTemplateMenu = m_form.TemplatePopupMenu->addAction(U("新增"));
    m_form.CreateTemplateMenu->setObjectName("CreateTemplateMenu");
    m_form.RenameTemplateMenu = m_form.TemplatePopupMenu->addAction(U("修改"));
    m_form.RenameTemplateMenu->setObjectName("RenameTemplateMenu");
    m_form.DeleteTemplateMenu = m_form.TemplatePopupMenu->addAction(U("刪除"));
    m_form.DeleteTemplateMenu->setObjectName("DeleteTemplateMenu");

    // The grid starts with one empty row. ResetTermGrid and FillTermGrid also finish with at least
    // one row, so the grid is never left empty once filling ends.
    m_form.TermStringGrid->setRowCount(1);
    // There are three columns. Column 1 is edited in place, but only after
    // TermStringGridSelectCell turns on edit triggers. Column 2 is edited through FactorComboBox,
    // which is laid over the cell.
    m_form.TermStringGrid->setColumnCount(3);
    m_form.TermStringGrid->verticalHeader()->hide();
    m_form.TermStringGrid->setHorizontalHeaderLabels({U("託運單欄位"), U("Excel工作表指定列/文字"), U("代碼轉換")});
    m_form.TermStringGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_form.TermStringGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Editing starts switched off. TermStringGridSelectCell switches it on only while a column-1
    // cell is current.
    m_form.TermStringGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);

    // Raising the conversion box keeps it above the grid, because ShowFactorComboBox later
    // positions it over a grid cell.
    m_form.FactorComboBox->setMaxVisibleItems(11);
    m_form.FactorComboBox->raise();

    // This table is appended to the same layout after the grid, so this bar sits at the bottom of
    // the sheet. The export button's caption starts with empty quotes; the currentTextChanged
    // handler and TemplateComboBoxDrawItem later put the format name into it.
    const form::Row bar[] = {
        {"ToolBar42", "", K::ToolBar, {}, m_form.ToolBar42},
          {"btnExportExcel", "匯出「」格式範本檔", K::Button, {}, m_form.btnExportExcel},
          {"", "", K::Separator},
          {"cbxFirstHeader", "第一行為標題欄位", K::Check, {}, m_form.cbxFirstHeader},
          {"", "", K::Separator},
          {"UpdateTermButton", "儲存", K::Button, {}, m_form.UpdateTermButton},
        {"", "", K::End},
    };
    form::Build(bar, m_form.FieldTabSheet, page);
}

void TFormatPage::BuildCodeSheet()
{
    // The box is created here rather than by form::Build, so that its drop-down hook can be set.
    // Its row in the table below is Placed, so m_form.FactorComboBox1 must be assigned before that
    // table is built.
    auto *itemBox = new DropDownComboBox;
    // The lambda captures this, not the box, and reads m_form.FactorComboBox1 at the moment the
    // list opens.
    itemBox->OnDropDown = [this] { FactorComboBox1DropDown(m_form.FactorComboBox1); };
    m_form.FactorComboBox1 = itemBox;
    // Two columns, 200 and 300 pixels wide.
    m_form.ReplaceListView = NewReportList("ReplaceListView", {{"訂單的文字", 200}, {"取代字串", 300}});
    // Kept visible while the edits have the focus.
    m_form.ReplaceListView->setStyleSheet(m_form.ReplaceListView->styleSheet()
                                          + " QTreeView::item:selected:!active { background: "
                                            "palette(highlight); color: palette(highlighted-text); }");
    // One look shared by the two heading labels of ReplaceHeaderControl. Its 200-pixel width
    // matches the fixed width of NameEdit and ValueEdit, so each heading sits over its edit.
    constexpr form::Look kHeading{.fixedWidth = 200, .flags = form::Framed};

    // Three tab sheets are built in order. TabSheet2 holds FactorListView with its add and delete
    // row. TabSheet3 holds AdYearComboBox and MkYearComboBox. SendDateGroupTabSheet holds
    // ReplaceListView, its heading strip and its edit row.
    const form::Row rows[] = {
        {"PageControl3", "", K::Tabs, {}, m_form.PageControl3},
          {"TabSheet2", "預設選項", K::SheetV, {}, m_form.TabSheet2},
            {"Label17", "", K::Label, {}, m_form.Label17, {.flags = form::WordWrap}},
            {"", "", K::Placed, form::Grow(1), m_form.FactorListView},
            {"", "", K::NestH},
              {"FactorComboBox1", "", K::Placed, {}, m_form.FactorComboBox1, {.fixedWidth = 113}},
              {"FactorComboBox2", "", K::Combo, {}, m_form.FactorComboBox2, {.fixedWidth = 150}},
              {"Label25", "可以是    ", K::Label, {}, m_form.Label25},
              {"FactorEdit", "", K::Edit, {}, m_form.FactorEdit, {.fixedWidth = 137}},
              {"AddFactorButton", "增加", K::Button, {}, m_form.AddFactorButton},
              {"DelFactorButton", "刪除", K::Button, {}, m_form.DelFactorButton},
              {"", "", K::Stretch},
            {"", "", K::End},
          {"", "", K::End},
          {"TabSheet3", "日期格式", K::SheetV, {}, m_form.TabSheet3},
            {"", "西元紀年", K::GroupH},
              {"AdYearLabel", "", K::Label, {}, m_form.AdYearLabel},
              {"AdYearComboBox", "", K::Combo, {}, m_form.AdYearComboBox, {.fixedWidth = 160}},
              {"", "", K::Stretch},
            {"", "", K::End},
            {"", "民國紀年", K::GroupH},
              {"MkYearLabel", "", K::Label, {}, m_form.MkYearLabel},
              {"MkYearComboBox", "", K::Combo, {}, m_form.MkYearComboBox, {.fixedWidth = 160}},
              {"", "", K::Stretch},
            {"", "", K::End},
            {"", "", K::Stretch},
          {"", "", K::End},
          {"SendDateGroupTabSheet", "文字取代", K::SheetV, {}, m_form.SendDateGroupTabSheet},
            {"Label35", "", K::Label, {}, m_form.Label35, {.flags = form::WordWrap}},
            {"", "", K::Placed, form::Grow(1), m_form.ReplaceListView},
            {"ReplaceHeaderControl", "", K::Strip, {}, m_form.ReplaceHeaderControl},
              {"", "當出現這個字的時候", K::Label, {}, {}, kHeading},
              {"", "就用這個字代替", K::Label, {}, {}, kHeading},
              {"", "", K::Stretch},
            {"", "", K::End},
            {"", "", K::NestH},
              {"NameEdit", "", K::Edit, {}, m_form.NameEdit, {.fixedWidth = 200}},
              {"ValueEdit", "", K::Edit, {}, m_form.ValueEdit, {.fixedWidth = 200}},
              {"UpdateButton", "新增", K::Button, {}, m_form.UpdateButton},
              {"ReplaceDeleteButton", "刪除", K::Button, {}, m_form.ReplaceDeleteButton},
              {"", "", K::Stretch},
            {"", "", K::End},
          {"", "", K::End},
        {"", "", K::End},
    };
    // The vertical layout is created inline and installed on CodeTabSheet, which therefore owns
    // it.
    form::Build(rows, m_form.CodeTabSheet, new QVBoxLayout(m_form.CodeTabSheet));

    // FactorListView is Placed in the table above, so its behaviour and its three columns (100,
    // 120 and 200 pixels) are set up here, after the build.
    m_form.FactorListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_form.FactorListView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_form.FactorListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_form.FactorListView->setColumnCount(3);
    m_form.FactorListView->setHeaderLabels({U("項目"), U("託運單選項"), U("=訂單取代文字")});
    m_form.FactorListView->setColumnWidth(0, 100);
    m_form.FactorListView->setColumnWidth(1, 120);
    m_form.FactorListView->setColumnWidth(2, 200);
    // No item style sheet here: it would hide the odd rows' colour.
}

bool TFormatPage::IsInTermGrid(const QWidget *widget) const
{
    // Walks up the parent chain, so a child widget such as the grid's in-place editor also counts
    // as inside. A null widget gives false.
    for (const QWidget *w = widget; w; w = w->parentWidget())
        if (w == m_form.TermStringGrid || w == m_form.FactorComboBox)
            return true;
    return false;
}

void TFormatPage::BindFormatPages()
{
    // Every connection in this method uses &m_form as its context object, so Qt drops the
    // connection when the form is destroyed.
    connect(m_form.TemplatePopupMenu, &QMenu::aboutToShow, &m_form,
            [this] { TemplatePopupMenuPopup(m_form.TemplatePopupMenu); });
    connect(m_form.CreateTemplateMenu, &QAction::triggered, &m_form,
            [this] { CreateTemplateMenuClick(m_form.CreateTemplateMenu); });
    connect(m_form.RenameTemplateMenu, &QAction::triggered, &m_form,
            [this] { RenameTemplateMenuClick(m_form.RenameTemplateMenu); });
    connect(m_form.DeleteTemplateMenu, &QAction::triggered, &m_form,
            [this] { DeleteTemplateMenuClick(m_form.DeleteTemplateMenu); });
    // The popup view is shown and hidden together with the list. On Show, the grid is cleared
    // before a choice is made. On Hide, the current format is loaded again, even if the choice did
    // not change.
    new TEventWatcher(m_form.TemplateComboBox->view(), QEvent::Show,
                      [this] { TemplateComboBoxDropDown(m_form.TemplateComboBox); });
    new TEventWatcher(m_form.TemplateComboBox->view(), QEvent::Hide,
                      [this] { LoadFormat(m_form.TemplateComboBox); });
    new TEventWatcher(m_form.ToolBar41, QEvent::Resize, [this] { ToolBar41Resize(m_form.ToolBar41); });
    new TEventWatcher(m_form.FieldTabSheet, QEvent::Show,
                      [this] { FieldTabSheetShow(m_form.FieldTabSheet); });
    new TEventWatcher(m_form.FieldTabSheet, QEvent::Resize,
                      [this] { FieldTabSheetResize(m_form.FieldTabSheet); });
    // A closed list draws only its current item, so the caption follows the selection too.
    connect(m_form.TemplateComboBox, &QComboBox::currentTextChanged, &m_form, [this](const QString &name) {
        // Keeps the export button's caption in step with the format name currently shown.
        m_form.btnExportExcel->setText(U("匯出「") + name + U("」格式範本檔"));
    });
    connect(m_form.chb_IsAccountFree, &QCheckBox::clicked, &m_form,
            [this] { chb_IsAccountFreeClick(m_form.chb_IsAccountFree); });

    connect(m_form.UpdateTermButton, &QPushButton::clicked, &m_form,
            [this] { UpdateTermButtonClick(m_form.UpdateTermButton); });
    connect(m_form.btnExportExcel, &QPushButton::clicked, &m_form,
            [this] { btnExportExcelClick(m_form.btnExportExcel); });
    connect(m_form.TermStringGrid, &QTableWidget::currentCellChanged, &m_form,
            [this](int row, int column, int, int) {
                // The row is passed 1-based, because TermStringGridSelectCell subtracts 1 from it.
                // With no current cell (row or column negative), nothing is called. The canSelect
                // result is discarded.
                bool canSelect = true;
                if (row >= 0 && column >= 0)
                    TermStringGridSelectCell(m_form.TermStringGrid, column, row + 1, canSelect);
            });
    connect(m_form.TermStringGrid, &QTableWidget::cellClicked, &m_form, [this](int row, int column) {
        // currentCellChanged does not fire on a click into the cell that is already current.
        // Handling clicks in column 2 lets a click reopen the conversion box; clicks in other
        // columns are left to currentCellChanged.
        if (column == 2 && row >= 0) {
            bool canSelect = true;
            TermStringGridSelectCell(m_form.TermStringGrid, column, row + 1, canSelect);
        }
    });
    connect(m_form.TermStringGrid, &QTableWidget::itemChanged, &m_form, [this](QTableWidgetItem *item) {
        // Skipped while the code itself writes cells, so only edits made by the user reach
        // TermStringGridSetEditText and mark the grid as changed.
        if (!m_fillingTermGrid)
            TermStringGridSetEditText(m_form.TermStringGrid, item->column(), item->row() + 1,
                                      item->text().toStdString());
    });
    // Every focus change in the application goes through TermFocusChanged. It works out entry and
    // exit for the grid and its conversion box treated as one area.
    connect(qApp, &QApplication::focusChanged, &m_form,
            [this](QWidget *old, QWidget *now) { TermFocusChanged(old, now); });
    // Choosing an entry writes it into the current column-2 cell and hides the box.
    connect(m_form.FactorComboBox, &QComboBox::activated, &m_form,
            [this] { FactorComboBoxExit(m_form.FactorComboBox); });
    // Enter and Esc of the conversion box, before the box handles them.
    new TEventWatcher(m_form.FactorComboBox, QEvent::KeyPress, [this](QEvent *event) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Only Enter, Return and Esc are handled. Returning false lets every other key reach the
        // box as usual.
        if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Escape)
            return false;
        // Esc maps to 27 and both Enter keys map to 13, the two codes that FactorComboBoxKeyPress
        // tests. Returning true consumes the key.
        char pressed = key == Qt::Key_Escape ? 27 : 13;
        FactorComboBoxKeyPress(m_form.FactorComboBox, pressed);
        return true;
    });
}

void TFormatPage::TermFocusChanged(QWidget *old, QWidget *now)
{
    const bool wasIn = m_inTermGrid;
    m_inTermGrid = IsInTermGrid(now);
    // Entry is signalled only when focus comes in from outside the area; moving between the grid
    // and its conversion box counts as neither entry nor exit. Exit is signalled only when focus
    // lands on some other widget, not when it goes to no widget at all.
    if (!wasIn && m_inTermGrid && !IsInTermGrid(old))
        TermStringGridEnter(m_form.TermStringGrid);
    else if (wasIn && !m_inTermGrid && now)
        TermStringGridExit(m_form.TermStringGrid);
}

void TFormatPage::BindRuleTabs()
{
    // Each rule tab's Show event calls its own handler, so that handler runs every time the tab
    // becomes visible.
    new TEventWatcher(m_form.TabSheet2, QEvent::Show, [this] { TabSheet2Show(m_form.TabSheet2); });
    new TEventWatcher(m_form.TabSheet3, QEvent::Show, [this] { TabSheet3Show(m_form.TabSheet3); });
    new TEventWatcher(m_form.SendDateGroupTabSheet, QEvent::Show,
                      [this] { SendDateGroupTabSheetShow(m_form.SendDateGroupTabSheet); });
    connect(m_form.FactorComboBox1, &QComboBox::activated, &m_form,
            [this] { FactorComboBox1Change(m_form.FactorComboBox1); });
    connect(m_form.FactorListView, &QTreeWidget::itemSelectionChanged, &m_form,
            [this] { FactorListViewSelectItem(m_form.FactorListView); });
    connect(m_form.FactorListView, &QTreeWidget::itemDoubleClicked, &m_form,
            [this] { FactorListViewDblClick(m_form.FactorListView); });
    connect(m_form.AddFactorButton, &QPushButton::clicked, &m_form,
            [this] { AddFactorButtonClick(m_form.AddFactorButton); });
    connect(m_form.DelFactorButton, &QPushButton::clicked, &m_form,
            [this] { DelFactorButtonClick(m_form.DelFactorButton); });
    connect(m_form.ReplaceListView, &QTreeWidget::itemSelectionChanged, &m_form,
            [this] { ReplaceListViewSelectItem(m_form.ReplaceListView); });
    // textChanged fires on every keystroke and also on programmatic setText calls.
    connect(m_form.NameEdit, &QLineEdit::textChanged, &m_form, [this] { NameEditChange(m_form.NameEdit); });
    connect(m_form.UpdateButton, &QPushButton::clicked, &m_form,
            [this] { UpdateButtonClick(m_form.UpdateButton); });
    connect(m_form.ReplaceDeleteButton, &QPushButton::clicked, &m_form,
            [this] { DeleteButtonClick(m_form.ReplaceDeleteButton); });
    connect(m_form.AdYearComboBox, &QComboBox::activated, &m_form,
            [this] { AdYearComboBoxChange(m_form.AdYearComboBox); });
    connect(m_form.MkYearComboBox, &QComboBox::activated, &m_form,
            [this] { MkYearComboBoxChange(m_form.MkYearComboBox); });
}

// ---- Sample workbook ---------------------------------------------------------------

void TFormatPage::btnExportExcelClick(QObject *)
{
    // Collects one sample column per grid row: the caption from column 0 and the expression from
    // column 1. Column 2 is not exported. A missing cell gives an empty string, so the placeholder
    // row of an empty grid yields one empty column.
    std::vector<TSampleColumn> rows;
    for (int row = 0; row < m_form.TermStringGrid->rowCount(); ++row) {
        const QTableWidgetItem *caption = m_form.TermStringGrid->item(row, 0);
        const QTableWidgetItem *express = m_form.TermStringGrid->item(row, 1);
        rows.push_back({caption ? caption->text().toStdString() : std::string(),
                        express ? express->text().toStdString() : std::string()});
    }
    // The sample is named after the text currently shown in the format list, which is empty when
    // nothing is chosen.
    FormatCommands().ExportSample(m_form.TemplateComboBox->currentText().toStdString(), rows);
}
