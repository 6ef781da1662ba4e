// The 100 ms clock, driven tick by tick.
#include "app/MainFrm.h"
#include "test_show_fixture.h"

#include "app/SpinnerPanel.h"
#include "foundation/MyTimer.h"
#include "foundation/TimerThread.h"
#include "WindowDriver.h"

#include <QLabel>

namespace {

void Tick(TMainFormCore &form, int times)
{
    for (int i = 0; i < times; ++i)
        form.Shell().ClockTimerTick(&form);
}

} // namespace

class ClockTest : public GatewayWindowFixture {
protected:
    // The window's own timer is stopped: the test gives every tick, and the
    // construction's requests are forgotten.
    std::unique_ptr<TMainFormCore> MakeClockForm(std::vector<std::string> options = {})
    {
        auto form = MakeRecordedForm(std::move(options));
        form->Clock()->Stop();
        EXPECT_TRUE(Sim->reset());
        return form;
    }
};

TEST_F(ClockTest, ClockTextOnNineTicksOfTenAndNotWhileAHintIsShown)
{
    auto form = MakeClockForm();
    form->BusyState().IsClockOn = true;
    Tick(*form, 9);
    EXPECT_EQ(driver::Text(*form, "HintLabel").toStdString(), "2024 - 03 - 15\n10 : 30 : 00");

    driver::Find<QLabel>(*form, "HintLabel")->setText("hint");
    Tick(*form, 1);  // the tenth
    EXPECT_EQ(driver::Text(*form, "HintLabel").toStdString(), "hint");
    form->BusyState().IsClockOn = false;
    Tick(*form, 5);
    EXPECT_EQ(driver::Text(*form, "HintLabel").toStdString(), "hint");
    form->BusyState().IsClockOn = true;
    Tick(*form, 1);
    EXPECT_EQ(driver::Text(*form, "HintLabel").toStdString(), "2024 - 03 - 15\n10 : 30 : 00");
}

TEST_F(ClockTest, CountsWaitingOrderFilesEverySixtySeconds)
{
    const std::string source = Folder() + "orders";
    SetMainIni("directory", "SourceFolder", source);
    WriteFile("orders/a.xlsx", "x");
    WriteFile("orders/b.csv", "x");
    WriteFile("orders/old/c.xls", "x");
    auto form = MakeClockForm({"-t"});
    driver::Find<QLabel>(*form, "InfoLabel")->setText("");

    Tick(*form, 599);
    EXPECT_EQ(driver::Text(*form, "InfoLabel").toStdString(), "");
    Tick(*form, 1);
    EXPECT_EQ(driver::Text(*form, "InfoLabel").toStdString(), "您有 3 個檔案可以匯入。");

    WriteFile("orders/d.xlsx", "x");
    Tick(*form, 599);
    EXPECT_EQ(driver::Text(*form, "InfoLabel").toStdString(), "您有 3 個檔案可以匯入。");
    Tick(*form, 1);
    EXPECT_EQ(driver::Text(*form, "InfoLabel").toStdString(), "您有 4 個檔案可以匯入。");
}

