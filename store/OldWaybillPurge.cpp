/*
 * Deletes the waybills that lie outside a date range once the user agrees. Run turns the two days
 * into text bounds, asks the database for the number of waybills outside them and reads it from
 * the result, confirms that number in an OK/Cancel box, logs, deletes and then vacuums. Every
 * message goes through Box, which hands the injected shower its title and a default answer.
 */
#include "store/OldWaybillPurge.h"

#include "foundation/Logger.h"
#include "foundation/utils.h"
#include "store/Waybilldb.h"

#include <QString>

#include <optional>
#include <utility>

TOldWaybillPurge::TOldWaybillPurge(TWaybillDb &db, TLogger &logger, std::uint32_t processId,
                                   platform::BoxShower showBox)
    : m_db(db), m_logger(logger), m_processId(processId), m_showBox(std::move(showBox))
{
}

platform::MsgAnswer TOldWaybillPurge::Box(const std::string &text, platform::MsgIcon icon,
                                          platform::MsgButtons buttons)
{
    // Enter must not delete.
    const auto safe = buttons == platform::MsgButtons::OkCancel ? std::optional(platform::MsgAnswer::Cancel)
                                                                : std::nullopt;
    return m_showBox(text, icon, "設定", buttons, safe);
}

void TOldWaybillPurge::Run(const QDate &firstKept, const QDate &today)
{
    // The bounds cover whole days: the first kept day from its first second and today to its last,
    // as yyyy-MM-dd hh:mm:ss text.
    const std::string first = firstKept.toString("yyyy-MM-dd").toStdString() + " 00:00:00";
    const std::string last = today.toString("yyyy-MM-dd").toStdString() + " 23:59:59";
    if (!m_db.CountWaybillsOutsideRange(first, last)) {
        Box("資料庫發生問題。", platform::MsgIcon::Error);
        return;
    }
    bool number = false;
    // The count sits in the first value row, after the column names; with fewer than two rows, or
    // a cell that is not a number, nothing is deleted.
    const int count =
        m_db.RowCount() < 2 ? 0 : QString::fromStdString(m_db.GetField(1, 0)).toInt(&number);
    if (count == 0 || !number) {
        Box("沒有符合條件的託運單可以刪除。", platform::MsgIcon::Information);
        return;
    }
    if (Box("確定要刪除 " + FormatNumber(count) + " 筆託運單資料?", platform::MsgIcon::Warning,
            platform::MsgButtons::OkCancel) != platform::MsgAnswer::Ok)
        return;
    // Logged only after the user has confirmed.
    m_logger.Write("INFO", m_processId, "10319",
                   "正在從資料庫刪除 " + FormatNumber(count) + " 筆託運單");
    if (!m_db.DeleteWaybillsOutsideRange(first, last)) {
        Box("無法從資料庫刪除託運單。", platform::MsgIcon::Error);
        return;
    }
    m_db.Vacuum();
    Box("刪除託運單完成。", platform::MsgIcon::Information);
}
