// The window as a whole: page switching, hints, sheet events, placements,
// the window's keys and the system sheet.
#include "BusyHolds.h"
#include "gui/shell/MainFrm.h"
#include "SessionKit.h"
#include "WaybillTabKit.h"
#include "AppFolderFixture.h"

#include "gui/shell/SpinnerPanel.h"
#include "app/StringResources.h"
#include "foundation/Iniconfig.h"
#include "foundation/SystemInfo.h"
#include "foundation/utils.h"
#include "WindowDriver.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QHideEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Sends a single mouse move at (3, 3) inside the widget, so hover handlers run without a real
// pointer; the global point is mapped from the same local point so both agree.
void MoveMouseOver(QWidget *widget)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), widget->mapToGlobal(QPointF(3, 3)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
}

// Records whether the window was asked to close.
class CloseWatcher : public QObject {
public:
    bool asked = false;

protected:
    // Swallows only Close events: it ignores the event and returns true, so the window stays open
    // while the test still owns it and can remove the filter before it is destroyed.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Close) {
            asked = true;
            event->ignore();
            return true;
        }
        return false;
    }
};

} // namespace

// Every form here starts with -t, the option that the spinner test shows keeps the status spinner
// from being drawn.
class NavigationTest : public AppFolderFixture {
protected:
    std::unique_ptr<TMainFormCore> MakeForm() { return MakeMainForm({"-t"}); }
    // Converts the label's text to std::string so it can be compared directly with string literals
    // and LoadStr results.
    static std::string Text(const QLabel *label) { return label->text().toStdString(); }
};

TEST_F(NavigationTest, MenuAndShortcutButtonsSwitchPages)
{
    auto form = MakeForm();
    TMainFormCore &f = *form;
    const struct {
        const char *name;
        QToolButton *button;
        QWidget *page;
    } cases[] = {
        {"waybills", driver::Find<QToolButton>(f, "WaybillToolButton"),
         driver::Find<QWidget>(f, "WaybillTabSheet")},
        {"reports", driver::Find<QToolButton>(f, "ReportToolButton"),
         driver::Find<QWidget>(f, "ReportTabSheet")},
        {"settings", driver::Find<QToolButton>(f, "SettingToolButton"),
         driver::Find<QWidget>(f, "SettingTabSheet")},
        {"home", driver::Find<QToolButton>(f, "HomeToolButton"),
         driver::Find<QWidget>(f, "MainTabSheet")},
        {"report shortcut", driver::Find<QToolButton>(f, "ShortcutToolButton3"),
         driver::Find<QWidget>(f, "ReportTabSheet")},
    };
    // The buttons are clicked in sequence, so each case starts on the page the previous click
    // left; the report shortcut lands on the same sheet as the reports button.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.button->click();
        EXPECT_EQ(driver::Find<QTabWidget>(f, "PageControl1")->currentWidget(), c.page);
    }
    EXPECT_EQ(driver::Find<QToolButton>(f, "ExitToolButton")->toolTip().toStdString(), "結束程式");
    // The tab bar is hidden, so the buttons are the only way to change pages.
    EXPECT_TRUE(driver::Find<QTabWidget>(f, "PageControl1")->tabBar()->isHidden());
}

TEST_F(NavigationTest, ExitButtonAsksTheWindowToClose)
{
    auto form = MakeForm();
    // The watcher ignores the close, so the form stays alive until the unique_ptr releases it at
    // the end of the test.
    CloseWatcher watcher;
    form->installEventFilter(&watcher);
    driver::Click(*form, "ExitToolButton");
    EXPECT_TRUE(watcher.asked);
    form->removeEventFilter(&watcher);
}

