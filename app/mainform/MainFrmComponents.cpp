// The main window's components: what a form description would hold.
#include "app/MainFrm.h"
#include "app/WaybillListModel.h"
#include "app/NamedWidget.h"
#include "app/SpinnerPanel.h"
#include "app/WidgetRow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QComboBox *AddCombo(QFormLayout *form, const char *caption, const char *name, QWidget *parent)
{
    auto *combo = Named(new QComboBox(parent), name);
    form->addRow(QString::fromUtf8(caption), combo);
    return combo;
}

QDateTimeEdit *NewDatePicker(const char *name, QWidget *parent)
{
    auto *picker = Named(new QDateTimeEdit(parent), name);
    picker->setCalendarPopup(true);
    return picker;
}

QToolButton *NewToolButton(const char *caption, const char *name, QWidget *parent)
{
    auto *button = Named(new QToolButton(parent), name);
    button->setText(QString::fromUtf8(caption));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    return button;
}

QPushButton *NewButton(const char *caption, const char *name, QWidget *parent)
{
    return Named(new QPushButton(QString::fromUtf8(caption), parent), name);
}

// A tool bar's controls sit in one row of their own, so each can be shown and
// hidden like any other widget.
void AddToToolBar(QToolBar *bar, std::initializer_list<QWidget *> widgets)
{
    bar->addWidget(MakeWidgetRow(bar, widgets));
}

} // namespace

void TMainForm::BuildComponents()
{
    setObjectName("MainForm");
    resize(1024, 720);
    MenuImageList = MakeMenuImageList();
    SpinImageList = MakeSpinImageList();

    BuildMenuToolBar();
    PageControl1 = Named(new QTabWidget(this), "PageControl1");
    MainTabSheet = BuildHomePage();
    WaybillTabSheet = BuildWaybillPage();
    ReportTabSheet = BuildReportPage();
    SettingTabSheet = BuildSettingPage();
    PageControl1->addTab(MainTabSheet, QString::fromUtf8("開始"));
    PageControl1->addTab(WaybillTabSheet, QString::fromUtf8("託運單"));
    PageControl1->addTab(ReportTabSheet, QString::fromUtf8("報表"));
    PageControl1->addTab(SettingTabSheet, QString::fromUtf8("設定"));
    setCentralWidget(PageControl1);
    BuildStatusBar();
}

void TMainForm::BuildMenuToolBar()
{
    MenuToolBar = Named(new QToolBar(this), "MenuToolBar");
    MenuToolBar->setMovable(false);
    MenuToolBar->setOrientation(Qt::Vertical);
    MenuToolBar->setIconSize(QSize(MenuImageList.Width, MenuImageList.Height));
    addToolBar(Qt::LeftToolBarArea, MenuToolBar);

    HomeToolButton = NewToolButton("開始", "HomeToolButton", MenuToolBar);
    WaybillToolButton = NewToolButton("託運單", "WaybillToolButton", MenuToolBar);
    StationSendToolButton = NewToolButton("站所寄取", "StationSendToolButton", MenuToolBar);
    ReportToolButton = NewToolButton("報表", "ReportToolButton", MenuToolBar);
    SettingToolButton = NewToolButton("設定", "SettingToolButton", MenuToolBar);
    ExitToolButton = NewToolButton("結束", "ExitToolButton", MenuToolBar);
    ExitToolButton->setToolTip(QString::fromUtf8("結束程式"));
    // Each button with its image of the menu list.
    const std::pair<QToolButton *, int> buttons[] = {
        {HomeToolButton, 0},    {WaybillToolButton, 1}, {StationSendToolButton, 5},
        {ReportToolButton, 2},  {SettingToolButton, 3}, {ExitToolButton, 4}};
    auto *column = new QWidget(MenuToolBar);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    for (const auto &[button, image] : buttons) {
        button->setIcon(QIcon(MenuImageList.Images[image]));
        button->setIconSize(QSize(MenuImageList.Width, MenuImageList.Height));
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        layout->addWidget(button);
    }
    layout->addStretch(1);
    MenuToolBar->addWidget(column);
}

