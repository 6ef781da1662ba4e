// The 100 ms clock, driven tick by tick: on the window where it shows
// something, else its schedule over a busy state and an upload thread.
#include "BusyHolds.h"
#include "gui/shell/MainFrm.h"
#include "test_gateway_services_fixture.h"

#include "app/BusyState.h"
#include "app/ClockSchedule.h"
#include "gui/shell/SpinnerPanel.h"
#include "foundation/MyTimer.h"
#include "foundation/TimerThread.h"
#include "gateway/GatewayStatus.h"
#include "gateway/Kestrin_api_a.h"
#include "platform/Event.h"
#include "WindowDriver.h"

#include <QLabel>

namespace {

// Calls the shell's tick handler directly in place of the stopped window timer; at 100 ms a tick,
// 600 calls stand for sixty seconds and 36000 for an hour.
void Tick(TMainFormCore &form, int times)
{
    for (int i = 0; i < times; ++i)
        form.Shell().ClockTimerTick(&form);
}

// The clock's schedule with modes, a busy coordinator on a suspended upload thread and the
// gateway client it is given; its gateway hooks keep the gateway status
// service's answers as the gateway page does.
class ScheduledClock {
public:
    // Members are built in declaration order, so the status, busy state and coordinator that the
    // hooks and the schedule reach all exist before the schedule does.
    ScheduledClock(TKestrinApi &client, const TIniConfig &current, std::uint32_t processId)
        : m_status(client, current, MainLogger(), processId)
    {
        // The thread is held through a QPointer, which reads null once the thread object is
        // destroyed; the tests first assert that it is there and starts suspended.
        m_thread = new TTimerThread(std::make_shared<platform::Event>(), 10000, &m_owner);
        TClockSchedule::THooks hooks;
        // Each hook copies one gateway status answer into the matching busy flag, so what the
        // schedule next reads is the status service's last answer, as on the gateway page.
        hooks.RefreshOfflineMode = [this] { m_busy.IsOfflineMode = m_status.OfflineMode(); };
        hooks.RefreshVeskEnabled = [this] { m_busy.IsVeskEnabled = m_status.VeskEnabled(); };
        hooks.RefreshVisaEnabled = [this] { m_busy.IsVisaEnabled = m_status.VisaEnabled(); };
        hooks.RefreshPayEnabled = [this] { m_busy.IsPayEnabled = m_status.PayEnabled(); };
        // The coordinator is given the thread before the schedule is built on it, so the upload
        // gate has a thread to suspend or resume from the first tick on.
        m_work.AttachUpload(m_thread);
        m_schedule = std::make_unique<TClockSchedule>(m_busy, m_work, std::move(hooks));
    }

    // Ticks the schedule alone, with no window and no labels, one call per 100 ms tick.
    void Tick(int times)
    {
        for (int i = 0; i < times; ++i)
            m_schedule->Tick();
    }
    TBusyState &BusyState() { return m_busy; }
    TBusyCoordinator &Work() { return m_work; }
    QPointer<TTimerThread> &UploadWorker() { return m_thread; }

private:
    TBusyState m_busy;
    TBusyCoordinator m_work;
    QObject m_owner;
    QPointer<TTimerThread> m_thread;
    TGatewayStatus m_status;
    // Declared last, so it is destroyed first, before the busy state, coordinator and status it
    // was built on.
    std::unique_ptr<TClockSchedule> m_schedule;
};

} // namespace

class ClockTest : public GatewayServicesFixture {
protected:
    // The window's own timer is stopped: the test gives every tick, and the
    // construction's requests are forgotten.
    std::unique_ptr<TMainFormCore> MakeClockForm(std::vector<std::string> options = {})
    {
        auto form = MakeRecordedForm(std::move(options));
        // With the window's own timer stopped, only the test's Tick calls advance the clock, so
        // every tick count in the tests is exact.
        form->Session().Clock()->Stop();
        // Forgets the requests made while the window was built, so each test counts gateway
        // requests from zero.
        EXPECT_TRUE(Sim->reset());
        return form;
    }

    // The schedule alone, for what the window does not show.
    std::unique_ptr<ScheduledClock> MakeSchedule()
    {
        // The same reset for the schedule alone; each loop case builds a new schedule and so
        // starts from zero requests.
        EXPECT_TRUE(Sim->reset());
        return std::make_unique<ScheduledClock>(Services().Gateway(), *Config().CurrentSection,
                                                kProcessId);
    }
};

