#include "app/ClockSchedule.h"

#include "app/BusyState.h"
#include "foundation/TimerThread.h"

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

TClockSchedule::TClockSchedule(TBusyState &busy, QPointer<TTimerThread> &uploadThread,
                               THooks hooks)
    : m_busy(busy), m_uploadThread(uploadThread), m_hooks(std::move(hooks))
{
}

bool TClockSchedule::Blocked() const
{
    return m_busy.IsNoAutoUpload || m_busy.IsScanMode || m_busy.IsPrinting ||
           m_busy.IsImporting || m_busy.IsReporting || m_busy.IsPurging;
}

void TClockSchedule::Tick()
{
    ++m_clockCounter;
    ++m_uploadCounter;
    ++m_permissionCounter;

    if (m_clockCounter % 10 != 0 && m_busy.IsClockOn)
        Run(m_hooks.ShowTime);

    if (m_clockCounter == kFileCountTicks) {
        Run(m_hooks.CountImportableFiles);
        m_clockCounter = 0;
    }

    const bool blocked = Blocked();
    if (m_permissionCounter == kPermissionTicks) {
        if (!blocked && m_busy.IsGatewayIdle) {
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
    if (!m_uploadThread)
        return;
    // The thread's suspensions nest; the clock never adds a second one.
    auto suspend = [this] {
        if (!m_uploadThread->Suspended())
            m_uploadThread->Suspend();
    };
    if (blocked) {
        suspend();
        return;
    }
    if (m_busy.IsGatewayIdle) {
        Run(m_hooks.RefreshOfflineMode);
        Run(m_hooks.RefreshVeskEnabled);
    }
    // The refreshes wait on the gateway while the event loop runs on.
    if (!m_uploadThread)
        return;
    if (m_busy.IsOfflineMode || !m_busy.IsVeskEnabled)
        suspend();
    else if (m_uploadThread->Suspended())
        m_uploadThread->Resume();
}
