// The window as a whole: page switching, hints, sheet events, placements,
// the window's keys and the system sheet.
#include "AppFolderFixture.h"

#include "app/SpinnerPanel.h"
#include "app/StringResources.h"
#include "foundation/Iniconfig.h"
#include "foundation/SystemInfo.h"
#include "foundation/utils.h"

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

class NavigationTest : public AppFolderFixture {
protected:
    std::unique_ptr<TMainForm> MakeForm() { return MakeMainForm({"-t"}); }
    static std::string Text(const QLabel *label) { return label->text().toStdString(); }
};

TEST_F(NavigationTest, MenuAndShortcutButtonsSwitchPages)
{
    auto form = MakeForm();
    TMainForm &f = *form;
    const struct {
        const char *name;
        QToolButton *button;
        QWidget *page;
    } cases[] = {
        {"waybills", f.WaybillToolButton, f.WaybillTabSheet},
        {"reports", f.ReportToolButton, f.ReportTabSheet},
        {"settings", f.SettingToolButton, f.SettingTabSheet},
        {"home", f.HomeToolButton, f.MainTabSheet},
        {"report shortcut", f.ShortcutToolButton3, f.ReportTabSheet},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.button->click();
        EXPECT_EQ(f.PageControl1->currentWidget(), c.page);
    }
    EXPECT_EQ(f.ExitToolButton->toolTip().toStdString(), "結束程式");
    EXPECT_TRUE(f.PageControl1->tabBar()->isHidden());
}

TEST_F(NavigationTest, ExitButtonAsksTheWindowToClose)
{
    auto form = MakeForm();
    CloseWatcher watcher;
    form->installEventFilter(&watcher);
    form->ExitToolButton->click();
    EXPECT_TRUE(watcher.asked);
    form->removeEventFilter(&watcher);
}

TEST_F(NavigationTest, ShortcutHintsStopTheClockUntilTheMouseLeavesThem)
{
    auto form = MakeForm();
    TMainForm &f = *form;
    const std::string clock = "2024 - 03 - 15\n10 : 30 : 00";
    const struct {
        const char *name;
        QToolButton *button;
        std::string hint;
    } cases[] = {
        {"entry", f.ShortcutToolButton1, LoadStr(2108)},
        {"import", f.ShortcutToolButton2, "從檔案匯入資料，轉成託運單資料。"},
        {"reports", f.ShortcutToolButton3, LoadStr(2110)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        MoveMouseOver(c.button);
        EXPECT_EQ(Text(f.HintLabel), c.hint);
        EXPECT_FALSE(f.IsClockOn);
        f.ClockTimerTick(nullptr);
        EXPECT_EQ(Text(f.HintLabel), c.hint);
        // The free area of the page brings the clock back at the next tick.
        MoveMouseOver(f.MainTabSheet);
        EXPECT_TRUE(f.IsClockOn);
        f.ClockTimerTick(nullptr);
        EXPECT_EQ(Text(f.HintLabel), clock);
    }

    MoveMouseOver(f.ShortcutToolButton2);
    MoveMouseOver(f.HintLabel);
    EXPECT_TRUE(f.IsClockOn);

    // The fourth shortcut has no hint, and its moves never reach the page.
    MoveMouseOver(f.ShortcutToolButton1);
    MoveMouseOver(f.ShortcutToolButton4);
    EXPECT_EQ(Text(f.HintLabel), LoadStr(2108));
    EXPECT_FALSE(f.IsClockOn);
}

TEST_F(NavigationTest, HomePageStartsWithItsInvitation)
{
    auto form = MakeForm();
    EXPECT_EQ(Text(form->HintLabel), "將滑鼠移到圖示上面可以看到說明");
}

TEST_F(NavigationTest, HomePageHalvesItsHeightAndCentresTheShortcuts)
{
    auto form = MakeForm();
    TMainForm &f = *form;
    const struct {
        int width, height;
        int hint;
    } cases[] = {{800, 601, 300}, {1000, 400, 200}, {640, 1, 0}};
    int buttons = 0;
    for (QToolButton *button :
         {f.ShortcutToolButton1, f.ShortcutToolButton2, f.ShortcutToolButton3, f.ShortcutToolButton4})
        buttons += button->width();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.height);
        f.MainTabSheet->resize(c.width, c.height);
        f.MainTabSheetResize(f.MainTabSheet);
        EXPECT_EQ(f.HintLabel->height(), c.hint);
        EXPECT_EQ(f.ShortcutToolBar->y(), c.hint);
        EXPECT_EQ(f.ShortcutToolBar->x(), (c.width - buttons) / 2);
    }
}