TEST_F(ClockTest, ClockTextOnNineTicksOfTenAndNotWhileAHintIsShown)
{
    auto form = MakeClockForm();
    // With the clock mode on, nine ticks are enough to show the fixture's fixed date and time in
    // the hint label.
    form->Session().SetMode(&TBusyState::IsClockOn, true);
    Tick(*form, 9);
    EXPECT_EQ(driver::Text(*form, "HintLabel").toStdString(), "2024 - 03 - 15\n10 : 30 : 00");

    driver::Find<QLabel>(*form, "HintLabel")->setText("hint");
    Tick(*form, 1);  // the tenth
    EXPECT_EQ(driver::Text(*form, "HintLabel").toStdString(), "hint");
    // With the mode off, five more ticks leave the hint text as it is.
    form->Session().SetMode(&TBusyState::IsClockOn, false);
    Tick(*form, 5);
    EXPECT_EQ(driver::Text(*form, "HintLabel").toStdString(), "hint");
    // The sixteenth tick in all, not a tenth one, writes the clock text over the hint again once
    // the mode is back on.
    form->Session().SetMode(&TBusyState::IsClockOn, true);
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
    // The "-t" option is given, and the source folder is set in the main ini file before the
    // window reads it.
    auto form = MakeClockForm({"-t"});
    // Blanked so that any text found later comes from the count itself.
    driver::Find<QLabel>(*form, "InfoLabel")->setText("");

    // Nothing appears before the 600th tick; at sixty seconds the count is 3, namely a.xlsx, b.csv
    // and old/c.xls, so files in a subfolder count too.
    Tick(*form, 599);
    EXPECT_EQ(driver::Text(*form, "InfoLabel").toStdString(), "");
    Tick(*form, 1);
    EXPECT_EQ(driver::Text(*form, "InfoLabel").toStdString(), "您有 3 個檔案可以匯入。");

    WriteFile("orders/d.xlsx", "x");
    // A file added after a count is not seen until the next sixtieth second, 1200 ticks in all.
    Tick(*form, 599);
    EXPECT_EQ(driver::Text(*form, "InfoLabel").toStdString(), "您有 3 個檔案可以匯入。");
    Tick(*form, 1);
    EXPECT_EQ(driver::Text(*form, "InfoLabel").toStdString(), "您有 4 個檔案可以匯入。");
}

// The thirty-second gate of the upload thread, from the flags as they stand.
TEST_F(ClockTest, UploadGateFollowsBusyFlagsAndTheGatewayFlags)
{
    // Each case sets the importing hold and the offline and vesk flags, and gives the thread's
    // expected state after the first thirty-second gate.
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
        // A fresh schedule for each case, so the thread starts suspended and no tick count carries
        // over from the previous case.
        auto clock = MakeSchedule();
        ASSERT_TRUE(clock->UploadWorker() && clock->UploadWorker()->Suspended());
        // Not idle: the gateway is not asked, the flags decide.
        const TBusyHold notIdle = clock->Work().Hold(TBusy::Gateway);
        // The importing hold is taken only when the case asks for it, and lasts until the end of
        // this loop pass.
        const TBusyHold importing = HoldIf(clock->Work(), TBusy::Importing, c.importing);
        clock->BusyState().IsOfflineMode = c.offline;
        clock->BusyState().IsVeskEnabled = c.vesk;
        // 299 ticks stay short of the gate at the 300th tick, thirty seconds in, and the thread
        // stays suspended until then.
        clock->Tick(299);
        EXPECT_TRUE(clock->UploadWorker()->Suspended());
        clock->Tick(1);
        // Only "online and accepting" resumes the thread; importing, offline mode or vesk off keep
        // it suspended.
        EXPECT_EQ(clock->UploadWorker()->Suspended(), c.suspendedAfter);
    }
    // With the gateway hold taken in every case, no case sends an internetonline request.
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
        auto clock = MakeSchedule();
        // As the start leaves it: the gateway ready.
        clock->Work().SetGatewayReady();
        const TBusyHold notIdle = HoldIf(clock->Work(), TBusy::Gateway, !c.idle);
        const TBusyHold reporting = HoldIf(clock->Work(), TBusy::Reporting, c.busy);
        // 300 ticks reach the gate exactly once, and each ask sends both an internetonline and a
        // veskonline request.
        clock->Tick(300);
        EXPECT_EQ(Sim->requests("internetonline").size(), c.asks);
        EXPECT_EQ(Sim->requests("veskonline").size(), c.asks);
    }
}

