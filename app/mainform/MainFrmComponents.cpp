// The main window's components: what a form description would hold.
#include "app/MainFrm.h"
#include "app/WaybillListPanel.h"
#include "app/mainform/WaybillListPage.h"
#include "app/SpinnerPanel.h"
#include "entry/mainform/ReceiverPage.h"
#include "app/mainform/DatabasePage.h"
#include "gui/widgets/FormRows.h"
#include "gui/gateway/AccountSheet.h"
#include "gui/gateway/DeliveredPurgeGroup.h"
#include "gateway/mainform/GatewayPage.h"
#include "import/mainform/FormatPage.h"
#include "print/mainform/PrintSettingsPage.h"
#include "reports/mainform/ReportPage.h"

#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

using K = form::Kind;
using form::At;
using form::Beside;
using form::Loose;
using form::Named;

// A tool bar's button: its text under its icon, drawn flat.
constexpr form::Look kUnderIcon{.flags = form::TextUnderIcon | form::AutoRaise};

} // namespace

// The image lists are made first, because the menu tool bar and the status bar size their icons
// and panels from them. Each page is built before it is added to PageControl1, which gives the tab
// order home, waybill, report, settings. The status bar is built last, after the tab control has
// become the central widget.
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
    ReportTabSheet = ReportPage().BuildReportPage();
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
    // The bar is fixed and vertical, in the left tool bar area, with its icon size taken from the
    // menu image list.
    MenuToolBar = Named(new QToolBar(this), "MenuToolBar");
    MenuToolBar->setMovable(false);
    MenuToolBar->setOrientation(Qt::Vertical);
    MenuToolBar->setIconSize(QSize(MenuImageList.Width, MenuImageList.Height));
    addToolBar(Qt::LeftToolBarArea, MenuToolBar);

    // Rows are read as a nested description: the Column opens a group that the matching End
    // closes, and the Stretch before that End pushes the buttons to the top of the bar. Build sets
    // the member named in each row, which the lines after it rely on.
    const form::Row rows[] = {
        {"", "", K::Column},
          {"HomeToolButton", "開始", K::ToolButton, {}, HomeToolButton, kUnderIcon},
          {"WaybillToolButton", "託運單", K::ToolButton, {}, WaybillToolButton, kUnderIcon},
          {"StationSendToolButton", "站所寄取", K::ToolButton, {}, StationSendToolButton, kUnderIcon},
          {"ReportToolButton", "報表", K::ToolButton, {}, ReportToolButton, kUnderIcon},
          {"SettingToolButton", "設定", K::ToolButton, {}, SettingToolButton, kUnderIcon},
          {"ExitToolButton", "結束", K::ToolButton, {}, ExitToolButton, kUnderIcon},
          {"", "", K::Stretch},
        {"", "", K::End},
    };
    // With the tool bar as parent, the built buttons end up on MenuToolBar.
    form::Build(rows, MenuToolBar);
    ExitToolButton->setToolTip(QString::fromUtf8("結束程式"));
    // Each button with its image of the menu list.
    const std::pair<QToolButton *, int> buttons[] = {
        {HomeToolButton, 0},    {WaybillToolButton, 1}, {StationSendToolButton, 5},
        {ReportToolButton, 2},  {SettingToolButton, 3}, {ExitToolButton, 4}};
    // Image indexes follow the menu list's order, not the buttons' order. For example, the station
    // send button sits third but uses image 5.
    for (const auto &[button, image] : buttons) {
        button->setIcon(QIcon(MenuImageList.Images[image]));
        button->setIconSize(QSize(MenuImageList.Width, MenuImageList.Height));
        // A fixed vertical size keeps the buttons from stretching to fill the height of the
        // vertical bar.
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
}

