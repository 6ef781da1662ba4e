// The controls of the format page and the code-conversion page, and the
// events that reach the main window's handlers.
#include "app/EventWatcher.h"
#include "app/MainFrm.h"
#include "app/NamedWidget.h"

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

QTreeWidget *NewReportList(QWidget *parent, const char *name, const std::vector<std::pair<const char *, int>> &columns)
{
    auto *list = Named(new QTreeWidget(parent), name);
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
    auto *group = Named(new QGroupBox(U("格式管理"), FieldTabSheet), "FormatGroupBox");
    auto *groupLayout = new QVBoxLayout(group);
    ToolBar41 = Named(new QToolBar(group), "ToolBar41");
    ToolBar41->setMovable(false);
    Label37 = Named(new QLabel(U("格式名稱   "), ToolBar41), "Label37");
    ToolBar41->addWidget(Label37);
    ToolBar41->addWidget(TemplateComboBox);
    ToolBar41->addWidget(TemplateToolButton);
    TemplateComboBox->setEditable(false);
    TemplateComboBox->setItemDelegate(new TemplateItemDelegate(this, TemplateComboBox));
    CreateTemplateMenu = TemplatePopupMenu->addAction(U("新增"));
    CreateTemplateMenu->setObjectName("CreateTemplateMenu");
    RenameTemplateMenu = TemplatePopupMenu->addAction(U("修改"));
    RenameTemplateMenu->setObjectName("RenameTemplateMenu");
    DeleteTemplateMenu = TemplatePopupMenu->addAction(U("刪除"));
    DeleteTemplateMenu->setObjectName("DeleteTemplateMenu");
    groupLayout->addWidget(ToolBar41);
    FieldHintLabel = Named(new QLabel(U("把『訂單編號』來源指定為『A欄』"), group), "FieldHintLabel");
    groupLayout->addWidget(FieldHintLabel);
    page->addWidget(group);

    TermStringGrid = Named(new QTableWidget(1, 3, FieldTabSheet), "TermStringGrid");
    TermStringGrid->verticalHeader()->hide();
    TermStringGrid->setHorizontalHeaderLabels({U("託運單欄位"), U("Excel工作表指定列/文字"), U("代碼轉換")});
    TermStringGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    TermStringGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    TermStringGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    page->addWidget(TermStringGrid, 1);

    FactorComboBox->setMaxVisibleItems(11);
    FactorComboBox->raise();

    ToolBar42 = Named(new QToolBar(FieldTabSheet), "ToolBar42");
    btnExportExcel = Named(new QPushButton(U("匯出「」格式範本檔"), ToolBar42), "btnExportExcel");
    cbxFirstHeader = Named(new QCheckBox(U("第一行為標題欄位"), ToolBar42), "cbxFirstHeader");
    UpdateTermButton = Named(new QPushButton(U("儲存"), ToolBar42), "UpdateTermButton");
    ToolBar42->addWidget(btnExportExcel);
    ToolBar42->addSeparator();
    ToolBar42->addWidget(cbxFirstHeader);
    ToolBar42->addSeparator();
    ToolBar42->addWidget(UpdateTermButton);
    page->addWidget(ToolBar42);
}

