/*
 * Checks how TBusyCoordinator holds map onto suspensions of an attached upload thread and onto
 * gateway idleness. Each Hold returns a scoped TBusyHold. While any hold of an upload-holding kind
 * is alive, the coordinator keeps exactly one suspension on the thread, and it lifts that
 * suspension when the last such hold ends. The fixture measures the suspension depth by resuming
 * the thread until it runs and then suspending it again as many times, which leaves the state as
 * it was. Other tests cover gateway readiness, scopeless pauses, moves, early release, late
 * attachment and the Changed signal.
 */
#include "CoreApp.h"
#include "foundation/BusyCoordinator.h"
#include "foundation/TimerThread.h"
#include "platform/Event.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace {

// A real upload thread that never ticks within a test: only its suspension
// count is looked at.
class BusyCoordinatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureCoreApp();
        // The long interval keeps the thread from ticking during a test. Setting FreeOnTerminate
        // to false leaves ownership with the unique_ptr.
        thread = std::make_unique<TTimerThread>(stop, 3600000);
        thread->FreeOnTerminate = false;
        thread->Resume();  // as the window starts it
        busy.AttachUpload(thread.get());
    }
    void TearDown() override
    {
        // Setting stop and terminating before the last resume lets the thread wake up and leave
        // its loop.
        stop->Set();
        thread->Terminate();
        thread->Resume();
    }

    // How many resumes it takes until the thread runs: its suspension depth.
    int Depth()
    {
        int depth = 0;
        // Each Resume removes one level of suspension, and the loop re-applies exactly the levels
        // it removed.
        while (thread->Suspended()) {
            thread->Resume();
            ++depth;
        }
        for (int i = 0; i < depth; ++i)
            thread->Suspend();
        return depth;
    }

    std::shared_ptr<platform::Event> stop = std::make_shared<platform::Event>();
    std::unique_ptr<TTimerThread> thread;
    TBusyCoordinator busy;
};

TEST_F(BusyCoordinatorTest, NestedHoldsSuspendTheUploadOnceUntilTheLastEnds)
{
    {
        const TBusyHold printing = busy.Hold(TBusy::Printing);
        EXPECT_EQ(Depth(), 1);
        {
            const TBusyHold reporting = busy.Hold(TBusy::Reporting);
            const TBusyHold again = busy.Hold(TBusy::Printing);
            // A second hold of any upload-holding kind adds no further suspension.
            EXPECT_EQ(Depth(), 1);
            EXPECT_TRUE(busy.UnderWay(TBusy::Reporting));
        }
        EXPECT_EQ(Depth(), 1);
        EXPECT_TRUE(busy.UnderWay(TBusy::Printing));
        EXPECT_FALSE(busy.UnderWay(TBusy::Reporting));
    }
    EXPECT_EQ(Depth(), 0);
    EXPECT_FALSE(busy.UnderWay(TBusy::Printing));
}

// Which kinds hold the upload and which mark the gateway in use.
struct KindCase {
    TBusy kind;
    bool holdsUpload;
    bool usesGateway;
};

TEST_F(BusyCoordinatorTest, EachKindHoldsWhatItShould)
{
    const KindCase cases[] = {
        {TBusy::Printing, true, true},   {TBusy::Importing, true, true},
        {TBusy::Reporting, true, true},  {TBusy::Purging, true, true},
        {TBusy::Upload, true, false},    {TBusy::Gateway, false, true},
        {TBusy::ScanPrinting, false, false},
    };
    busy.SetGatewayReady();
    for (const KindCase &c : cases) {
        // The trace prints the kind as its integer value.
        SCOPED_TRACE(static_cast<int>(c.kind));
        {
            const TBusyHold hold = busy.Hold(c.kind);
            EXPECT_TRUE(busy.UnderWay(c.kind));
            EXPECT_EQ(Depth(), c.holdsUpload ? 1 : 0);
            // GatewayIdle is true only when the held kind does not use the gateway.
            EXPECT_EQ(busy.GatewayIdle(), !c.usesGateway);
        }
        EXPECT_EQ(Depth(), 0);
        EXPECT_TRUE(busy.GatewayIdle());
    }
}

TEST_F(BusyCoordinatorTest, TheGatewayIsNotIdleBeforeItIsReady)
{
    // Even with no holds at all, the gateway counts as busy until SetGatewayReady is called.
    EXPECT_FALSE(busy.GatewayIdle());
    busy.SetGatewayReady();
    EXPECT_TRUE(busy.GatewayIdle());
}