QWidget *TMainForm::BuildHomePage()
{
    // No layout: the page's resize handler places the hint, the shortcuts
    // and the file count.
    auto *page = Named(new QWidget, "MainTabSheet");
    ShortcutToolBar = Named(new QToolBar(page), "ShortcutToolBar");
    ShortcutToolBar->setIconSize(QSize(48, 48));
    ShortcutToolButton1 = NewToolButton("填寫託運單", "ShortcutToolButton1", ShortcutToolBar);
    ShortcutToolButton2 = NewToolButton("匯入訂單", "ShortcutToolButton2", ShortcutToolBar);
    ShortcutToolButton3 = NewToolButton("報表", "ShortcutToolButton3", ShortcutToolBar);
    ShortcutToolButton4 = NewToolButton("收件人訂單輸入", "ShortcutToolButton4", ShortcutToolBar);
    const QStyle::StandardPixmap images[] = {
        QStyle::SP_FileDialogNewFolder, QStyle::SP_DialogOpenButton,
        QStyle::SP_FileDialogContentsView, QStyle::SP_FileDialogListView};
    int index = 0;
    for (QToolButton *button : {ShortcutToolButton1, ShortcutToolButton2, ShortcutToolButton3,
                                ShortcutToolButton4}) {
        button->setIcon(style()->standardIcon(images[index++]));
        button->setIconSize(QSize(48, 48));
        button->setMinimumWidth(110);
        button->setMouseTracking(true);
    }
    AddToToolBar(ShortcutToolBar, {ShortcutToolButton1, ShortcutToolButton2, ShortcutToolButton3,
                                   ShortcutToolButton4});
    ShortcutToolBar->adjustSize();
    // A move over the shortcuts is theirs alone, never the page's.
    ShortcutToolBar->setAttribute(Qt::WA_NoMousePropagation);

    HintLabel = Named(new QLabel(QString::fromUtf8("將滑鼠移到圖示上面可以看到說明"), page),
                      "HintLabel");
    HintLabel->setAlignment(Qt::AlignCenter);
    QFont big = HintLabel->font();
    big.setPointSize(20);
    HintLabel->setFont(big);
    HintLabel->setMouseTracking(true);
    InfoLabel = Named(new QLabel(page), "InfoLabel");
    InfoLabel->setAlignment(Qt::AlignCenter);
    page->setMouseTracking(true);
    return page;
}

QWidget *TMainForm::BuildWaybillPage()
{
    auto *page = Named(new QWidget, "WaybillTabSheet");
    auto *layout = new QVBoxLayout(page);

    auto *titles = new QHBoxLayout;
    WaybillTitleLabel = Named(new QLabel(page), "WaybillTitleLabel");
    WaybillLabel = Named(new QLabel(page), "WaybillLabel");
    titles->addWidget(WaybillTitleLabel, 1);
    titles->addWidget(WaybillLabel);
    layout->addLayout(titles);

    WaybillToolBar = Named(new QToolBar(page), "WaybillToolBar");
    TemplateToolButton = NewToolButton("解析格式", "TemplateToolButton", WaybillToolBar);
    TemplatePopupMenu = Named(new QMenu(TemplateToolButton), "TemplatePopupMenu");
    TemplateComboBox = Named(new QComboBox(WaybillToolBar), "TemplateComboBox");
    TemplateComboBox->setMinimumWidth(160);
    OpenFileButton = NewButton("匯入訂單", "OpenFileButton", WaybillToolBar);
    PrintWaybillButton = NewButton("列印", "PrintWaybillButton", WaybillToolBar);
    DuplicateButton = NewButton("補印", "DuplicateButton", WaybillToolBar);
    DeleteButton = NewButton("刪除", "DeleteButton", WaybillToolBar);
    CancelButton = NewButton("取消出貨", "CancelButton", WaybillToolBar);
    CheckAllToolButton1 = NewToolButton("全選", "CheckAllToolButton1", WaybillToolBar);
    CheckInvToolButton1 = NewToolButton("反向全選", "CheckInvToolButton1", WaybillToolBar);
    ViewStyleToolButton2 = NewToolButton("顯示", "ViewStyleToolButton2", WaybillToolBar);
    ViewStylePopupMenu = Named(new QMenu(ViewStyleToolButton2), "ViewStylePopupMenu");
    // The format list and its button live on the format page.
    AddToToolBar(WaybillToolBar, {OpenFileButton,
                                  PrintWaybillButton, DuplicateButton, DeleteButton, CancelButton,
                                  CheckAllToolButton1, CheckInvToolButton1, ViewStyleToolButton2});
    layout->addWidget(WaybillToolBar);

    BuildWaybillQueryControls(page, layout);

    BarcodeToolBar = Named(new QToolBar(page), "BarcodeToolBar");
    BarcodeLabel = Named(new QLabel(BarcodeToolBar), "BarcodeLabel");
    BarcodeEdit = Named(new QLineEdit(BarcodeToolBar), "BarcodeEdit");
    AddToToolBar(BarcodeToolBar, {BarcodeLabel, BarcodeEdit});
    layout->addWidget(BarcodeToolBar);

    TabControl1 = Named(new QTabBar(page), "TabControl1");
    TabControl1->addTab(QString::fromUtf8("未列印"));
    TabControl1->addTab(QString::fromUtf8("已列印"));
    TabControl1->addTab(QString::fromUtf8("已取消"));
    layout->addWidget(TabControl1);

    WaybillListView = Named(new QTreeView(page), "WaybillListView");
    WaybillListView->setRootIsDecorated(false);
    WaybillListView->setUniformRowHeights(true);
    WaybillListView->setAllColumnsShowFocus(true);
    WaybillList = new TWaybillListModel(WaybillListView);
    WaybillListView->setModel(WaybillList);
    WaybillPopupMenu = Named(new QMenu(WaybillListView), "WaybillPopupMenu");
    layout->addWidget(WaybillListView, 1);
    // Waybill list: its menus' entries.
    DeleteWaybillMenu = WaybillPopupMenu->addAction(QString::fromUtf8("刪除勾選的託運單"));
    DeleteWaybillMenu->setObjectName("DeleteWaybillMenu");
    ViewStyleListMenu = ViewStylePopupMenu->addAction(QString::fromUtf8("清單"));
    ViewStyleListMenu->setObjectName("ViewStyleListMenu");
    ViewStyleReportMenu = ViewStylePopupMenu->addAction(QString::fromUtf8("詳細資料"));
    ViewStyleReportMenu->setObjectName("ViewStyleReportMenu");
    ViewStylePopupMenu->addSeparator();
    WaybillFirstMenu = ViewStylePopupMenu->addAction(QString::fromUtf8("第一筆"));
    WaybillFirstMenu->setObjectName("WaybillFirstMenu");
    WaybillLastMenu = ViewStylePopupMenu->addAction(QString::fromUtf8("最後一筆"));
    WaybillLastMenu->setObjectName("WaybillLastMenu");
    return page;
}