TEST_F(NavigationTest, ShortcutHintsStopTheClockUntilTheMouseLeavesThem)
{
    auto form = MakeForm();
    TMainFormCore &f = *form;
    // This is the expected clock text at the next tick once the clock is back on, with spaced
    // dashes between the date parts and spaced colons between the time parts.
    const std::string clock = "2024 - 03 - 15\n10 : 30 : 00";
    const struct {
        const char *name;
        QToolButton *button;
        std::string hint;
    } cases[] = {
        {"entry", driver::Find<QToolButton>(f, "ShortcutToolButton1"), LoadStr(2108)},
        {"import", driver::Find<QToolButton>(f, "ShortcutToolButton2"),
         "從檔案匯入資料，轉成託運單資料。"},
        {"reports", driver::Find<QToolButton>(f, "ShortcutToolButton3"), LoadStr(2110)},
    };
    // For each shortcut, hovering shows its hint and turns IsClockOn off, so a tick leaves the
    // hint in place; hovering the page's free area then turns the clock back on and the next tick
    // writes the time.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        MoveMouseOver(c.button);
        EXPECT_EQ(Text(driver::Find<QLabel>(f, "HintLabel")), c.hint);
        EXPECT_FALSE(f.Session().Modes().IsClockOn);
        f.Shell().ClockTimerTick(nullptr);
        EXPECT_EQ(Text(driver::Find<QLabel>(f, "HintLabel")), c.hint);
        // The free area of the page brings the clock back at the next tick.
        MoveMouseOver(driver::Find<QWidget>(f, "MainTabSheet"));
        EXPECT_TRUE(f.Session().Modes().IsClockOn);
        f.Shell().ClockTimerTick(nullptr);
        EXPECT_EQ(Text(driver::Find<QLabel>(f, "HintLabel")), clock);
    }

    // Moving from a shortcut onto the hint label itself also counts as leaving the shortcuts and
    // turns the clock back on.
    MoveMouseOver(driver::Find<QToolButton>(f, "ShortcutToolButton2"));
    MoveMouseOver(driver::Find<QLabel>(f, "HintLabel"));
    EXPECT_TRUE(f.Session().Modes().IsClockOn);

    // The fourth shortcut has no hint, and its moves never reach the page.
    MoveMouseOver(driver::Find<QToolButton>(f, "ShortcutToolButton1"));
    // The first shortcut sets its hint and stops the clock; moving onto the fourth must change
    // neither, because that button neither sets a hint nor passes its moves to the page.
    MoveMouseOver(driver::Find<QToolButton>(f, "ShortcutToolButton4"));
    EXPECT_EQ(Text(driver::Find<QLabel>(f, "HintLabel")), LoadStr(2108));
    EXPECT_FALSE(f.Session().Modes().IsClockOn);
}

TEST_F(NavigationTest, HomePageStartsWithItsInvitation)
{
    auto form = MakeForm();
    EXPECT_EQ(Text(driver::Find<QLabel>(*form, "HintLabel")), "將滑鼠移到圖示上面可以看到說明");
}

TEST_F(NavigationTest, HomePageHalvesItsHeightAndCentresTheShortcuts)
{
    auto form = MakeForm();
    TMainFormCore &f = *form;
    const struct {
        int width, height;
        int hint;
    } cases[] = {{800, 601, 300}, {1000, 400, 200}, {640, 1, 0}};
    // The sum of the four shortcut widths is what the toolbar is centred by: x = (sheet width -
    // sum) / 2.
    int buttons = 0;
    for (QToolButton *button : {driver::Find<QToolButton>(f, "ShortcutToolButton1"),
                                driver::Find<QToolButton>(f, "ShortcutToolButton2"),
                                driver::Find<QToolButton>(f, "ShortcutToolButton3"),
                                driver::Find<QToolButton>(f, "ShortcutToolButton4")})
        buttons += button->width();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.height);
        driver::Find<QWidget>(f, "MainTabSheet")->resize(c.width, c.height);
        f.Shell().MainTabSheetResize(driver::Find<QWidget>(f, "MainTabSheet"));
        EXPECT_EQ(driver::Find<QLabel>(f, "HintLabel")->height(), c.hint);
        EXPECT_EQ(driver::Find<QToolBar>(f, "ShortcutToolBar")->y(), c.hint);
        EXPECT_EQ(driver::Find<QToolBar>(f, "ShortcutToolBar")->x(), (c.width - buttons) / 2);
    }
}

