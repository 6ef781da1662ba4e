// The upload thread's ticks on the main thread, held back while the user
// scans, prints, imports or reports, and the end of the thread in the log.
#include "gateway/BackgroundUpload.h"

#include "foundation/BusyCoordinator.h"
#include "foundation/Iniconfig.h"
#include "foundation/Logger.h"
#include "foundation/TimerThread.h"
#include "foundation/utils.h"
#include "gateway/UploadTick.h"
#include "gateway/WaybillUpload.h"

TBackgroundUpload::TBackgroundUpload(const TLink &link, THolds holds, TProgressHooks progress)
    : m_holds(holds), m_current(link.current), m_logger(link.logger), m_processId(link.processId),
      m_upload(std::make_unique<TWaybillUpload>(link.db, link.client, link.databasePath,
                                                link.processId))
{
    m_upload->ClientVersion = GetExeVersion();
    // Log lines from the upload go out with this object's process id; the lambda holds this, which
    // owns the upload.
    m_upload->OnLog = [this](const char *level, const char *tag, const std::string &text) {
        m_logger.Write(level, m_processId, tag, text);
    };
    // Only the Status hook of progress is kept, moved into the callback.
    m_upload->OnStatus = [progress = std::move(progress)](const std::string &text) {
        progress.Status(text);
    };
}

TBackgroundUpload::~TBackgroundUpload() = default;

std::string TBackgroundUpload::Account() const { return m_current.ReadString("account_id"); }

void TBackgroundUpload::Tick(TTimerThread *thread)
{
    const TBusyCoordinator &busy = m_holds.busy;
    // The hold flags are read through references at every tick, so a change made elsewhere takes
    // effect on the next one.
    if (m_holds.noAutoUpload || m_holds.scanMode || busy.UnderWay(TBusy::Printing) ||
        busy.UnderWay(TBusy::Importing) || busy.UnderWay(TBusy::Reporting))
        return;
    // Account is read from the current settings at each tick, so a changed account applies to the
    // next send.
    TUploadTick(*m_upload, thread).Run(Account());
}

void TBackgroundUpload::LogThreadEnd(TLogger &logger, std::uint32_t processId,
                                     const TTimerThread *thread)
{
    // A null thread is logged as id 0.
    logger.Write("INFO", processId, "3116",
                   "Thread ID=" + std::to_string(thread ? thread->ThreadID() : 0) + " 終止");
}