// The report page is built with its handlers (reports/).

QWidget *TMainForm::BuildSettingPage()
{
    auto *page = Named(new QWidget, "SettingTabSheet");
    auto *layout = new QVBoxLayout(page);
    PageControl2 = Named(new QTabWidget(page), "PageControl2");
    layout->addWidget(PageControl2);

    BuildDefaultSheet();
    BuildDirectorySheet();
    BuildKestrinSheet();

    AccountTabSheet = Named(new QWidget, "AccountTabSheet");
    auto *accounts = new QFormLayout(AccountTabSheet);
    AccountComboBox = AddCombo(accounts, "契客代號", "AccountComboBox", AccountTabSheet);
    GetAccountButton = NewButton("取得帳號", "GetAccountButton", AccountTabSheet);
    accounts->addRow(QString(), GetAccountButton);
    // The accounts sheet comes first: the settings page opens on it.
    PageControl2->insertTab(0, AccountTabSheet, QString::fromUtf8("契客代號"));

    BuildPrintSheets();

    FieldTabSheet = Named(new QWidget, "FieldTabSheet");
    FactorListView = Named(new QTreeWidget(FieldTabSheet), "FactorListView");
    FactorListView->setRootIsDecorated(false);
    FactorComboBox = Named(new QComboBox(FieldTabSheet), "FactorComboBox");
    FactorComboBox->hide();
    PageControl2->addTab(FieldTabSheet, QString::fromUtf8("欄位轉換"));

    CodeTabSheet = Named(new QWidget, "CodeTabSheet");
    PageControl2->addTab(CodeTabSheet, QString::fromUtf8("代碼轉換"));
    BuildFormatPages();

    DatabaseTabSheet = Named(new QWidget, "DatabaseTabSheet");
    BuildDatabaseGroups(DatabaseTabSheet);
    PageControl2->addTab(DatabaseTabSheet, QString::fromUtf8("資料庫"));

    BuildSystemSheet();
    return page;
}