QWidget *TMainForm::BuildHomePage()
{
    // No layout: the page's resize handler places the hint, the shortcuts
    // and the file count.
    const form::Row rows[] = {
        {"MainTabSheet", "", K::Sheet},
          {"ShortcutToolBar", "", K::ToolBar, Loose(), ShortcutToolBar},
            {"", "", K::Strip},
              {"ShortcutToolButton1", "填寫託運單", K::ToolButton, {}, ShortcutToolButton1, kUnderIcon},
              {"ShortcutToolButton2", "匯入訂單", K::ToolButton, {}, ShortcutToolButton2, kUnderIcon},
              {"ShortcutToolButton3", "報表", K::ToolButton, {}, ShortcutToolButton3, kUnderIcon},
              {"ShortcutToolButton4", "收件人訂單輸入", K::ToolButton, {}, ShortcutToolButton4, kUnderIcon},
            {"", "", K::End},
          {"", "", K::End},
          {"HintLabel", "將滑鼠移到圖示上面可以看到說明", K::Label, Loose(), HintLabel, {.flags = form::AlignCenter}},
          {"InfoLabel", "", K::Label, Loose(), InfoLabel, {.flags = form::AlignCenter}},
    };
    // Without a parent, Build returns the sheet itself, which the caller adds as a tab.
    QWidget *page = form::Build(rows);
    ShortcutToolBar->setIconSize(QSize(48, 48));
    // One standard style icon per shortcut button, in the same order as the buttons in the loop
    // below. The index walks both lists together, so they must keep the same length.
    const QStyle::StandardPixmap images[] = {
        QStyle::SP_FileDialogNewFolder, QStyle::SP_DialogOpenButton,
        QStyle::SP_FileDialogContentsView, QStyle::SP_FileDialogListView};
    int index = 0;
    for (QToolButton *button : {ShortcutToolButton1, ShortcutToolButton2, ShortcutToolButton3,
                                ShortcutToolButton4}) {
        button->setIcon(style()->standardIcon(images[index++]));
        button->setIconSize(QSize(48, 48));
        button->setMinimumWidth(110);
        // Mouse tracking on the buttons, the hint label and the page makes move events arrive even
        // when no button is pressed.
        button->setMouseTracking(true);
    }
    // Sized to its buttons here, since no layout will size it.
    ShortcutToolBar->adjustSize();
    // A move over the shortcuts is theirs alone, never the page's.
    ShortcutToolBar->setAttribute(Qt::WA_NoMousePropagation);

    // The hint label's own font, enlarged to 20 points.
    QFont big = HintLabel->font();
    big.setPointSize(20);
    HintLabel->setFont(big);
    HintLabel->setMouseTracking(true);
    page->setMouseTracking(true);
    return page;
}

QWidget *TMainForm::BuildWaybillPage()
{
    const form::Row top[] = {
        {"WaybillTabSheet", "", K::SheetV},
          {"", "", K::NestH},
            {"WaybillTitleLabel", "", K::Label, form::Grow(1), WaybillTitleLabel},
            {"WaybillLabel", "", K::Label, {}, WaybillLabel},
          {"", "", K::End},
          {"WaybillToolBar", "", K::ToolBar, {}, WaybillToolBar},
            {"", "", K::Strip},
              {"OpenFileButton", "匯入訂單", K::Button, {}, OpenFileButton},
              {"PrintWaybillButton", "列印", K::Button, {}, PrintWaybillButton},
              {"DuplicateButton", "補印", K::Button, {}, DuplicateButton},
              {"DeleteButton", "刪除", K::Button, {}, DeleteButton},
              {"CancelButton", "取消出貨", K::Button, {}, CancelButton},
              {"CheckAllToolButton1", "全選", K::ToolButton, {}, CheckAllToolButton1, kUnderIcon},
              {"CheckInvToolButton1", "反向全選", K::ToolButton, {}, CheckInvToolButton1, kUnderIcon},
              {"ViewStyleToolButton2", "顯示", K::ToolButton, {}, ViewStyleToolButton2, kUnderIcon},
            {"", "", K::End},
          {"", "", K::End},
    };
    QWidget *page = form::Build(top);
    // The top rows start with a SheetV, so the page's layout is taken to be a vertical box; the
    // list panel appends its widgets to it.
    auto *layout = static_cast<QVBoxLayout *>(page->layout());
    // The view-style menu is a child of its tool button and stays empty until the list panel fills
    // it below.
    ViewStylePopupMenu = Named(new QMenu(ViewStyleToolButton2), "ViewStylePopupMenu");

    // The list panel comes after the title row and the waybill tool bar in the page's column.
    TWaybillListPanel *list = WaybillListPage().BuildListPanel(page, layout);
    const form::Row bottom[] = {
        {"BarcodeToolBar", "", K::ToolBar, {}, BarcodeToolBar},
          {"", "", K::Strip},
            {"BarcodeLabel", "", K::Label, {}, BarcodeLabel},
            {"BarcodeEdit", "", K::Edit, {}, BarcodeEdit},
          {"", "", K::End},
        {"", "", K::End},
    };
    // The barcode bar is built without a parent and handed to the panel, which places it above its
    // tabs.
    list->PlaceAboveTabs(form::Build(bottom));
    list->FillViewMenu(ViewStylePopupMenu);
    return page;
}

// The report page is built with its handlers (reports/).