void TMainForm::BuildCodeSheet()
{
    auto *page = new QVBoxLayout(CodeTabSheet);
    PageControl3 = Named(new QTabWidget(CodeTabSheet), "PageControl3");
    page->addWidget(PageControl3);

    TabSheet2 = Named(new QWidget, "TabSheet2");
    auto *rules = new QVBoxLayout(TabSheet2);
    Label17 = Named(new QLabel(TabSheet2), "Label17");
    Label17->setWordWrap(true);
    rules->addWidget(Label17);
    FactorListView->setParent(TabSheet2);
    FactorListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    FactorListView->setSelectionMode(QAbstractItemView::SingleSelection);
    FactorListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FactorListView->setColumnCount(3);
    FactorListView->setHeaderLabels({U("項目"), U("託運單選項"), U("=訂單取代文字")});
    FactorListView->setColumnWidth(0, 100);
    FactorListView->setColumnWidth(1, 120);
    FactorListView->setColumnWidth(2, 200);
    // No item style sheet here: it would hide the odd rows' colour.
    rules->addWidget(FactorListView, 1);
    auto *entry = new QHBoxLayout;
    auto *itemBox = Named(new DropDownComboBox(TabSheet2), "FactorComboBox1");
    itemBox->OnDropDown = [this] { FactorComboBox1DropDown(FactorComboBox1); };
    FactorComboBox1 = itemBox;
    FactorComboBox1->setFixedWidth(113);
    FactorComboBox2 = Named(new QComboBox(TabSheet2), "FactorComboBox2");
    FactorComboBox2->setFixedWidth(150);
    Label25 = Named(new QLabel(U("可以是    "), TabSheet2), "Label25");
    FactorEdit = Named(new QLineEdit(TabSheet2), "FactorEdit");
    FactorEdit->setFixedWidth(137);
    AddFactorButton = Named(new QPushButton(U("增加"), TabSheet2), "AddFactorButton");
    DelFactorButton = Named(new QPushButton(U("刪除"), TabSheet2), "DelFactorButton");
    for (QWidget *w : std::initializer_list<QWidget *>{FactorComboBox1, FactorComboBox2, Label25, FactorEdit,
                                                       AddFactorButton, DelFactorButton})
        entry->addWidget(w);
    entry->addStretch(1);
    rules->addLayout(entry);
    PageControl3->addTab(TabSheet2, U("預設選項"));

    TabSheet3 = Named(new QWidget, "TabSheet3");
    auto *dates = new QVBoxLayout(TabSheet3);
    auto dateGroup = [&](const char *caption, const char *labelName, QLabel *&label, const char *boxName,
                         QComboBox *&box) {
        auto *group = new QGroupBox(U(caption), TabSheet3);
        auto *layout = new QHBoxLayout(group);
        label = Named(new QLabel(group), labelName);
        box = Named(new QComboBox(group), boxName);
        box->setFixedWidth(160);
        layout->addWidget(label);
        layout->addWidget(box);
        layout->addStretch(1);
        dates->addWidget(group);
    };
    dateGroup("西元紀年", "AdYearLabel", AdYearLabel, "AdYearComboBox", AdYearComboBox);
    dateGroup("民國紀年", "MkYearLabel", MkYearLabel, "MkYearComboBox", MkYearComboBox);
    dates->addStretch(1);
    PageControl3->addTab(TabSheet3, U("日期格式"));

    SendDateGroupTabSheet = Named(new QWidget, "SendDateGroupTabSheet");
    auto *replace = new QVBoxLayout(SendDateGroupTabSheet);
    Label35 = Named(new QLabel(SendDateGroupTabSheet), "Label35");
    Label35->setWordWrap(true);
    replace->addWidget(Label35);
    ReplaceListView = NewReportList(SendDateGroupTabSheet, "ReplaceListView", {{"訂單的文字", 200}, {"取代字串", 300}});
    // Kept visible while the edits have the focus.
    ReplaceListView->setStyleSheet(ReplaceListView->styleSheet() +
                                   " QTreeView::item:selected:!active { background: palette(highlight); color: palette(highlighted-text); }");
    replace->addWidget(ReplaceListView, 1);
    ReplaceHeaderControl = Named(new QWidget(SendDateGroupTabSheet), "ReplaceHeaderControl");
    auto *headings = new QHBoxLayout(ReplaceHeaderControl);
    headings->setContentsMargins(0, 0, 0, 0);
    for (const char *caption : {"當出現這個字的時候", "就用這個字代替"}) {
        auto *heading = new QLabel(U(caption), ReplaceHeaderControl);
        heading->setFixedWidth(200);
        heading->setFrameShape(QFrame::StyledPanel);
        headings->addWidget(heading);
    }
    headings->addStretch(1);
    replace->addWidget(ReplaceHeaderControl);
    auto *edits = new QHBoxLayout;
    NameEdit = Named(new QLineEdit(SendDateGroupTabSheet), "NameEdit");
    ValueEdit = Named(new QLineEdit(SendDateGroupTabSheet), "ValueEdit");
    NameEdit->setFixedWidth(200);
    ValueEdit->setFixedWidth(200);
    UpdateButton = Named(new QPushButton(U("新增"), SendDateGroupTabSheet), "UpdateButton");
    ReplaceDeleteButton = Named(new QPushButton(U("刪除"), SendDateGroupTabSheet), "ReplaceDeleteButton");
    for (QWidget *w : std::initializer_list<QWidget *>{NameEdit, ValueEdit, UpdateButton, ReplaceDeleteButton})
        edits->addWidget(w);
    edits->addStretch(1);
    replace->addLayout(edits);
    PageControl3->addTab(SendDateGroupTabSheet, U("文字取代"));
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
