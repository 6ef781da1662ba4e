// The controls of the format page and the code-conversion page, and the
// events that reach the main window's handlers.
#include "app/EventWatcher.h"
#include "app/MainFrm.h"
#include "foundation/FormRows.h"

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

QString U(const char *text) { return QString::fromUtf8(text); }

using K = form::Kind;

// The format list's items are drawn by the main window.
class TemplateItemDelegate : public QStyledItemDelegate {
public:
    TemplateItemDelegate(TMainForm *form, QObject *parent) : QStyledItemDelegate(parent), m_form(form) {}
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        painter->save();
        const bool selected = option.state & QStyle::State_Selected;
        painter->fillRect(option.rect, selected ? option.palette.highlight() : option.palette.base());
        m_form->TemplateComboBoxDrawItem(*painter, option.rect, index.row(), selected);
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width() + 20, 16};
    }

private:
    TMainForm *m_form;
};

// A combo box that tells before its list opens.
class DropDownComboBox : public QComboBox {
public:
    using QComboBox::QComboBox;
    std::function<void()> OnDropDown;
    void showPopup() override
    {
        if (OnDropDown)
            OnDropDown();
        QComboBox::showPopup();
    }
};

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
    list->setStyleSheet("QTreeView::item { border-right: 1px solid palette(mid); border-bottom: 1px solid palette(mid); }");
    return list;
}

} // namespace

void TMainForm::BuildFormatPages()
{
    BuildFieldSheet();
    BuildCodeSheet();
    BindFormatPages();
    BindRuleTabs();
}

void TMainForm::BuildFieldSheet()
{
    auto *page = new QVBoxLayout(FieldTabSheet);
    const form::Row rows[] = {
        {"FormatGroupBox", "格式管理", K::GroupV},
          {"ToolBar41", "", K::ToolBar, {}, ToolBar41},
            {"Label37", "格式名稱   ", K::Label, {}, Label37},
            {"", "", K::Placed, {}, TemplateComboBox, {.flags = form::NotEditable}},
            {"", "", K::Placed, {}, TemplateToolButton},
          {"", "", K::End},
          {"FieldHintLabel", "把『訂單編號』來源指定為『A欄』", K::Label, {}, FieldHintLabel},
        {"", "", K::End},
        {"TermStringGrid", "", K::Table, form::Grow(1), TermStringGrid},
    };
    form::Build(rows, FieldTabSheet, page);
    ToolBar41->setMovable(false);
    TemplateComboBox->setItemDelegate(new TemplateItemDelegate(this, TemplateComboBox));
    CreateTemplateMenu = TemplatePopupMenu->addAction(U("新增"));
    CreateTemplateMenu->setObjectName("CreateTemplateMenu");
    RenameTemplateMenu = TemplatePopupMenu->addAction(U("修改"));
    RenameTemplateMenu->setObjectName("RenameTemplateMenu");
    DeleteTemplateMenu = TemplatePopupMenu->addAction(U("刪除"));
    DeleteTemplateMenu->setObjectName("DeleteTemplateMenu");

    TermStringGrid->setRowCount(1);
    TermStringGrid->setColumnCount(3);
    TermStringGrid->verticalHeader()->hide();
    TermStringGrid->setHorizontalHeaderLabels({U("託運單欄位"), U("Excel工作表指定列/文字"), U("代碼轉換")});
    TermStringGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    TermStringGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    TermStringGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);

    FactorComboBox->setMaxVisibleItems(11);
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
    form::Build(bar, FieldTabSheet, page);
}

