/*
 * Decides whether the window may close. Sender defaults that are not ready always refuse. When
 * automatic upload is off, the window closes at once. Otherwise it counts this computer's unsent
 * waybills, and then its failed ones, through the database. A nonzero count asks the user, and a
 * close that breaks off the uploads is logged.
 */
#include "app/CloseQuery.h"

#include "app/ProgramBox.h"
#include "app/BusyState.h"
#include "foundation/Logger.h"
#include "foundation/utils.h"
#include "store/Waybilldb.h"

#include <QString>

#include <utility>

namespace {

// The first cell of a count's result; 0 when the count failed or is no number.
int CountResult(TWaybillDb &db, bool ran)
{
    // The count is taken from row 1, column 0. A failed query, fewer than two rows or a cell that
    // is not a number all give 0.
    if (!ran || db.RowCount() < 2)
        return 0;
    bool ok = false;
    const int count = QString::fromStdString(db.GetField(1, 0)).toInt(&ok);
    return ok ? count : 0;
}

} // namespace

TCloseQuery::TCloseQuery(const TBusyState &busy, TWaybillDb &db, std::string pcName,
                         TLogger &logger, std::uint32_t processId, QWidget *boxParent)
    : m_busy(busy), m_db(db), m_pcName(std::move(pcName)), m_logger(logger),
      m_processId(processId), m_boxParent(boxParent)
{
}

int TCloseQuery::CountPendingUploads()
{
    return CountResult(m_db, m_db.CountUnsentWaybills(m_busy.IsShareMode, m_pcName));
}

int TCloseQuery::CountFailedUploads()
{
    return CountResult(m_db, m_db.CountFailedWaybills(m_busy.IsShareMode, m_pcName));
}

bool TCloseQuery::CanClose()
{
    if (!m_busy.IsSenderReady) {
        ShowProgramBox(m_boxParent, "請至 [設定]→[託運單預設值] 設定寄件人相關資料！",
                       platform::MsgIcon::Warning, "系統提示");
        return false;
    }
    // With automatic upload off, the window closes without counting anything.
    if (m_busy.IsNoAutoUpload)
        return true;
    int waiting = CountPendingUploads();
    // Failed uploads are counted only when none are pending, so the box shows one of the two
    // counts, never their sum.
    if (waiting == 0)
        waiting = CountFailedUploads();
    if (waiting == 0)
        return true;
    const std::string question = "目前還有 " + FormatNumber(waiting) +
                                 " 筆託運單資料等待傳送中，\n請稍待幾分鐘後再結束程式。\n"
                                 "或是按 [取消] 中斷資料傳送工作。";
    // Cancel is the answer that lets the window close. OK keeps it open so the uploads can finish.
    const bool canClose = ShowProgramBox(m_boxParent, question, platform::MsgIcon::Warning, {},
                                         platform::MsgButtons::OkCancel) ==
                          platform::MsgAnswer::Cancel;
    if (canClose)
        m_logger.Write("INFO", m_processId, "4805",
                       "使用者關閉系統並中斷還沒有傳送的" + FormatNumber(waiting) + "筆託運單資料");
    return canClose;
}