void TMainForm::BuildStatusBar()
{
    StatusBar = Named(new QStatusBar(this), "StatusBar");
    setStatusBar(StatusBar);
    StatusBar->setSizeGripEnabled(false);

    // Panel 0: the spinner, as wide and as high as an image plus 4 pixels.
    const QSize panel(SpinImageList.Width + 4, SpinImageList.Height + 4);
    StatusSpinnerPanel = Named(new TSpinnerPanel(StatusBar), "StatusSpinnerPanel");
    StatusSpinnerPanel->SetPanelSize(panel);
    StatusSpinnerPanel->OnDrawPanel = [this](const QRect &rect, QPainter &painter) {
        StatusBarDrawPanel(StatusBar, 0, rect, painter);
    };
    StatusBar->addWidget(StatusSpinnerPanel);
    StatusTextPanel = Named(new QLabel(StatusBar), "StatusTextPanel");
    StatusBar->addWidget(StatusTextPanel, 1);
    StatusBar->setMinimumHeight(panel.height());

    // The gauge lies over the panels, from the spinner's right edge.
    ProgressGauge = Named(new QProgressBar(StatusBar), "ProgressGauge");
    ProgressGauge->setRange(0, 1000);
    ProgressGauge->setValue(0);
    ProgressGauge->setTextVisible(true);
    ProgressGauge->setStyleSheet(
        "QProgressBar { border: none; background: palette(button); text-align: center; }"
        "QProgressBar::chunk { background: rgb(0, 0, 128); }");
    ProgressGauge->setGeometry(SpinImageList.Width, 0, 400, panel.height());
    ProgressGauge->hide();
}

// ---- Waybill list -----------------------------------------------------------------

void TMainForm::BuildWaybillQueryControls(QWidget *page, QVBoxLayout *layout)
{
    ToolBar29 = Named(new QToolBar(page), "ToolBar29");
    WaybillQueryButton = NewButton("查詢", "WaybillQueryButton", ToolBar29);
    ResetQueryButton = NewButton("重置", "ResetQueryButton", ToolBar29);
    chb_IsAccountFree = Named(new QCheckBox(QString::fromUtf8("顯示全部客代資料"), ToolBar29),
                              "chb_IsAccountFree");
    lbl_TallyBase = Named(new QLabel(QString::fromUtf8("理貨區  "), ToolBar29), "lbl_TallyBase");
    cb_TallyBase = Named(new QComboBox(ToolBar29), "cb_TallyBase");
    cb_TallyBase->setEditable(true);
    cb_TallyBase->setMinimumWidth(120);
    AddToToolBar(ToolBar29, {WaybillQueryButton, ResetQueryButton, chb_IsAccountFree,
                             lbl_TallyBase, cb_TallyBase});
    layout->addWidget(ToolBar29);

    GroupPageControl1 = Named(new QTabWidget(page), "GroupPageControl1");
    DateGroupTabSheet = Named(new QWidget, "DateGroupTabSheet");
    auto *grid = new QGridLayout(DateGroupTabSheet);
    QWidget *sheet = DateGroupTabSheet;
    QueryCheckBox1 = Named(new QCheckBox(QString::fromUtf8("指定"), sheet), "QueryCheckBox1");
    DateFieldComboBox = Named(new QComboBox(sheet), "DateFieldComboBox");
    DateFieldComboBox->addItems({QString::fromUtf8("出貨日期"), QString::fromUtf8("列印日期")});
    WaybillBeginDatePicker1 = NewDatePicker("WaybillBeginDatePicker1", sheet);
    WaybillEndDatePicker1 = NewDatePicker("WaybillEndDatePicker1", sheet);
    TodayButton2 = NewButton("今日", "TodayButton2", sheet);
    grid->addWidget(MakeWidgetRow(sheet, {QueryCheckBox1, DateFieldComboBox, WaybillBeginDatePicker1,
                                          new QLabel(QString::fromUtf8("到"), sheet),
                                          WaybillEndDatePicker1, TodayButton2}),
                    0, 0, Qt::AlignLeft);
    QueryCheckBox2 =
        Named(new QCheckBox(QString::fromUtf8("指定這個欄位"), sheet), "QueryCheckBox2");
    OptionComboBox = Named(new QComboBox(sheet), "OptionComboBox");
    QueryValueEdit = Named(new QLineEdit(sheet), "QueryValueEdit");
    QueryValueEdit->setMinimumWidth(160);
    grid->addWidget(MakeWidgetRow(sheet, {QueryCheckBox2, OptionComboBox,
                                          new QLabel(QString::fromUtf8("欄位內的資料是    "), sheet),
                                          QueryValueEdit}),
                    1, 0, Qt::AlignLeft);
    PaperTypeComboBox = Named(new QComboBox(sheet), "PaperTypeComboBox");
    StandardTempRadioButton =
        Named(new QRadioButton(QString::fromUtf8("常溫"), sheet), "StandardTempRadioButton");
    CoolTempRadioButton =
        Named(new QRadioButton(QString::fromUtf8("低溫"), sheet), "CoolTempRadioButton");
    StandardTempRadioButton->setChecked(true);
    CollectCheckBox = Named(new QCheckBox(QString::fromUtf8("代收"), sheet), "CollectCheckBox");
    chb_All_0 = Named(new QCheckBox(QString::fromUtf8("到付"), sheet), "chb_All_0");
    BarcodeCheckBox =
        Named(new QCheckBox(QString::fromUtf8("掃描列印模式"), sheet), "BarcodeCheckBox");
    grid->addWidget(MakeWidgetRow(sheet, {new QLabel(QString::fromUtf8("託運單紙張分類"), sheet),
                                          PaperTypeComboBox, StandardTempRadioButton,
                                          CoolTempRadioButton, CollectCheckBox, chb_All_0,
                                          BarcodeCheckBox}),
                    2, 0, Qt::AlignLeft);
    GroupPageControl1->addTab(DateGroupTabSheet, QString::fromUtf8("設定條件"));

    PrintGroupTabSheet = Named(new QWidget, "PrintGroupTabSheet");
    auto *batchForm = new QFormLayout(PrintGroupTabSheet);
    PrintGroupDatePicker1 = NewDatePicker("PrintGroupDatePicker1", PrintGroupTabSheet);
    PrintGroupComboBox1 = Named(new QComboBox(PrintGroupTabSheet), "PrintGroupComboBox1");
    batchForm->addRow(QString::fromUtf8("列印日期"), PrintGroupDatePicker1);
    batchForm->addRow(QString::fromUtf8("批次"), PrintGroupComboBox1);
    GroupPageControl1->addTab(PrintGroupTabSheet, QString::fromUtf8("列印批次"));
    GroupPageControl1->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    layout->addWidget(GroupPageControl1);
}