void TMainForm::BuildCodeSheet()
{
    auto *itemBox = new DropDownComboBox;
    itemBox->OnDropDown = [this] { FactorComboBox1DropDown(FactorComboBox1); };
    FactorComboBox1 = itemBox;
    ReplaceListView = NewReportList("ReplaceListView", {{"訂單的文字", 200}, {"取代字串", 300}});
    // Kept visible while the edits have the focus.
    ReplaceListView->setStyleSheet(ReplaceListView->styleSheet() +
                                   " QTreeView::item:selected:!active { background: palette(highlight); color: palette(highlighted-text); }");
    constexpr form::Look kHeading{.fixedWidth = 200, .flags = form::Framed};

    const form::Row rows[] = {
        {"PageControl3", "", K::Tabs, {}, PageControl3},
          {"TabSheet2", "預設選項", K::SheetV, {}, TabSheet2},
            {"Label17", "", K::Label, {}, Label17, {.flags = form::WordWrap}},
            {"", "", K::Placed, form::Grow(1), FactorListView},
            {"", "", K::NestH},
              {"FactorComboBox1", "", K::Placed, {}, FactorComboBox1, {.fixedWidth = 113}},
              {"FactorComboBox2", "", K::Combo, {}, FactorComboBox2, {.fixedWidth = 150}},
              {"Label25", "可以是    ", K::Label, {}, Label25},
              {"FactorEdit", "", K::Edit, {}, FactorEdit, {.fixedWidth = 137}},
              {"AddFactorButton", "增加", K::Button, {}, AddFactorButton},
              {"DelFactorButton", "刪除", K::Button, {}, DelFactorButton},
              {"", "", K::Stretch},
            {"", "", K::End},
          {"", "", K::End},
          {"TabSheet3", "日期格式", K::SheetV, {}, TabSheet3},
            {"", "西元紀年", K::GroupH},
              {"AdYearLabel", "", K::Label, {}, AdYearLabel},
              {"AdYearComboBox", "", K::Combo, {}, AdYearComboBox, {.fixedWidth = 160}},
              {"", "", K::Stretch},
            {"", "", K::End},
            {"", "民國紀年", K::GroupH},
              {"MkYearLabel", "", K::Label, {}, MkYearLabel},
              {"MkYearComboBox", "", K::Combo, {}, MkYearComboBox, {.fixedWidth = 160}},
              {"", "", K::Stretch},
            {"", "", K::End},
            {"", "", K::Stretch},
          {"", "", K::End},
          {"SendDateGroupTabSheet", "文字取代", K::SheetV, {}, SendDateGroupTabSheet},
            {"Label35", "", K::Label, {}, Label35, {.flags = form::WordWrap}},
            {"", "", K::Placed, form::Grow(1), ReplaceListView},
            {"ReplaceHeaderControl", "", K::Strip, {}, ReplaceHeaderControl},
              {"", "當出現這個字的時候", K::Label, {}, {}, kHeading},
              {"", "就用這個字代替", K::Label, {}, {}, kHeading},
              {"", "", K::Stretch},
            {"", "", K::End},
            {"", "", K::NestH},
              {"NameEdit", "", K::Edit, {}, NameEdit, {.fixedWidth = 200}},
              {"ValueEdit", "", K::Edit, {}, ValueEdit, {.fixedWidth = 200}},
              {"UpdateButton", "新增", K::Button, {}, UpdateButton},
              {"ReplaceDeleteButton", "刪除", K::Button, {}, ReplaceDeleteButton},
              {"", "", K::Stretch},
            {"", "", K::End},
          {"", "", K::End},
        {"", "", K::End},
    };
    form::Build(rows, CodeTabSheet, new QVBoxLayout(CodeTabSheet));

    FactorListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    FactorListView->setSelectionMode(QAbstractItemView::SingleSelection);
    FactorListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FactorListView->setColumnCount(3);
    FactorListView->setHeaderLabels({U("項目"), U("託運單選項"), U("=訂單取代文字")});
    FactorListView->setColumnWidth(0, 100);
    FactorListView->setColumnWidth(1, 120);
    FactorListView->setColumnWidth(2, 200);
    // No item style sheet here: it would hide the odd rows' colour.
}

bool TMainForm::IsInTermGrid(const QWidget *widget) const
{
    for (const QWidget *w = widget; w; w = w->parentWidget())
        if (w == TermStringGrid || w == FactorComboBox)
            return true;
    return false;
}

