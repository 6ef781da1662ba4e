#include "CoreApp.h"
#include "foundation/MyTimer.h"
#include "foundation/TimerThread.h"
#include "platform/Event.h"
#include <QCoreApplication>
#include <QPointer>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>
#include <chrono>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Generous: only a missing tick should make these fail, never a slow machine.
constexpr int kPatience = 10000;

class TimerThreadTest : public ::testing::Test {
protected:
    void SetUp() override { EnsureCoreApp(); }

    // A self-freeing thread parented to the fixture, as the main window holds it.
    TTimerThread *Make(std::int64_t ms, bool suspendOnTick)
    {
        auto *thread = new TTimerThread(stop, ms, &owner);
        thread->SuspendOnTick = suspendOnTick;
        thread->OnTimer = [this](QObject *sender, bool &flag) {
            EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
            EXPECT_TRUE(flag);
            ticks.push_back(Clock::now());
            if (onTick)
                onTick(static_cast<TTimerThread *>(sender));
        };
        thread->OnTerminate = [this](QObject *) {
            EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
            ++terminated;
        };
        return thread;
    }

    bool WaitTicks(std::size_t n) { return QTest::qWaitFor([&] { return ticks.size() >= n; }, kPatience); }
    // Runs the event loop for a while; the count must not move meanwhile.
    void Quiet(int ms) { QTest::qWait(ms); }

    std::shared_ptr<platform::Event> stop = std::make_shared<platform::Event>();
    QObject owner;
    std::vector<Clock::time_point> ticks;
    std::function<void(TTimerThread *)> onTick;
    int terminated = 0;
};

TEST_F(TimerThreadTest, CreatedSuspendedAndTicksOnMainThreadAfterResume)
{
    QPointer<TTimerThread> thread = Make(10, false);
    EXPECT_TRUE(thread->Suspended());
    EXPECT_NE(thread->ThreadID(), 0u);
    Quiet(150);
    EXPECT_TRUE(ticks.empty());

    const auto resumed = Clock::now();
    thread->Resume();
    EXPECT_FALSE(thread->Suspended());
    ASSERT_TRUE(WaitTicks(3));
    EXPECT_GE(ticks[0] - resumed, 10ms);
    stop->Set();
    ASSERT_TRUE(QTest::qWaitFor([&] { return thread.isNull(); }, kPatience));
    EXPECT_EQ(terminated, 1);
}

TEST_F(TimerThreadTest, SuspendOnTickPausesUntilHandlerResumes)
{
    Clock::time_point resumedAt;
    onTick = [&](TTimerThread *t) {
        EXPECT_TRUE(t->Suspended());
        if (ticks.size() == 1) {
            t->SetInterval(120);
            resumedAt = Clock::now();
            t->Resume();
        }
    };
    QPointer<TTimerThread> thread = Make(20, true);
    thread->Resume();
    ASSERT_TRUE(WaitTicks(2));
    // The new interval counts from the resume, not from the old arming.
    EXPECT_GE(ticks[1] - resumedAt, 120ms);
    // The second tick did not resume: the worker stays paused.
    Quiet(300);
    EXPECT_EQ(ticks.size(), 2u);
    EXPECT_TRUE(thread->Suspended());

    // A resume from elsewhere re-arms with the interval last set.
    const auto resumed = Clock::now();
    thread->Resume();
    ASSERT_TRUE(WaitTicks(3));
    EXPECT_GE(ticks[2] - resumed, 120ms);
}

TEST_F(TimerThreadTest, SuspensionsNestAndSurplusResumeIsIgnored)
{
    QPointer<TTimerThread> thread = Make(10, false);
    thread->Resume();
    thread->Resume();  // not suspended: nothing
    thread->Suspend();
    EXPECT_TRUE(thread->Suspended());
    thread->Suspend();
    ticks.clear();
    Quiet(50);
    ticks.clear();  // a tick may have been on its way before the suspend
    thread->Resume();
    EXPECT_TRUE(thread->Suspended());
    Quiet(150);
    EXPECT_TRUE(ticks.empty());
    thread->Resume();
    EXPECT_FALSE(thread->Suspended());
    ASSERT_TRUE(WaitTicks(1));
}

TEST_F(TimerThreadTest, TickDueDuringOutsidePauseFiresAtResume)
{
    QPointer<TTimerThread> thread = Make(1000, false);
    thread->Resume();
    Quiet(300);  // armed with 1000 ms
    thread->Suspend();
    // Were the timer re-armed at the resume, this interval would hold it back.
    thread->SetInterval(60000);
    Quiet(1200);
    EXPECT_TRUE(ticks.empty());
    thread->Resume();
    ASSERT_TRUE(WaitTicks(1));
}

struct StopCase {
    const char *name;
    bool suspendOnTick;      // pause at the tick rather than from outside
    int ticksBeforeStop;     // ticks seen before the stop event is set
    int ticksAfterResume;    // ticks the worker still delivers
};

void PrintTo(const StopCase &c, std::ostream *os) { *os << c.name; }