TEST_F(NavigationTest, SheetEvents)
{
    auto form = MakeForm();
    TMainForm &f = *form;
    f.PageControl2->setCurrentWidget(f.SystemTabSheet);
    f.SettingTabSheetShow(f.SettingTabSheet);
    EXPECT_EQ(f.PageControl2->currentWidget(), f.AccountTabSheet);
    EXPECT_EQ(f.PageControl2->tabText(0).toStdString(), "契客代號");

    // Both sheet controls of the settings page empty the status text.
    for (QTabWidget *pages : {f.PageControl2, f.PageControl3}) {
        SCOPED_TRACE(pages->objectName().toStdString());
        ASSERT_GT(pages->count(), 1);
        f.StatusTextPanel->setText("舊的狀態");
        pages->setCurrentIndex((pages->currentIndex() + 1) % pages->count());
        EXPECT_TRUE(f.StatusTextPanel->text().isEmpty());
    }

    f.DirectorySection->WriteString("SourceFolder", Folder() + "orders");
    apptest::WriteText(PathOf("orders/a.xlsx"), "x");
    apptest::WriteText(PathOf("orders/b.csv"), "x");
    f.MainTabSheetShow(f.MainTabSheet);
    EXPECT_EQ(Text(f.InfoLabel), "您有 2 個檔案可以匯入。");
}