void TMainForm::BindFormatPages()
{
    connect(TemplatePopupMenu, &QMenu::aboutToShow, this, [this] { TemplatePopupMenuPopup(TemplatePopupMenu); });
    connect(CreateTemplateMenu, &QAction::triggered, this, [this] { CreateTemplateMenuClick(CreateTemplateMenu); });
    connect(RenameTemplateMenu, &QAction::triggered, this, [this] { RenameTemplateMenuClick(RenameTemplateMenu); });
    connect(DeleteTemplateMenu, &QAction::triggered, this, [this] { DeleteTemplateMenuClick(DeleteTemplateMenu); });
    new TEventWatcher(TemplateComboBox->view(), QEvent::Show, [this] { TemplateComboBoxDropDown(TemplateComboBox); });
    new TEventWatcher(TemplateComboBox->view(), QEvent::Hide, [this] { LoadFormat(TemplateComboBox); });
    new TEventWatcher(ToolBar41, QEvent::Resize, [this] { ToolBar41Resize(ToolBar41); });
    new TEventWatcher(FieldTabSheet, QEvent::Show, [this] { FieldTabSheetShow(FieldTabSheet); });
    new TEventWatcher(FieldTabSheet, QEvent::Resize, [this] { FieldTabSheetResize(FieldTabSheet); });
    // A closed list draws only its current item, so the caption follows the selection too.
    connect(TemplateComboBox, &QComboBox::currentTextChanged, this, [this](const QString &name) {
        btnExportExcel->setText(U("匯出「") + name + U("」格式範本檔"));
    });
    connect(chb_IsAccountFree, &QCheckBox::clicked, this, [this] { chb_IsAccountFreeClick(chb_IsAccountFree); });

    connect(UpdateTermButton, &QPushButton::clicked, this, [this] { UpdateTermButtonClick(UpdateTermButton); });
    connect(btnExportExcel, &QPushButton::clicked, this, [this] { btnExportExcelClick(btnExportExcel); });
    connect(TermStringGrid, &QTableWidget::currentCellChanged, this, [this](int row, int column, int, int) {
        bool canSelect = true;
        if (row >= 0 && column >= 0)
            TermStringGridSelectCell(TermStringGrid, column, row + 1, canSelect);
    });
    connect(TermStringGrid, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (column == 2 && row >= 0) {
            bool canSelect = true;
            TermStringGridSelectCell(TermStringGrid, column, row + 1, canSelect);
        }
    });
    connect(TermStringGrid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (!m_fillingTermGrid)
            TermStringGridSetEditText(TermStringGrid, item->column(), item->row() + 1, item->text().toStdString());
    });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) { TermFocusChanged(old, now); });
    connect(FactorComboBox, &QComboBox::activated, this, [this] { FactorComboBoxExit(FactorComboBox); });
    // Enter and Esc of the conversion box, before the box handles them.
    new TEventWatcher(FactorComboBox, QEvent::KeyPress, [this](QEvent *event) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Escape)
            return false;
        char pressed = key == Qt::Key_Escape ? 27 : 13;
        FactorComboBoxKeyPress(FactorComboBox, pressed);
        return true;
    });
}

void TMainForm::TermFocusChanged(QWidget *old, QWidget *now)
{
    const bool wasIn = m_inTermGrid;
    m_inTermGrid = IsInTermGrid(now);
    if (!wasIn && m_inTermGrid && !IsInTermGrid(old))
        TermStringGridEnter(TermStringGrid);
    else if (wasIn && !m_inTermGrid && now)
        TermStringGridExit(TermStringGrid);
}

void TMainForm::BindRuleTabs()
{
    new TEventWatcher(TabSheet2, QEvent::Show, [this] { TabSheet2Show(TabSheet2); });
    new TEventWatcher(TabSheet3, QEvent::Show, [this] { TabSheet3Show(TabSheet3); });
    new TEventWatcher(SendDateGroupTabSheet, QEvent::Show,
                      [this] { SendDateGroupTabSheetShow(SendDateGroupTabSheet); });
    connect(FactorComboBox1, &QComboBox::activated, this, [this] { FactorComboBox1Change(FactorComboBox1); });
    connect(FactorListView, &QTreeWidget::itemSelectionChanged, this, [this] { FactorListViewSelectItem(FactorListView); });
    connect(FactorListView, &QTreeWidget::itemDoubleClicked, this, [this] { FactorListViewDblClick(FactorListView); });
    connect(AddFactorButton, &QPushButton::clicked, this, [this] { AddFactorButtonClick(AddFactorButton); });
    connect(DelFactorButton, &QPushButton::clicked, this, [this] { DelFactorButtonClick(DelFactorButton); });
    connect(ReplaceListView, &QTreeWidget::itemSelectionChanged, this, [this] { ReplaceListViewSelectItem(ReplaceListView); });
    connect(NameEdit, &QLineEdit::textChanged, this, [this] { NameEditChange(NameEdit); });
    connect(UpdateButton, &QPushButton::clicked, this, [this] { UpdateButtonClick(UpdateButton); });
    connect(ReplaceDeleteButton, &QPushButton::clicked, this, [this] { DeleteButtonClick(ReplaceDeleteButton); });
    connect(AdYearComboBox, &QComboBox::activated, this, [this] { AdYearComboBoxChange(AdYearComboBox); });
    connect(MkYearComboBox, &QComboBox::activated, this, [this] { MkYearComboBoxChange(MkYearComboBox); });
}