TEST_F(NavigationTest, SheetEvents)
{
    auto form = MakeForm();
    TMainFormCore &f = *form;
    // SystemTabSheet is made current first, so the check below proves that showing the settings
    // sheet moves back to the account sheet.
    driver::Find<QTabWidget>(f, "PageControl2")
        ->setCurrentWidget(driver::Find<QWidget>(f, "SystemTabSheet"));
    f.Shell().SettingTabSheetShow(driver::Find<QWidget>(f, "SettingTabSheet"));
    EXPECT_EQ(driver::Find<QTabWidget>(f, "PageControl2")->currentWidget(),
              driver::Find<QWidget>(f, "AccountTabSheet"));
    EXPECT_EQ(driver::Find<QTabWidget>(f, "PageControl2")->tabText(0).toStdString(), "契客代號");

    // Both sheet controls of the settings page empty the status text.
    for (QTabWidget *pages : {driver::Find<QTabWidget>(f, "PageControl2"),
                              driver::Find<QTabWidget>(f, "PageControl3")}) {
        SCOPED_TRACE(pages->objectName().toStdString());
        ASSERT_GT(pages->count(), 1);
        driver::Find<QLabel>(f, "StatusTextPanel")->setText("舊的狀態");
        // Stepping to the next index, wrapping to 0 after the last, always changes the page
        // because the count is above one; the change is what must clear the status text.
        pages->setCurrentIndex((pages->currentIndex() + 1) % pages->count());
        EXPECT_TRUE(driver::Text(f, "StatusTextPanel").isEmpty());
    }

    // Two files of different extensions are put in the source folder, and the info line must count
    // both.
    f.Session().Configuration().DirectorySection->WriteString("SourceFolder", Folder() + "orders");
    apptest::WriteText(PathOf("orders/a.xlsx"), "x");
    apptest::WriteText(PathOf("orders/b.csv"), "x");
    f.Shell().MainTabSheetShow(driver::Find<QWidget>(f, "MainTabSheet"));
    EXPECT_EQ(Text(driver::Find<QLabel>(f, "InfoLabel")), "您有 2 個檔案可以匯入。");
}

