// The 100 ms clock: the home page's clock text, the count of waiting order
// files, the upload thread's gate and the hourly payment-permission asks.
#include "gui/shell/MainFrm.h"

#include "app/ClockSchedule.h"
#include "gui/shell/SpinnerPanel.h"
#include "foundation/TimerThread.h"
#include "foundation/utils.h"
#include "gui/import/ImportPage.h"
#include "gui/gateway/GatewayPage.h"
#include "platform/Clock.h"

#include <QLabel>

TClockSchedule &TMainForm::ClockSchedule()
{
    if (!m_clockSchedule) {
        TClockSchedule::THooks hooks;
        hooks.ShowTime = [this] {
            m_ui.HintLabel->setText(platform::Now().toString("yyyy - MM - dd\nHH : mm : ss"));
        };
        hooks.CountImportableFiles = [this] { ImportPage().CountImportableFiles(); };
        hooks.RefreshOfflineMode = [this] { GatewayPage().RefreshOfflineMode(); };
        hooks.RefreshVeskEnabled = [this] { GatewayPage().RefreshVeskEnabled(); };
        hooks.RefreshVisaEnabled = [this] { GatewayPage().RefreshVisaEnabled(); };
        hooks.RefreshPayEnabled = [this] { GatewayPage().RefreshPayEnabled(); };
        m_clockSchedule =
            std::make_unique<TClockSchedule>(Session().Modes(), Session().Work(), std::move(hooks));
    }
    return *m_clockSchedule;
}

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

    ClockSchedule().Tick();
    ShowUploadState();
}

void TMainForm::GateUploadThread(bool blocked)
{
    ClockSchedule().GateUploadThread(blocked);
}

void TMainForm::ShowUploadState()
{
    if (Session().UploadWorker() && !Session().UploadWorker()->Suspended() && !Session().Modes().IsNoAutoUpload) {
        if (++m_ui.SpinImageList.Tag >= m_ui.SpinImageList.Count())
            m_ui.SpinImageList.Tag = 0;
        if (m_ui.StatusSpinnerPanel)
            m_ui.StatusSpinnerPanel->update();
        return;
    }
    m_ui.StatusTextPanel->setText("已停止上傳託運單。");
}