TEST_F(NavigationTest, ClosingTheBeginDateMovesTheEndDate)
{
    auto form = MakeForm();
    TMainForm &f = *form;
    const struct {
        const char *name;
        QDate begin, end;
    } cases[] = {
        {"begin after end", QDate(2024, 3, 20), QDate(2024, 3, 15)},
        {"begin before end", QDate(2024, 3, 1), QDate(2024, 3, 15)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        f.ReportDatePicker2->setMinimumDate(QDate(2000, 1, 1));
        f.ReportDatePicker2->setDate(c.end);
        f.ReportDatePicker1->setDate(c.begin);
        QHideEvent closed;
        QCoreApplication::sendEvent(f.ReportDatePicker1->calendarWidget(), &closed);
        EXPECT_EQ(f.ReportDatePicker2->date(), c.begin);
        EXPECT_EQ(f.ReportDatePicker2->minimumDate(), c.begin);
        // An earlier end date can no longer be chosen.
        f.ReportDatePicker2->setDate(c.begin.addDays(-1));
        EXPECT_EQ(f.ReportDatePicker2->date(), c.begin);
    }
}

TEST_F(NavigationTest, SystemSheetListsEachLineOnceEveryTimeItShows)
{
    auto form = MakeForm();
    TMainForm &f = *form;
    std::vector<std::string> expected;
    for (auto add : {static_cast<void (*)(std::vector<std::string> &)>(&AddMemoryStatusLines),
                     static_cast<void (*)(std::vector<std::string> &)>(&AddUserLines),
                     static_cast<void (*)(std::vector<std::string> &)>(&AddOsVersionLines),
                     static_cast<void (*)(std::vector<std::string> &)>(&AddMacAddressLines)}) {
        std::vector<std::string> lines;
        add(lines);
        expected.insert(expected.end(), lines.begin(), lines.end());
    }
    for (int shown = 1; shown <= 2; ++shown) {
        SCOPED_TRACE(shown);
        f.SystemTabSheetShow(f.SystemTabSheet);
        ASSERT_EQ(f.InfoValueListEditor->rowCount(), static_cast<int>(expected.size()));
        for (int row = 0; row < f.InfoValueListEditor->rowCount(); ++row) {
            const std::string &line = expected[row];
            EXPECT_EQ(f.InfoValueListEditor->item(row, 0)->text().toStdString(),
                      line.substr(0, line.find('=')));
        }
    }
    EXPECT_EQ(f.InfoValueListEditor->item(0, 0)->text().toStdString().rfind("電腦名稱", 0), 0u);
    EXPECT_EQ(f.InfoValueListEditor->horizontalHeaderItem(0)->text().toStdString(), "項目");
    EXPECT_EQ(f.InfoValueListEditor->horizontalHeaderItem(1)->text().toStdString(), "內容");
    EXPECT_EQ(f.InfoValueListEditor->columnWidth(0), 150);
    EXPECT_EQ(Text(f.VersionLabel), "版本 : " + GetExeVersion());
    EXPECT_EQ(GetExeVersion(), "2.1.0");
}

TEST_F(NavigationTest, SystemSheetGridKeepsItsMarginsInsideTheGroupBox)
{
    auto form = MakeForm();
    TMainForm &f = *form;
    f.InfoGroupBox->resize(760, 420);
    f.SystemTabSheetResize(f.SystemTabSheet);
    const QRect client = f.InfoGroupBox->contentsRect();
    EXPECT_EQ(f.InfoValueListEditor->geometry(),
              QRect(24, 36, client.width() - 50, client.height() - 50));
}

TEST_F(NavigationTest, GaugeCoversTheTextPanel)
{
    auto form = MakeForm();
    TMainForm &f = *form;
    f.resize(900, 600);
    f.show();
    QCoreApplication::processEvents();
    const QRect panel0 = f.StatusSpinnerPanel->geometry();
    EXPECT_EQ(f.ProgressGauge->geometry(),
              QRect(panel0.width() + panel0.left(), panel0.top(),
                    f.StatusBar->contentsRect().width() - panel0.width(), panel0.height() - 4));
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
            form->StatusBarDrawPanel(form->StatusBar, 0, QRect(0, 0, 40, 40), painter);
        }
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
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto form = MakeForm();
        TMainForm &f = *form;
        f.BarcodeCheckBox->setChecked(c.scanning);
        f.IsScanMode = c.scanning;
        f.IsGatewayIdle = !c.scanning;
        f.BarcodeToolBar->setVisible(true);
        f.WaybillLabel->setText("共 3 筆資料");
        Messages.clear();

        QTest::keyClick(form.get(), c.key, c.shift);

        if (*c.caption) {
            ASSERT_EQ(Messages.size(), 1u);
            EXPECT_EQ(Messages[0].caption, c.caption);
            EXPECT_EQ(Messages[0].icon, platform::MsgIcon::Information);
            EXPECT_EQ(Messages[0].parent, form.get());
            EXPECT_TRUE(Messages[0].topmost);
            EXPECT_EQ(Messages[0].text,
                      LoadStr(std::string(c.caption) == "Parameters" ? 2001 : 2000));
        } else {
            EXPECT_TRUE(Messages.empty());
        }
        const bool ended = c.scanning && !c.scanningAfter;
        EXPECT_EQ(f.BarcodeCheckBox->isChecked(), c.scanningAfter);
        EXPECT_EQ(f.IsScanMode, c.scanningAfter);
        EXPECT_EQ(f.BarcodeToolBar->isHidden(), ended);
        EXPECT_EQ(f.WaybillLabel->text().isEmpty(), ended);
        EXPECT_EQ(f.IsGatewayIdle, !c.scanning || ended);
        EXPECT_TRUE(f.WaybillListView->updatesEnabled());
    }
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
        auto form = MakeForm();
        form->BarcodeCheckBox->setChecked(c.scanning);
        form->IsScanPrinting = c.printing;
        form->BarcodeEdit->setText("1234567893");
        QTest::keyClick(form.get(), Qt::Key_Return);
        EXPECT_EQ(form->BarcodeEdit->text().toStdString(), c.left);
    }
}

TEST_F(NavigationTest, AKeyThatTravelsUpFromAControlIsHandledOnce)
{
    auto form = MakeForm();
    form->show();
    QApplication::setActiveWindow(form.get());
    form->PageControl1->setCurrentWidget(form->SettingTabSheet);
    form->PageControl2->setCurrentWidget(form->DefaultTabSheet);
    form->SenderNameEdit->setFocus();
    QCoreApplication::processEvents();
    Messages.clear();
    QTest::keyClick(form->SenderNameEdit, Qt::Key_H, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Messages.size(), 1u);
    form->hide();
}
