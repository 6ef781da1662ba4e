/*
 * Deletes the unprinted waybills for which the gateway reports a status. Run reads the unprinted
 * tracking numbers, sends them to QueryBillStatus a hundred per request, deletes each number an
 * answer returns, and adds the database's change count to the total. The gauge is shown once,
 * stepped once per request and hidden at the end. When the running flag turns false, the loop ends
 * before the next request.
 */
#include "gateway/DeliveredPurge.h"

#include "foundation/Logger.h"
#include "gateway/Kestrin_api_a.h"
#include "store/Waybilldb.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

constexpr std::size_t kBillsPerRequest = 100;

// "'a','b'": the found numbers as the delete statement's list reads.
std::string QuotedList(const std::vector<std::string> &numbers)
{
    // {"a","b"} gives "'a','b'"; the found list goes into the log line.
    std::string text = "'";
    for (std::size_t i = 0; i < numbers.size(); ++i)
        text += numbers[i] + (i + 1 < numbers.size() ? "','" : "'");
    return numbers.empty() ? "'" : text;
}

} // namespace

TDeliveredPurge::TDeliveredPurge(TWaybillDb &db, TKestrinApi &client, TLogger &logger,
                                 std::uint32_t processId, platform::BoxShower showBox,
                                 TProgressHooks gauge)
    : m_db(db), m_client(client), m_logger(logger), m_processId(processId),
      m_showBox(std::move(showBox)), m_gauge(std::move(gauge))
{
}

void TDeliveredPurge::Box(const std::string &text, platform::MsgIcon icon)
{
    m_showBox(text, icon);
}

void TDeliveredPurge::Log(const char *tag, const std::string &text)
{
    m_logger.Write("INFO", m_processId, tag, text);
}

void TDeliveredPurge::Run(const std::string &account, const bool &running)
{
    std::vector<std::string> candidates;
    m_db.ClearResult();
    const bool selected = m_db.SelectUnprintedTrackingNumbers();
    // Row 0 is not taken; the numbers come from column 0 of rows 1 onward.
    for (int row = 1; selected && row < m_db.RowCount(); ++row)
        candidates.push_back(m_db.GetField(row, 0));
    if (!selected) {
        Box("資料庫發生問題。", platform::MsgIcon::Error);
    } else if (candidates.empty()) {
        Log("13475", "查無可刪除的託運單！");
        Box("查無可刪除的託運單！", platform::MsgIcon::Information);
    }

    const std::size_t full = candidates.size() / kBillsPerRequest;
    const std::size_t rest = candidates.size() % kBillsPerRequest;
    // One less than the number of requests.
    m_gauge.Show(rest == 0 && full > 0 ? int(full) - 1 : int(full));

    int deleted = 0;
    bool failed = false;
    // A failed delete ends the loop at once; a stop is checked only before each request, so a
    // request under way completes.
    for (std::size_t start = 0; start < candidates.size() && !failed; start += kBillsPerRequest) {
        if (!running)
            break;
        const std::vector<std::string> request(
            candidates.begin() + start,
            candidates.begin() + std::min(candidates.size(), start + kBillsPerRequest));
        std::vector<std::string> found;
        m_client.QueryBillStatus(account, request, found);
        if (!found.empty()) {
            if (m_db.DeleteWaybillsByTrackingNumbers(found))
                deleted += m_db.Changes();
            else
                failed = true;
        }
        // Only a last, partial request is tagged 13543: with 250 numbers the one starting at 200
        // is; with 200, every request keeps 13518.
        const bool last = start + kBillsPerRequest >= candidates.size() && rest > 0;
        Log(last ? "13543" : "13518", "Delete WayBill Number=" + QuotedList(found));
        m_gauge.Step();
    }
    if (failed)
        Box("無法從資料庫刪除託運單。", platform::MsgIcon::Error);
    else if (!running)
        Box("目前已刪除有貨態的託運單：" + std::to_string(deleted) + "筆\n",
            platform::MsgIcon::Information);
    m_gauge.Hide();
}
