/*
 * Counts ticks into three counters; when a counter reaches its period, it runs the hooks that are
 * due or gates the upload thread, then resets that counter to zero. Blocked reads the modes and
 * the coordinator's busy kinds. Both the permission refresh and the upload gate skip the gateway
 * while it is blocked or not idle.
 */
#include "app/ClockSchedule.h"

#include "app/BusyState.h"
#include "foundation/BusyCoordinator.h"

#include <utility>

namespace {

constexpr std::int32_t kFileCountTicks = 600;
constexpr std::int32_t kUploadGateTicks = 300;
constexpr std::int32_t kPermissionTicks = 36000;

void Run(const std::function<void()> &hook)
{
    if (hook)
        hook();
}

} // namespace

TClockSchedule::TClockSchedule(const TBusyState &busy, TBusyCoordinator &work, THooks hooks)
    : m_busy(busy), m_work(work), m_hooks(std::move(hooks))
{
}

bool TClockSchedule::Blocked() const
{
    return m_busy.IsNoAutoUpload || m_busy.IsScanMode || m_work.UnderWay(TBusy::Printing) ||
           m_work.UnderWay(TBusy::Importing) || m_work.UnderWay(TBusy::Reporting) ||
           m_work.UnderWay(TBusy::Purging);
}

void TClockSchedule::Tick()
{
    ++m_clockCounter;
    ++m_uploadCounter;
    ++m_permissionCounter;

    // The time shows on nine ticks in ten. Ticks 10, 20 and so on up to 600 skip it.
    if (m_clockCounter % 10 != 0 && m_busy.IsClockOn)
        Run(m_hooks.ShowTime);

    if (m_clockCounter == kFileCountTicks) {
        Run(m_hooks.CountImportableFiles);
        // Resetting here keeps the clock counter within 1..600. Since 600 is a multiple of ten,
        // the skip pattern above stays steady.
        m_clockCounter = 0;
    }

    // Read once per tick and shared by both checks below, before any refresh hook can change the
    // modes.
    const bool blocked = Blocked();
    if (m_permissionCounter == kPermissionTicks) {
        if (!blocked && m_work.GatewayIdle()) {
            if (!m_busy.IsVisaEnabled)
                Run(m_hooks.RefreshVisaEnabled);
            if (!m_busy.IsPayEnabled)
                Run(m_hooks.RefreshPayEnabled);
        }
        m_permissionCounter = 0;
    }

    if (m_uploadCounter == kUploadGateTicks) {
        GateUploadThread(blocked);
        m_uploadCounter = 0;
    }
}

void TClockSchedule::GateUploadThread(bool blocked)
{
    // With no upload thread attached there is nothing to pause or resume.
    if (!m_work.HasUpload())
        return;
    if (blocked) {
        m_work.PauseUpload();
        return;
    }
    if (m_work.GatewayIdle()) {
        Run(m_hooks.RefreshOfflineMode);
        Run(m_hooks.RefreshVeskEnabled);
    }
    // The refreshes wait on the gateway while the event loop runs on.
    if (!m_work.HasUpload())
        return;
    // The modes are read after the refreshes, so a refreshed offline or vesk answer takes effect
    // on this same tick.
    if (m_busy.IsOfflineMode || !m_busy.IsVeskEnabled)
        m_work.PauseUpload();
    else
        m_work.ResumeUpload();
}
