// The main window's components: what a form description would hold.
#include "gui/shell/MainFrm.h"
#include "gui/list/WaybillListPanel.h"
#include "gui/list/WaybillListPage.h"
#include "gui/shell/SpinnerPanel.h"
#include "gui/entry/ReceiverPage.h"
#include "gui/settings/DatabasePage.h"
#include "gui/widgets/FormRows.h"
#include "gui/gateway/AccountSheet.h"
#include "gui/gateway/DeliveredPurgeGroup.h"
#include "gui/gateway/GatewayPage.h"
#include "gui/import/CodeSheet.h"
#include "gui/import/FormatPage.h"
#include "gui/settings/SettingsTab.h"
#include "gui/reports/ReportPage.h"
#include "gui/waybill/WaybillTab.h"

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

// The image lists are made first because the tool bar and the status bar take their sizes from
// them. The pages are built before the status bar.
void TMainForm::BuildComponents()
{
    setObjectName("MainForm");
    resize(1024, 720);
    m_ui.MenuImageList = MakeMenuImageList();
    m_ui.SpinImageList = MakeSpinImageList();

    BuildMenuToolBar();
    // Named gives each widget its object name, which is how tests reach the controls.
    m_ui.PageControl1 = Named(new QTabWidget(this), "PageControl1");
    m_ui.MainTabSheet = BuildHomePage();
    m_ui.WaybillTabSheet = BuildWaybillPage();
    m_ui.ReportTabSheet = ReportPage().BuildReportPage();
    m_ui.SettingTabSheet = BuildSettingPage();
    // The tabs are added in this order, so their indexes are 0 for home, 1 for waybill, 2 for
    // report and 3 for settings.
    m_ui.PageControl1->addTab(m_ui.MainTabSheet, QString::fromUtf8("開始"));
    m_ui.PageControl1->addTab(m_ui.WaybillTabSheet, QString::fromUtf8("託運單"));
    m_ui.PageControl1->addTab(m_ui.ReportTabSheet, QString::fromUtf8("報表"));
    m_ui.PageControl1->addTab(m_ui.SettingTabSheet, QString::fromUtf8("設定"));
    setCentralWidget(m_ui.PageControl1);
    BuildStatusBar();
}