// The thirty-second gate of the upload thread, from the flags as they stand.
TEST_F(ClockTest, UploadGateFollowsBusyFlagsAndTheGatewayFlags)
{
    const struct {
        const char *name;
        bool importing, offline, vesk;
        bool suspendedAfter;
    } cases[] = {
        {"online and accepting", false, false, true, false},
        {"importing", true, false, true, true},
        {"offline mode", false, true, true, true},
        {"uploads refused", false, false, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto form = MakeClockForm();
        ASSERT_TRUE(form->UploadWorker() && form->UploadWorker()->Suspended());
        // Not idle: the gateway is not asked, the flags decide.
        form->BusyState().IsGatewayIdle = false;
        form->BusyState().IsImporting = c.importing;
        form->BusyState().IsOfflineMode = c.offline;
        form->BusyState().IsVeskEnabled = c.vesk;
        Tick(*form, 299);
        EXPECT_TRUE(form->UploadWorker()->Suspended());
        Tick(*form, 1);
        EXPECT_EQ(form->UploadWorker()->Suspended(), c.suspendedAfter);
    }
    EXPECT_TRUE(Sim->requests("internetonline").empty());
}

TEST_F(ClockTest, UploadGateAsksTheGatewayOnlyWhenIdleAndFree)
{
    const struct {
        bool idle, busy;
        std::size_t asks;
    } cases[] = {{true, false, 1}, {false, false, 0}, {true, true, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "idle " << c.idle << " busy " << c.busy);
        auto form = MakeClockForm();
        form->BusyState().IsGatewayIdle = c.idle;
        form->BusyState().IsReporting = c.busy;
        Tick(*form, 300);
        EXPECT_EQ(Sim->requests("internetonline").size(), c.asks);
        EXPECT_EQ(Sim->requests("veskonline").size(), c.asks);
    }
}

TEST_F(ClockTest, SuspendsARunningThreadOnceAndResumesItWhenFree)
{
    auto form = MakeClockForm();
    form->BusyState().IsGatewayIdle = false;
    form->BusyState().IsOfflineMode = false;
    form->BusyState().IsVeskEnabled = true;
    form->UploadWorker()->Resume();
    form->BusyState().IsImporting = true;
    Tick(*form, 300);
    EXPECT_TRUE(form->UploadWorker()->Suspended());
    // A second busy mark adds no second suspension.
    Tick(*form, 300);
    form->BusyState().IsImporting = false;
    Tick(*form, 300);
    EXPECT_FALSE(form->UploadWorker()->Suspended()) << "one resume undoes the clock's suspension";

    form->BusyState().IsOfflineMode = true;
    Tick(*form, 300);
    EXPECT_TRUE(form->UploadWorker()->Suspended());
    form->BusyState().IsOfflineMode = false;
    Tick(*form, 300);
    EXPECT_FALSE(form->UploadWorker()->Suspended());
}

TEST_F(ClockTest, NoAutoUploadStopsTheThreadAndNeverAsksTheGateway)
{
    auto form = MakeClockForm({"-t"});
    form->UploadWorker()->Resume();
    driver::Find<QLabel>(*form, "StatusTextPanel")->setText("");
    Tick(*form, 1);
    EXPECT_EQ(driver::Text(*form, "StatusTextPanel").toStdString(), "已停止上傳託運單。");
    Tick(*form, 299);
    EXPECT_TRUE(form->UploadWorker()->Suspended());
    form->BusyState().IsVisaEnabled = false;
    Tick(*form, 36000 - 300);
    EXPECT_TRUE(Sim->requests().empty());
}

TEST_F(ClockTest, SpinnerTurnsWhileTheThreadRuns)
{
    auto form = MakeClockForm();
    form->UploadWorker()->Resume();
    driver::Find<QLabel>(*form, "StatusTextPanel")->setText("");
    const int frames = form->SpinnerImages().Count();
    ASSERT_GT(frames, 1);
    form->SpinnerImages().Tag = frames - 2;
    Tick(*form, 1);
    EXPECT_EQ(form->SpinnerImages().Tag, frames - 1);
    Tick(*form, 1);
    EXPECT_EQ(form->SpinnerImages().Tag, 0);
    EXPECT_EQ(driver::Text(*form, "StatusTextPanel").toStdString(), "");
}

// The hourly ask for a payment permission that is still off.
TEST_F(ClockTest, HourlyAsksOnlyForMissingPermissions)
{
    const struct {
        bool visa, pay, busy;
        std::size_t visaAsks, payAsks;
    } cases[] = {
        {false, true, false, 1, 0},
        {true, false, false, 0, 1},
        {true, true, false, 0, 0},
        {false, false, true, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.visa << c.pay << c.busy);
        auto form = MakeClockForm();
        // The half-minute gates in between ask nothing.
        form->BusyState().IsGatewayIdle = false;
        Tick(*form, 35999);
        form->BusyState().IsGatewayIdle = true;
        form->BusyState().IsVisaEnabled = c.visa;
        form->BusyState().IsPayEnabled = c.pay;
        form->BusyState().IsPrinting = c.busy;
        Tick(*form, 1);
        EXPECT_EQ(Sim->requests("query_customers_server").size(), c.visaAsks);
        EXPECT_EQ(Sim->requests("query_customers_ispay_server").size(), c.payAsks);
    }
}