QWidget *TMainForm::BuildSettingPage()
{
    // The settings page holds only PageControl2; the sheets built below become its tabs.
    const form::Row rows[] = {
        {"SettingTabSheet", "", K::SheetV},
          {"PageControl2", "", K::Tabs, {}, PageControl2},
        {"", "", K::End},
    };
    QWidget *page = form::Build(rows);

    BuildDefaultSheet();
    BuildDirectorySheet();
    BuildKestrinSheet();

    AccountTabSheet = GatewayPage().BuildAccountSheet();
    // The accounts sheet comes first: the settings page opens on it.
    PageControl2->insertTab(0, AccountTabSheet, QString::fromUtf8("契客代號"));

    PrintSettingsPage().BuildPrintSheets();

    FormatPage().BuildFormatPages(PageControl2);

    // A single row with PageControl2 as its parent makes the database sheet one more tab and sets
    // DatabaseTabSheet before its groups are built on it.
    const form::Row database[] = {{"DatabaseTabSheet", "資料庫", K::Sheet, {}, DatabaseTabSheet}};
    form::Build(database, PageControl2);
    BuildDatabaseGroups(DatabaseTabSheet);

    // The system sheet is built after the database sheet.
    BuildSystemSheet();
    return page;
}

void TMainForm::BuildStatusBar()
{
    // The status bar replaces the window's default one, and the size grip is turned off.
    StatusBar = Named(new QStatusBar(this), "StatusBar");
    setStatusBar(StatusBar);
    StatusBar->setSizeGripEnabled(false);

    // Panel 0: the spinner, as wide and as high as an image plus 4 pixels.
    const QSize panel(SpinImageList.Width + 4, SpinImageList.Height + 4);
    StatusSpinnerPanel = new TSpinnerPanel(StatusBar);
    StatusSpinnerPanel->SetPanelSize(panel);
    // The spinner panel's painting goes through the window's status bar handler, as panel 0.
    StatusSpinnerPanel->OnDrawPanel = [this](const QRect &rect, QPainter &painter) {
        StatusBarDrawPanel(StatusBar, 0, rect, painter);
    };
    // The gauge lies over the panels, from the spinner's right edge.
    const form::Row rows[] = {
        {"StatusSpinnerPanel", "", K::Placed, {}, StatusSpinnerPanel},
        {"StatusTextPanel", "", K::Label, form::Grow(1), StatusTextPanel},
        {"ProgressGauge", "", K::Progress, Loose(), ProgressGauge, {.flags = form::Hidden}},
    };
    form::Build(rows, StatusBar);
    // The bar is at least as high as the spinner panel, so the gauge, which has the same height,
    // fits inside it.
    StatusBar->setMinimumHeight(panel.height());
    // The range runs from 0 to 1000. The database page's step hook adds 1 per step and never goes
    // past this maximum.
    ProgressGauge->setRange(0, 1000);
    ProgressGauge->setValue(0);
    ProgressGauge->setTextVisible(true);
    ProgressGauge->setStyleSheet(
        "QProgressBar { border: none; background: palette(button); text-align: center; }"
        "QProgressBar::chunk { background: rgb(0, 0, 128); }");
    // The gauge is placed by geometry, 400 pixels wide; it starts hidden.
    ProgressGauge->setGeometry(SpinImageList.Width, 0, 400, panel.height());
}

void TMainForm::BuildDatabaseGroups(QWidget *page)
{
    // The column is created on the database sheet, so the two date groups, the delivered purge
    // group, the receiver groups and the final stretch stack in that order.
    auto *column = new QVBoxLayout(page);
    // The delivered purge group is built by the database page object, which keeps a pointer to it
    // for later attachment and button clicks; here it is only placed.
    QGroupBox *purgeGroup = DatabasePage().BuildDeliveredPurgeGroup();
    // When the sheet is shown, the date label's YYYY-MM-DD placeholder is replaced by today's
    // date, and the pickers' limits are set.
    const form::Row rows[] = {
        {"", "刪除過期的託運單", K::GroupH},
          {"", "保留從   ", K::Label, {}, {}, {.flags = form::AlignRight}},
          {"DatabaseDatePicker", "", K::DateTime, {}, DatabaseDatePicker},
          {"DateToLabel", "到今日 YYYY-MM-DD 的託運單資料", K::Label, {}, DateToLabel},
          {"PurgeButton", "確定", K::Button, {}, PurgeButton},
          {"", "", K::Stretch},
        {"", "", K::End},
        {"", "重送上傳失敗的託運單", K::GroupH},
          {"ReVeskDatePicker_S", "", K::DateTime, {}, ReVeskDatePicker_S},
          {"", "到", K::Label},
          {"ReVeskDatePicker_E", "", K::DateTime, {}, ReVeskDatePicker_E},
          {"ReVeskButton", "確定", K::Button, {}, ReVeskButton},
          {"", "", K::Stretch},
        {"", "", K::End},
        {"", "", K::Placed, {}, purgeGroup},
    };
    form::Build(rows, page, column);
    // The receiver groups are appended to the same column, below the purge group.
    ReceiverPage().BuildReceiverGroups(page, column);
    // The closing stretch keeps every group packed at the top of the sheet.
    column->addStretch(1);
}