// Hiding the begin picker's calendar stands for closing its popup; in both cases the end date
// becomes the begin date, even when begin was earlier, and the end picker's minimum rises to it.
TEST_F(NavigationTest, ClosingTheBeginDateMovesTheEndDate)
{
    auto form = MakeForm();
    TMainFormCore &f = *form;
    const struct {
        const char *name;
        QDate begin, end;
    } cases[] = {
        {"begin after end", QDate(2024, 3, 20), QDate(2024, 3, 15)},
        {"begin before end", QDate(2024, 3, 1), QDate(2024, 3, 15)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The minimum is reset on each pass because the previous pass raised it to that pass's
        // begin date; otherwise, with a minimum of 2024-03-20, setting 2024-03-15 would be
        // clamped.
        driver::Find<QDateTimeEdit>(f, "ReportDatePicker2")->setMinimumDate(QDate(2000, 1, 1));
        driver::Find<QDateTimeEdit>(f, "ReportDatePicker2")->setDate(c.end);
        driver::Find<QDateTimeEdit>(f, "ReportDatePicker1")->setDate(c.begin);
        QHideEvent closed;
        QCoreApplication::sendEvent(
            driver::Find<QDateTimeEdit>(f, "ReportDatePicker1")->calendarWidget(), &closed);
        EXPECT_EQ(driver::Find<QDateTimeEdit>(f, "ReportDatePicker2")->date(), c.begin);
        EXPECT_EQ(driver::Find<QDateTimeEdit>(f, "ReportDatePicker2")->minimumDate(), c.begin);
        // An earlier end date can no longer be chosen.
        driver::Find<QDateTimeEdit>(f, "ReportDatePicker2")->setDate(c.begin.addDays(-1));
        // setDate below the minimum is clamped by the widget, so the date stays at the begin date.
        EXPECT_EQ(driver::Find<QDateTimeEdit>(f, "ReportDatePicker2")->date(), c.begin);
    }
}

TEST_F(NavigationTest, SystemSheetListsEachLineOnceEveryTimeItShows)
{
    auto form = MakeForm();
    TMainFormCore &f = *form;
    std::vector<std::string> expected;
    // The expected rows come from the same four line builders in this order, so the test follows
    // whatever lines the machine reports.
    for (auto add : {static_cast<void (*)(std::vector<std::string> &)>(&AddMemoryStatusLines),
                     static_cast<void (*)(std::vector<std::string> &)>(&AddUserLines),
                     static_cast<void (*)(std::vector<std::string> &)>(&AddOsVersionLines),
                     static_cast<void (*)(std::vector<std::string> &)>(&AddMacAddressLines)}) {
        std::vector<std::string> lines;
        add(lines);
        expected.insert(expected.end(), lines.begin(), lines.end());
    }
    // The sheet is shown twice; an equal row count on the second show proves the rows are replaced
    // rather than appended.
    for (int shown = 1; shown <= 2; ++shown) {
        SCOPED_TRACE(shown);
        f.Shell().SystemTabSheetShow(driver::Find<QWidget>(f, "SystemTabSheet"));
        ASSERT_EQ(driver::Find<QTableWidget>(f, "InfoValueListEditor")->rowCount(),
                  static_cast<int>(expected.size()));
        for (int row = 0; row < driver::Find<QTableWidget>(f, "InfoValueListEditor")->rowCount();
             ++row) {
            // Each builder line has the form item=value, and column 0 must hold the part before
            // the first '='; for a line with no '=', find returns npos and substr keeps the whole
            // line.
            const std::string &line = expected[row];
            EXPECT_EQ(driver::Find<QTableWidget>(f, "InfoValueListEditor")
                          ->item(row, 0)
                          ->text()
                          .toStdString(),
                      line.substr(0, line.find('=')));
        }
    }
    // rfind with start position 0 can only match at the front, so a result of 0 means the first
    // item begins with that text.
    EXPECT_EQ(driver::Find<QTableWidget>(f, "InfoValueListEditor")
                  ->item(0, 0)
                  ->text()
                  .toStdString()
                  .rfind("電腦名稱", 0),
              0u);
    EXPECT_EQ(driver::Find<QTableWidget>(f, "InfoValueListEditor")
                  ->horizontalHeaderItem(0)
                  ->text()
                  .toStdString(),
              "項目");
    EXPECT_EQ(driver::Find<QTableWidget>(f, "InfoValueListEditor")
                  ->horizontalHeaderItem(1)
                  ->text()
                  .toStdString(),
              "內容");
    EXPECT_EQ(driver::Find<QTableWidget>(f, "InfoValueListEditor")->columnWidth(0), 150);
    EXPECT_EQ(Text(driver::Find<QLabel>(f, "VersionLabel")), "版本 : " + GetExeVersion());
    // Pins the executable version that the label above must show.
    EXPECT_EQ(GetExeVersion(), "2.1.0");
}

TEST_F(NavigationTest, SystemSheetGridKeepsItsMarginsInsideTheGroupBox)
{
    auto form = MakeForm();
    TMainFormCore &f = *form;
    driver::Find<QGroupBox>(f, "InfoGroupBox")->resize(760, 420);
    f.Shell().SystemTabSheetResize(driver::Find<QWidget>(f, "SystemTabSheet"));
    const QRect client = driver::Find<QGroupBox>(f, "InfoGroupBox")->contentsRect();
    // The grid is inset 24 from the left and 36 from the top of the box's contents, and is 50
    // narrower and 50 shorter than them.
    EXPECT_EQ(driver::Find<QTableWidget>(f, "InfoValueListEditor")->geometry(),
              QRect(24, 36, client.width() - 50, client.height() - 50));
}

TEST_F(NavigationTest, GaugeCoversTheTextPanel)
{
    auto form = MakeForm();
    TMainFormCore &f = *form;
    f.resize(900, 600);
    f.show();
    // The window is shown and its events processed so the status bar lays out its panels before
    // their geometry is read.
    QCoreApplication::processEvents();
    const QRect panel0 = driver::Find<TSpinnerPanel>(f, "StatusSpinnerPanel")->geometry();
    // The gauge starts at the right edge of panel 0, on the same top, spans the rest of the status
    // bar's contents width, and is 4 pixels shorter than the panel.
    EXPECT_EQ(
        driver::Find<QProgressBar>(f, "ProgressGauge")->geometry(),
        QRect(panel0.width() + panel0.left(), panel0.top(),
              driver::Find<QStatusBar>(f, "StatusBar")->contentsRect().width() - panel0.width(),
              panel0.height() - 4));
    f.hide();
}

TEST_F(NavigationTest, SpinnerIsDrawnOnlyWhileUploadsMayRun)
{
    const struct {
        const char *name;
        std::vector<std::string> options;
        bool drawn;
    } cases[] = {{"automatic upload", {}, true}, {"started with -t", {"-t"}, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto form = MakeMainForm(c.options);
        QImage image(40, 40, QImage::Format_ARGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            form->Shell().StatusBarDrawPanel(driver::Find<QStatusBar>(*form, "StatusBar"), 0,
                                     QRect(0, 0, 40, 40), painter);
        }
        // Any pixel that is no longer white counts as drawn; the loops stop at the first one.
        bool drawn = false;
        for (int y = 0; y < image.height() && !drawn; ++y)
            for (int x = 0; x < image.width() && !drawn; ++x)
                drawn = image.pixel(x, y) != QColor(Qt::white).rgb();
        EXPECT_EQ(drawn, c.drawn);
    }
}

// ---- Keys ------------------------------------------------------------------------------------

TEST_F(NavigationTest, WindowKeysWithTheirShiftStates)
{
    const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    const struct {
        const char *name;
        Qt::Key key;
        Qt::KeyboardModifiers shift;
        bool scanning;
        // An empty caption means the key must show no box at all.
        const char *caption;  // of the box shown; empty: none
        bool scanningAfter;
    } cases[] = {
        {"help", Qt::Key_H, ctrlShift, false, "Parameters", false},
        {"help with alt held too", Qt::Key_H, ctrlShift | Qt::AltModifier, false, "Parameters", false},
        {"ctrl+h only", Qt::Key_H, Qt::ControlModifier, false, "", false},
        {"shift+h only", Qt::Key_H, Qt::ShiftModifier, false, "", false},
        {"maker", Qt::Key_D, ctrlShift, false, "Development", false},
        {"ctrl+d only", Qt::Key_D, Qt::ControlModifier, false, "", false},
        {"escape outside scan mode", Qt::Key_Escape, Qt::NoModifier, false, "", false},
        {"space outside scan mode", Qt::Key_Space, Qt::NoModifier, false, "", false},
        {"escape ends scan mode", Qt::Key_Escape, Qt::NoModifier, true, "", false},
        {"space ends scan mode", Qt::Key_Space, Qt::NoModifier, true, "", false},
        {"other key keeps scan mode", Qt::Key_A, Qt::NoModifier, true, "", true},
    };
    // A new form is built for each case, so the scan mode, toolbar and label set up below start
    // from the same state every time.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto form = MakeForm();
        TMainFormCore &f = *form;
        driver::Check(f, "BarcodeCheckBox", c.scanning);
        // The box is ticked and the mode set together, the way a user tick leaves them, before the
        // key is sent.
        f.Session().SetMode(&TBusyState::IsScanMode, c.scanning);
        // The tick has put the gateway in use for the scan mode.
        ASSERT_EQ(f.Session().Work().GatewayIdle(), !c.scanning);
        driver::Find<QToolBar>(f, "BarcodeToolBar")->setVisible(true);
        driver::Find<QLabel>(f, "WaybillLabel")->setText("共 3 筆資料");
        Messages.clear();

        QTest::keyClick(form.get(), c.key, c.shift);

        // Ctrl+Shift is required but extra modifiers are tolerated: Alt added still opens the box,
        // while Ctrl or Shift alone do not.
        if (*c.caption) {
            ASSERT_EQ(Messages.size(), 1u);
            EXPECT_EQ(Messages[0].caption, c.caption);
            EXPECT_EQ(Messages[0].icon, platform::MsgIcon::Information);
            EXPECT_EQ(Messages[0].parent, form.get());
            EXPECT_TRUE(Messages[0].topmost);
            // The Parameters box shows string 2001 and the Development box shows string 2000.
            EXPECT_EQ(Messages[0].text,
                      LoadStr(std::string(c.caption) == "Parameters" ? 2001 : 2000));
        } else {
            EXPECT_TRUE(Messages.empty());
        }
        // Escape and Space end scan mode only when it is on: the box is unticked, the barcode
        // toolbar hidden, the record count label emptied and the gateway freed. Any other key
        // leaves all of these as they were.
        const bool ended = c.scanning && !c.scanningAfter;
        EXPECT_EQ(driver::Find<QCheckBox>(f, "BarcodeCheckBox")->isChecked(), c.scanningAfter);
        EXPECT_EQ(f.Session().Modes().IsScanMode, c.scanningAfter);
        EXPECT_EQ(driver::Find<QToolBar>(f, "BarcodeToolBar")->isHidden(), ended);
        EXPECT_EQ(driver::Text(f, "WaybillLabel").isEmpty(), ended);
        EXPECT_EQ(f.Session().Work().GatewayIdle(), !c.scanning || ended);
        // The list view must have its updates turned back on whichever path the key took.
        EXPECT_TRUE(driver::Find<QTreeView>(f, "WaybillListView")->updatesEnabled());
    }
    // Pins the text of resource 2001, the parameter list shown by the help key.
    EXPECT_EQ(LoadStr(2001), "命令列參數:\n-a : 帳號代理模式。\n-v : 啟動時不檢查版本。\n"
                             "-i file.ini : 指定系統組態檔案。\n-d database.sqlite : 指定資料庫檔案。\n");
}

TEST_F(NavigationTest, EnterInScanModeEmptiesTheBarcodeEdit)
{
    const struct {
        const char *name;
        bool scanning, printing;
        const char *left;
    } cases[] = {
        {"scan mode", true, false, ""},
        {"scan print still running", true, true, ""},
        {"outside scan mode", false, false, "1234567893"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case builds its own tab kit, so the scan tick and the busy hold belong to that case
        // alone.
        WaybillTabKit tab({Folder() + kBaseName, "-t"});
        ASSERT_TRUE(tab.Construct());
        driver::Check(tab.Window(), "BarcodeCheckBox", c.scanning);
        // c.printing decides whether ScanPrinting is held; the hold lasts to the end of the
        // iteration, across the Return key.
        const TBusyHold printing = HoldIf(tab.Parts().Work(), TBusy::ScanPrinting, c.printing);
        driver::Type(tab.Window(), "BarcodeEdit", "1234567893");
        QTest::keyClick(&tab.Window(), Qt::Key_Return);
        // In scan mode Return empties the typed barcode even while a scan print is still running;
        // outside scan mode the text stays.
        EXPECT_EQ(driver::Text(tab.Window(), "BarcodeEdit").toStdString(), c.left);
    }
}

TEST_F(NavigationTest, AKeyThatTravelsUpFromAControlIsHandledOnce)
{
    auto form = MakeForm();
    form->show();
    // The window is shown and made active so the key click reaches the focused edit and can travel
    // up to the window.
    QApplication::setActiveWindow(form.get());
    driver::Find<QTabWidget>(*form, "PageControl1")
        ->setCurrentWidget(driver::Find<QWidget>(*form, "SettingTabSheet"));
    driver::Find<QTabWidget>(*form, "PageControl2")
        ->setCurrentWidget(driver::Find<QWidget>(*form, "DefaultTabSheet"));
    driver::Find<QLineEdit>(*form, "SenderNameEdit")->setFocus();
    QCoreApplication::processEvents();
    Messages.clear();
    QTest::keyClick(driver::Find<QLineEdit>(*form, "SenderNameEdit"), Qt::Key_H,
                    Qt::ControlModifier | Qt::ShiftModifier);
    // The key reaches the edit first and then travels up to the window; one box, not two, proves
    // it is handled only once.
    EXPECT_EQ(Messages.size(), 1u);
    form->hide();
}
