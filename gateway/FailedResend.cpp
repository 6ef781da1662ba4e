// The re-send of failed uploads: waybills whose upload failed twice go back
// into the upload queue once the user agrees.
#include "gateway/FailedResend.h"

#include "foundation/Datetimeex.h"
#include "foundation/Logger.h"
#include "foundation/utils.h"
#include "platform/MessageBox.h"
#include "store/Waybilldb.h"

#include <QString>

#include <optional>
#include <utility>


TFailedResend::TFailedResend(TWaybillDb &db, TOpenDb openOwn, TLogger &logger,
                             std::uint32_t processId, platform::BoxShower boxes)
    : m_db(db), m_openOwn(std::move(openOwn)), m_logger(logger), m_processId(processId),
      m_boxes(std::move(boxes))
{
}

platform::MsgAnswer TFailedResend::Box(const std::string &text, platform::MsgIcon icon,
                                      platform::MsgButtons buttons,
                                      std::optional<platform::MsgAnswer> defaultButton) const
{
    return m_boxes(text, icon, "設定", buttons, defaultButton);
}

void TFailedResend::Run(const QDate &startDay, const QDate &endDay)
{
    // Both days count whole: the start at 00:00:00 and the end at 23:59:59, as text for the
    // database's range query.
    const std::string start = IsoDateText(startDay) + " 00:00:00";
    const std::string end = IsoDateText(endDay) + " 23:59:59";
    // A failed count query shows the error box and ends the run.
    if (!m_db.CountFailedInRange(start, end)) {
        Box("資料庫發生問題。", platform::MsgIcon::Error);
        return;
    }
    // The count is column 0 of row 1; with fewer than two rows, or text toInt cannot read, it is
    // 0.
    const int count =
        m_db.RowCount() < 2 ? 0 : QString::fromStdString(m_db.GetField(1, 0)).toInt();
    if (count == 0) {
        Box("沒有符合條件的託運單可以重送。", platform::MsgIcon::Information);
        return;
    }
    // Cancel is the default button, and any answer but Ok ends the run before anything is logged
    // or marked.
    if (Box("確定要重送 " + FormatNumber(count) + " 筆託運單資料?",
            platform::MsgIcon::Warning, platform::MsgButtons::OkCancel,
            platform::MsgAnswer::Cancel) != platform::MsgAnswer::Ok)
        return;
    m_logger.Write("INFO", m_processId, "11390",
                   "正在從資料庫重設重送vesk " + FormatNumber(count) + " 筆託運單");
    // The marking runs on a connection of its own from openOwn, not on m_db, which did the count;
    // that connection lives until Run returns.
    const auto db = m_openOwn();
    if (!db->MarkFailedForResend(start, end))
        Box("無法從資料庫重設重送vesk託運單。", platform::MsgIcon::Error);
    else
        Box("開始重送託運單資料!!", platform::MsgIcon::Information);
}