void TMainForm::BuildDatabaseGroups(QWidget *page)
{
    auto *column = new QVBoxLayout(page);

    auto *expired = new QGroupBox(QString::fromUtf8("刪除過期的託運單"), page);
    auto *keep = new QLabel(QString::fromUtf8("保留從   "), expired);
    keep->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    DatabaseDatePicker = NewDatePicker("DatabaseDatePicker", expired);
    DateToLabel = Named(new QLabel(QString::fromUtf8("到今日 YYYY-MM-DD 的託運單資料"), expired),
                        "DateToLabel");
    PurgeButton = NewButton("確定", "PurgeButton", expired);
    auto *expiredRow = new QHBoxLayout(expired);
    for (QWidget *widget : std::initializer_list<QWidget *>{keep, DatabaseDatePicker, DateToLabel,
                                                             PurgeButton})
        expiredRow->addWidget(widget);
    expiredRow->addStretch(1);
    column->addWidget(expired);

    auto *resend = new QGroupBox(QString::fromUtf8("重送上傳失敗的託運單"), page);
    ReVeskDatePicker_S = NewDatePicker("ReVeskDatePicker_S", resend);
    ReVeskDatePicker_E = NewDatePicker("ReVeskDatePicker_E", resend);
    ReVeskButton = NewButton("確定", "ReVeskButton", resend);
    auto *resendRow = new QHBoxLayout(resend);
    for (QWidget *widget : std::initializer_list<QWidget *>{
             ReVeskDatePicker_S, new QLabel(QString::fromUtf8("到"), resend), ReVeskDatePicker_E,
             ReVeskButton})
        resendRow->addWidget(widget);
    resendRow->addStretch(1);
    column->addWidget(resend);

    auto *delivered = new QGroupBox(QString::fromUtf8("刪除有貨態的託運單"), page);
    PurgeWaybillButton = NewButton("確定", "PurgeWaybillButton", delivered);
    StopPurgeWaybillButton = NewButton("停止", "StopPurgeWaybillButton", delivered);
    StopPurgeWaybillButton->setEnabled(false);
    auto *deliveredRow = new QHBoxLayout(delivered);
    deliveredRow->addWidget(
        new QLabel(QString::fromUtf8("檢查貨態並刪除已有貨態的託運單資料     "), delivered));
    deliveredRow->addWidget(PurgeWaybillButton);
    deliveredRow->addWidget(StopPurgeWaybillButton);
    deliveredRow->addStretch(1);
    column->addWidget(delivered);
    BuildReceiverGroups(page, column);
    column->addStretch(1);
}
