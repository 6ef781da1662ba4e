// The 100 ms clock: the home page's clock text, the count of waiting order
// files, the upload thread's gate and the hourly payment-permission asks.
#include "app/MainFrm.h"

#include "app/SpinnerPanel.h"
#include "foundation/Iniconfig.h"
#include "foundation/TimerThread.h"
#include "foundation/utils.h"
#include "import/mainform/ImportPage.h"
#include "gateway/mainform/GatewayPage.h"
#include "platform/Clock.h"

#include <QLabel>

namespace {

constexpr std::int32_t kFileCountTicks = 600;
constexpr std::int32_t kUploadGateTicks = 300;
constexpr std::int32_t kPermissionTicks = 36000;

} // namespace

void TMainForm::ClockTimerTick(QObject *)
{
    // A gateway request of this tick lets the event loop run; a tick that
    // comes meanwhile is dropped, so ticks never overlap.
    if (m_inClockTick)
        return;
    m_inClockTick = true;
    struct Done {
        bool &flag;
        ~Done() { flag = false; }
    } done{m_inClockTick};

    ++m_clockCounter;
    ++m_uploadCounter;
    ++m_permissionCounter;

    if (m_clockCounter % 10 != 0 && IsClockOn)
        HintLabel->setText(platform::Now().toString("yyyy - MM - dd\nHH : mm : ss"));

    if (m_clockCounter == kFileCountTicks) {
        ImportPage().CountImportableFiles();
        m_clockCounter = 0;
    }

    const bool blocked = IsNoAutoUpload || IsScanMode || IsPrinting || IsImporting ||
                         IsReporting || IsPurging;
    if (m_permissionCounter == kPermissionTicks) {
        if (!blocked && IsGatewayIdle) {
            if (!IsVisaEnabled)
                GatewayPage().RefreshVisaEnabled();
            if (!IsPayEnabled)
                GatewayPage().RefreshPayEnabled();
        }
        m_permissionCounter = 0;
    }

    if (m_uploadCounter == kUploadGateTicks) {
        GateUploadThread(blocked);
        m_uploadCounter = 0;
    }

    ShowUploadState();
}

void TMainForm::GateUploadThread(bool blocked)
{
    if (!UploadThread)
        return;
    // The thread's suspensions nest; the clock never adds a second one.
    auto suspend = [this] {
        if (!UploadThread->Suspended())
            UploadThread->Suspend();
    };
    if (blocked) {
        suspend();
        return;
    }
    if (IsGatewayIdle) {
        GatewayPage().RefreshOfflineMode();
        GatewayPage().RefreshVeskEnabled();
    }
    // The refreshes wait on the gateway while the event loop runs on.
    if (!UploadThread)
        return;
    if (IsOfflineMode || !IsVeskEnabled)
        suspend();
    else if (UploadThread->Suspended())
        UploadThread->Resume();
}

void TMainForm::ShowUploadState()
{
    if (UploadThread && !UploadThread->Suspended() && !IsNoAutoUpload) {
        if (++SpinImageList.Tag >= SpinImageList.Count())
            SpinImageList.Tag = 0;
        if (StatusSpinnerPanel)
            StatusSpinnerPanel->update();
        return;
    }
    StatusTextPanel->setText("已停止上傳託運單。");
}