TEST_F(ClockTest, SuspendsARunningThreadOnceAndResumesItWhenFree)
{
    auto clock = MakeSchedule();
    const TBusyHold notIdle = clock->Work().Hold(TBusy::Gateway);
    clock->BusyState().IsOfflineMode = false;
    clock->BusyState().IsVeskEnabled = true;
    // The thread is resumed first, so the gate has a running thread to suspend.
    clock->UploadWorker()->Resume();
    TBusyHold importing = clock->Work().Hold(TBusy::Importing);
    clock->Tick(300);
    EXPECT_TRUE(clock->UploadWorker()->Suspended());
    // A second busy mark adds no second suspension.
    clock->Tick(300);
    // Two gates passed while importing, yet after the hold is released a single free gate leaves
    // the thread running.
    importing.Release();
    clock->Tick(300);
    EXPECT_FALSE(clock->UploadWorker()->Suspended()) << "one resume undoes the clock's suspension";

    // The offline flag alone suspends the thread at the next gate, and clearing it resumes the
    // thread at the gate after.
    clock->BusyState().IsOfflineMode = true;
    clock->Tick(300);
    EXPECT_TRUE(clock->UploadWorker()->Suspended());
    clock->BusyState().IsOfflineMode = false;
    clock->Tick(300);
    EXPECT_FALSE(clock->UploadWorker()->Suspended());
}

// A hold that keeps no command flag up (the list's writes, a label report
// still to come) is not the clock's to end: the thread waits for the hold.
TEST_F(ClockTest, TheGateNeverEndsAHoldOfTheUpload)
{
    auto clock = MakeSchedule();
    const TBusyHold notIdle = clock->Work().Hold(TBusy::Gateway);
    clock->BusyState().IsOfflineMode = false;
    clock->BusyState().IsVeskEnabled = true;
    clock->UploadWorker()->Resume();
    // An upload hold, taken while the thread runs, suspends it at the next gate.
    TBusyHold upload = clock->Work().Hold(TBusy::Upload);
    clock->Tick(300);
    EXPECT_TRUE(clock->UploadWorker()->Suspended());
    // Releasing the hold resumes the thread at once, with no further tick: the thread follows the
    // hold, not the clock.
    upload.Release();
    EXPECT_FALSE(clock->UploadWorker()->Suspended());
}

TEST_F(ClockTest, NoAutoUploadStopsTheThreadAndNeverAsksTheGateway)
{
    auto form = MakeClockForm({"-t"});
    // Resumed first, so the first tick has a running thread to stop under "-t".
    form->Session().UploadWorker()->Resume();
    driver::Find<QLabel>(*form, "StatusTextPanel")->setText("");
    Tick(*form, 1);
    EXPECT_EQ(driver::Text(*form, "StatusTextPanel").toStdString(), "已停止上傳託運單。");
    Tick(*form, 299);
    EXPECT_TRUE(form->Session().UploadWorker()->Suspended());
    // With visa off, the hourly tick would otherwise ask for that permission, as
    // HourlyAsksOnlyForMissingPermissions shows.
    form->Session().SetMode(&TBusyState::IsVisaEnabled, false);
    // Brings the total to 36000 ticks, the hourly mark, and under "-t" not one gateway request is
    // sent up to and including it.
    Tick(*form, 36000 - 300);
    EXPECT_TRUE(Sim->requests().empty());
}

TEST_F(ClockTest, SpinnerTurnsWhileTheThreadRuns)
{
    auto form = MakeClockForm();
    form->Session().UploadWorker()->Resume();
    driver::Find<QLabel>(*form, "StatusTextPanel")->setText("");
    const int frames = form->SpinnerImages().Count();
    ASSERT_GT(frames, 1);
    // Starts one frame short of the last, so the first tick shows the last frame and the second
    // wraps back to frame 0.
    form->SetSpinnerFrame(frames - 2);
    Tick(*form, 1);
    EXPECT_EQ(form->SpinnerImages().Tag, frames - 1);
    Tick(*form, 1);
    EXPECT_EQ(form->SpinnerImages().Tag, 0);
    // Turning the spinner writes nothing to the status panel.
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
        auto clock = MakeSchedule();
        // The half-minute gates in between ask nothing.
        TBusyHold notIdle = clock->Work().Hold(TBusy::Gateway);
        clock->Work().SetGatewayReady();
        // The half-minute gates within 35999 ticks ask nothing while the gateway is held;
        // releasing it before the 36000th tick makes that one an idle hourly tick.
        clock->Tick(35999);
        notIdle.Release();
        clock->BusyState().IsVisaEnabled = c.visa;
        clock->BusyState().IsPayEnabled = c.pay;
        const TBusyHold printing = HoldIf(clock->Work(), TBusy::Printing, c.busy);
        clock->Tick(1);
        EXPECT_EQ(Sim->requests("query_customers_server").size(), c.visaAsks);
        EXPECT_EQ(Sim->requests("query_customers_ispay_server").size(), c.payAsks);
    }
}