void TMainForm::BuildMenuToolBar()
{
    m_ui.MenuToolBar = Named(new QToolBar(this), "MenuToolBar");
    m_ui.MenuToolBar->setMovable(false);
    // The bar is fixed in the left area and runs vertically, so the buttons are stacked.
    m_ui.MenuToolBar->setOrientation(Qt::Vertical);
    m_ui.MenuToolBar->setIconSize(QSize(m_ui.MenuImageList.Width, m_ui.MenuImageList.Height));
    addToolBar(Qt::LeftToolBarArea, m_ui.MenuToolBar);

    // The rows nest: the Column row is closed by the End row. Each row gives an object name, a
    // caption, a kind, a placement, the control member it fills and a look. After Build runs, the
    // button members used below are set.
    const form::Row rows[] = {
        {"", "", K::Column},
          {"HomeToolButton", "開始", K::ToolButton, {}, m_ui.HomeToolButton, kUnderIcon},
          {"WaybillToolButton", "託運單", K::ToolButton, {}, m_ui.WaybillToolButton, kUnderIcon},
          {"StationSendToolButton", "站所寄取", K::ToolButton, {}, m_ui.StationSendToolButton, kUnderIcon},
          {"ReportToolButton", "報表", K::ToolButton, {}, m_ui.ReportToolButton, kUnderIcon},
          {"SettingToolButton", "設定", K::ToolButton, {}, m_ui.SettingToolButton, kUnderIcon},
          {"ExitToolButton", "結束", K::ToolButton, {}, m_ui.ExitToolButton, kUnderIcon},
          {"", "", K::Stretch},
        {"", "", K::End},
    };
    form::Build(rows, m_ui.MenuToolBar);
    m_ui.ExitToolButton->setToolTip(QString::fromUtf8("結束程式"));
    // Each button with its image of the menu list.
    const std::pair<QToolButton *, int> buttons[] = {
        {m_ui.HomeToolButton, 0},    {m_ui.WaybillToolButton, 1}, {m_ui.StationSendToolButton, 5},
        {m_ui.ReportToolButton, 2},  {m_ui.SettingToolButton, 3}, {m_ui.ExitToolButton, 4}};
    for (const auto &[button, image] : buttons) {
        button->setIcon(QIcon(m_ui.MenuImageList.Images[image]));
        button->setIconSize(QSize(m_ui.MenuImageList.Width, m_ui.MenuImageList.Height));
        // A fixed vertical size policy stops the stacked buttons from stretching to fill the bar's
        // height.
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
}

QWidget *TMainForm::BuildHomePage()
{
    // No layout: the page's resize handler places the hint, the shortcuts
    // and the file count.
    const form::Row rows[] = {
        {"MainTabSheet", "", K::Sheet},
          {"ShortcutToolBar", "", K::ToolBar, Loose(), m_ui.ShortcutToolBar},
            {"", "", K::Strip},
              {"ShortcutToolButton1", "填寫託運單", K::ToolButton, {}, m_ui.ShortcutToolButton1, kUnderIcon},
              {"ShortcutToolButton2", "匯入訂單", K::ToolButton, {}, m_ui.ShortcutToolButton2, kUnderIcon},
              {"ShortcutToolButton3", "報表", K::ToolButton, {}, m_ui.ShortcutToolButton3, kUnderIcon},
              {"ShortcutToolButton4", "收件人訂單輸入", K::ToolButton, {}, m_ui.ShortcutToolButton4, kUnderIcon},
            {"", "", K::End},
          {"", "", K::End},
          {"HintLabel", "將滑鼠移到圖示上面可以看到說明", K::Label, Loose(), m_ui.HintLabel, {.flags = form::AlignCenter}},
          {"InfoLabel", "", K::Label, Loose(), m_ui.InfoLabel, {.flags = form::AlignCenter}},
    };
    // Built with no parent, the sheet is returned for the tab widget to adopt.
    QWidget *page = form::Build(rows);
    m_ui.ShortcutToolBar->setIconSize(QSize(48, 48));
    // The four standard pixmaps go to the four shortcut buttons by position, with index running
    // from 0 to 3.
    const QStyle::StandardPixmap images[] = {
        QStyle::SP_FileDialogNewFolder, QStyle::SP_DialogOpenButton,
        QStyle::SP_FileDialogContentsView, QStyle::SP_FileDialogListView};
    int index = 0;
    for (QToolButton *button : {m_ui.ShortcutToolButton1, m_ui.ShortcutToolButton2, m_ui.ShortcutToolButton3,
                                m_ui.ShortcutToolButton4}) {
        button->setIcon(style()->standardIcon(images[index++]));
        button->setIconSize(QSize(48, 48));
        button->setMinimumWidth(110);
        // Mouse tracking makes Qt send move events without a button pressed, and the shortcut
        // mouse-move hint handlers rely on those events.
        button->setMouseTracking(true);
    }
    m_ui.ShortcutToolBar->adjustSize();
    // A move over the shortcuts is theirs alone, never the page's.
    m_ui.ShortcutToolBar->setAttribute(Qt::WA_NoMousePropagation);

    QFont big = m_ui.HintLabel->font();
    // HintLabel is drawn at 20 points. The clock later writes two lines of date and time into it.
    big.setPointSize(20);
    m_ui.HintLabel->setFont(big);
    m_ui.HintLabel->setMouseTracking(true);
    page->setMouseTracking(true);
    return page;
}

QWidget *TMainForm::BuildWaybillPage() { return m_waybillTab->Build(); }

// The report page is built with its handlers (reports/).

QWidget *TMainForm::BuildSettingPage()
{
    TSession &s = Session();
    // The five pages are handed over by reference. m_settingsTab is a TMainForm member, so it is
    // destroyed before the core's pages.
    m_settingsTab = std::make_unique<TSettingsTab>(
        *this, m_ui,
        TSettingsTab::TParts{s.Settings(), s.WorkState(), s.Facts(), s.Connections(), s.ExitHooks()},
        TSettingsTab::TPages{GatewayPage(), PrintSettingsPage(), FormatPage(), DatabasePage(), ReceiverPage()},
        m_parameters);
    return m_settingsTab->Page();
}

void TMainForm::BuildStatusBar()
{
    m_ui.StatusBar = Named(new QStatusBar(this), "StatusBar");
    setStatusBar(m_ui.StatusBar);
    m_ui.StatusBar->setSizeGripEnabled(false);

    // Panel 0: the spinner, as wide and as high as an image plus 4 pixels.
    const QSize panel(m_ui.SpinImageList.Width + 4, m_ui.SpinImageList.Height + 4);
    m_ui.StatusSpinnerPanel = new TSpinnerPanel(m_ui.StatusBar);
    m_ui.StatusSpinnerPanel->SetPanelSize(panel);
    // Drawing is passed to StatusBarDrawPanel as panel 0, which draws the spinner frame stored in
    // SpinImageList.Tag.
    m_ui.StatusSpinnerPanel->OnDrawPanel = [this](const QRect &rect, QPainter &painter) {
        StatusBarDrawPanel(m_ui.StatusBar, 0, rect, painter);
    };
    // The gauge lies over the panels, from the spinner's right edge.
    const form::Row rows[] = {
        {"StatusSpinnerPanel", "", K::Placed, {}, m_ui.StatusSpinnerPanel},
        {"StatusTextPanel", "", K::Label, form::Grow(1), m_ui.StatusTextPanel},
        {"ProgressGauge", "", K::Progress, Loose(), m_ui.ProgressGauge, {.flags = form::Hidden}},
    };
    form::Build(rows, m_ui.StatusBar);
    // The bar is never lower than the spinner panel.
    m_ui.StatusBar->setMinimumHeight(panel.height());
    // The range is 0 to 1000, so a value of 500 shows a half-filled bar with the text 50%.
    m_ui.ProgressGauge->setRange(0, 1000);
    m_ui.ProgressGauge->setValue(0);
    m_ui.ProgressGauge->setTextVisible(true);
    m_ui.ProgressGauge->setStyleSheet(
        "QProgressBar { border: none; background: palette(button); text-align: center; }"
        "QProgressBar::chunk { background: rgb(0, 0, 128); }");
    // The gauge starts at the image width rather than the panel width. With 16-pixel images it
    // covers x from 16 to 416, over the text panel.
    m_ui.ProgressGauge->setGeometry(m_ui.SpinImageList.Width, 0, 400, panel.height());
}