class TimerThreadStopTest : public TimerThreadTest, public ::testing::WithParamInterface<StopCase> {};

// The stop event is looked at only after a tick, and a paused worker does
// not notice it until resumed.
TEST_P(TimerThreadStopTest, EndsAfterItsNextLook)
{
    const StopCase &c = GetParam();
    QPointer<TTimerThread> thread = Make(c.suspendOnTick ? 10 : 1000, c.suspendOnTick);
    thread->Resume();
    if (c.ticksBeforeStop > 0)
        ASSERT_TRUE(WaitTicks(c.ticksBeforeStop));
    else
        Quiet(100);
    if (!c.suspendOnTick)
        thread->Suspend();
    stop->Set();
    Quiet(500);
    EXPECT_FALSE(thread.isNull());
    EXPECT_EQ(terminated, 0);
    const std::size_t before = ticks.size();

    thread->Resume();
    ASSERT_TRUE(QTest::qWaitFor([&] { return thread.isNull(); }, kPatience));
    EXPECT_EQ(terminated, 1);
    EXPECT_EQ(ticks.size(), before + c.ticksAfterResume);
}

INSTANTIATE_TEST_SUITE_P(Cases, TimerThreadStopTest,
                         ::testing::Values(StopCase{"PausedAtTick", true, 1, 0},
                                           StopCase{"PausedWhileWaiting", false, 0, 1}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(TimerThreadTest, StopWhileWaitingEndsRightAfterNextTick)
{
    QPointer<TTimerThread> thread = Make(200, false);
    thread->Resume();
    stop->Set();
    ASSERT_TRUE(QTest::qWaitFor([&] { return thread.isNull(); }, kPatience));
    EXPECT_EQ(ticks.size(), 1u);
    EXPECT_EQ(terminated, 1);
}

TEST_F(TimerThreadTest, TerminateEndsAtStartOfNextPass)
{
    onTick = [](TTimerThread *t) { t->Terminate(); };
    QPointer<TTimerThread> thread = Make(10, false);
    thread->Resume();
    ASSERT_TRUE(QTest::qWaitFor([&] { return thread.isNull(); }, kPatience));
    EXPECT_EQ(ticks.size(), 1u);
    EXPECT_EQ(terminated, 1);
}

TEST_F(TimerThreadTest, KeptWhenNotFreeOnTerminate)
{
    std::unique_ptr<TTimerThread> thread(Make(10, false));
    thread->setParent(nullptr);
    thread->FreeOnTerminate = false;
    thread->Resume();
    stop->Set();
    ASSERT_TRUE(QTest::qWaitFor([&] { return terminated == 1; }, kPatience));
    Quiet(50);
    EXPECT_TRUE(thread->Finished());
}

// The owner goes while the worker waits for the main thread to run a tick:
// destruction must neither hang nor let the tick run afterwards.
TEST_F(TimerThreadTest, OwnerGoingWhileTickPendingNeitherHangsNorTicks)
{
    auto owner2 = std::make_unique<QObject>();
    QPointer<TTimerThread> thread = new TTimerThread(stop, 10, owner2.get());
    int late = 0;
    thread->OnTimer = [&](QObject *, bool &) { ++late; };
    thread->OnTerminate = [&](QObject *) { ++late; };
    thread->Resume();
    std::this_thread::sleep_for(200ms);  // no event loop: the tick stays pending
    owner2.reset();
    EXPECT_TRUE(thread.isNull());
    Quiet(100);
    EXPECT_EQ(late, 0);
}

TEST_F(TimerThreadTest, OwnerGoingWhileSuspendedReturns)
{
    auto owner2 = std::make_unique<QObject>();
    auto *never = new TTimerThread(stop, 10, owner2.get());
    auto *paused = new TTimerThread(stop, 10, owner2.get());
    paused->Resume();
    paused->Suspend();
    (void)never;
    owner2.reset();
    SUCCEED();
}

TEST_F(TimerThreadTest, HandlerMayDeleteItsThread)
{
    onTick = [](TTimerThread *t) { delete t; };
    QPointer<TTimerThread> thread = Make(10, true);
    thread->Resume();
    ASSERT_TRUE(WaitTicks(1));
    EXPECT_TRUE(thread.isNull());
    Quiet(50);
    EXPECT_EQ(ticks.size(), 1u);
    EXPECT_EQ(terminated, 0);
}

TEST(MyTimerTest, TicksOnOwningThreadUntilStopped)
{
    EnsureCoreApp();
    TMyTimer timer;
    EXPECT_NE(timer.TimerId(), 0u);
    EXPECT_EQ(timer.Interval(), 100u);
    Q_UNUSED(QTest::qWaitFor([] { return false; }, 250));  // ticks with no handler do nothing

    int count = 0;
    timer.OnTimer = [&](QObject *sender) {
        EXPECT_EQ(sender, &timer);
        EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
        ++count;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return count >= 2; }, kPatience));
    timer.Stop();
    EXPECT_EQ(timer.TimerId(), 0u);
    const int stopped = count;
    QTest::qWait(300);
    EXPECT_EQ(count, stopped);
}

} // namespace