TEST_F(BusyCoordinatorTest, AnExceptionEndsTheHoldsOfItsScope)
{
    busy.SetGatewayReady();
    try {
        const TBusyHold importing = busy.Hold(TBusy::Importing);
        const TBusyHold gateway = busy.Hold(TBusy::Gateway);
        // Stack unwinding destroys both holds, which must end them just as leaving the scope
        // would.
        throw std::runtime_error("import failed");
    } catch (const std::runtime_error &) {
    }
    EXPECT_FALSE(busy.UnderWay(TBusy::Importing));
    EXPECT_TRUE(busy.GatewayIdle());
    EXPECT_EQ(Depth(), 0);
}

TEST_F(BusyCoordinatorTest, SuspensionsMadeElsewhereStayCounted)
{
    // The thread suspends itself for a tick, and a hold comes and goes meanwhile.
    thread->Suspend();
    {
        const TBusyHold hold = busy.Hold(TBusy::Upload);
        // The hold adds its own level on top of the suspension the thread made itself, and removes
        // only that level.
        EXPECT_EQ(Depth(), 2);
    }
    EXPECT_EQ(Depth(), 1);
}

TEST_F(BusyCoordinatorTest, AScopelessPauseIsSingleAndNeverLiftsAHold)
{
    // Repeated pauses add only one suspension, and ResumeUpload removes it.
    busy.PauseUpload();
    busy.PauseUpload();
    EXPECT_EQ(Depth(), 1);
    busy.ResumeUpload();
    EXPECT_EQ(Depth(), 0);

    const TBusyHold printing = busy.Hold(TBusy::Printing);
    busy.PauseUpload();
    // Pausing and resuming during a hold leaves the hold's suspension in place.
    busy.ResumeUpload();
    EXPECT_EQ(Depth(), 1);
    EXPECT_TRUE(busy.UploadSuspended());
}

TEST_F(BusyCoordinatorTest, AHoldMovedOnOrReleasedEarlyEndsOnce)
{
    std::optional<TBusyHold> handedOn;
    {
        TBusyHold upload = busy.Hold(TBusy::Upload);
        handedOn.emplace(std::move(upload));
        // The moved-from hold no longer owns anything, so its destruction at scope end does not
        // end the hold that was passed on.
        EXPECT_FALSE(upload.Held());
    }
    EXPECT_EQ(Depth(), 1);
    handedOn->Release();
    // Release is idempotent, and neither the second call nor the later destruction suspends or
    // resumes again.
    handedOn->Release();
    EXPECT_EQ(Depth(), 0);
    handedOn.reset();
    EXPECT_EQ(Depth(), 0);

    TBusyHold first = busy.Hold(TBusy::Reporting);
    first = busy.Hold(TBusy::Printing);  // the first ends as the second takes its place
    EXPECT_FALSE(busy.UnderWay(TBusy::Reporting));
    EXPECT_TRUE(busy.UnderWay(TBusy::Printing));
    EXPECT_EQ(Depth(), 1);
}

TEST_F(BusyCoordinatorTest, AThreadAttachedDuringAHoldIsHeldToo)
{
    TBusyCoordinator late;
    // A hold taken before any thread is attached applies to the thread as soon as it is attached.
    // ResumeUpload does not lift that hold.
    const TBusyHold hold = late.Hold(TBusy::Purging);
    late.AttachUpload(thread.get());
    EXPECT_EQ(Depth(), 1);
    late.ResumeUpload();
    EXPECT_EQ(Depth(), 1);
}

TEST_F(BusyCoordinatorTest, ChangedIsSignalledAtEveryTakeAndEnd)
{
    QSignalSpy changed(&busy, &TBusyCoordinator::Changed);
    {
        const TBusyHold hold = busy.Hold(TBusy::Reporting);
        // One emission each for taking the hold, marking the gateway ready and ending the hold.
        EXPECT_EQ(changed.count(), 1);
        busy.SetGatewayReady();
        EXPECT_EQ(changed.count(), 2);
    }
    EXPECT_EQ(changed.count(), 3);
}

TEST_F(BusyCoordinatorTest, AHoldOutlivingItsCoordinatorEndsQuietly)
{
    std::optional<TBusyHold> hold;
    {
        TBusyCoordinator shortLived;
        hold.emplace(shortLived.Hold(TBusy::Gateway));
    }
    // Destroying a hold after its coordinator is gone must not fail. The test passes as long as
    // the reset returns.
    hold.reset();
    SUCCEED();
}

} // namespace
