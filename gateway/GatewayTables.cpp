/*
 * Refreshes three gateway tables kept by start-up. Each one is fetched through
 * TGatewayLists::Query, which is given a TKestrinApi query method, a label for the log and a flag.
 * The two INI tables are erased, rewritten key by key and reloaded, and a key that cannot be
 * written is logged through LogUnwritable and skipped. Product names also repair the current
 * settings' product_name_no. Days off go straight into the caller's vector, and their count is
 * logged.
 */
#include "gateway/GatewayTables.h"

#include "foundation/Iniconfig.h"
#include "foundation/Logger.h"
#include "foundation/utils.h"
#include "gateway/GatewayLists.h"
#include "gateway/KestrinWire.h"
#include "gateway/Kestrin_api_a.h"
#include "platform/TextCompare.h"

#include <utility>

TGatewayTables::TGatewayTables(TGatewayLists &lists, TLogger &logger, std::uint32_t processId)
    : m_lists(lists), m_logger(logger), m_processId(processId)
{
}

bool TGatewayTables::LoadProductNames(TIniConfig &productNames, TIniConfig &current)
{
    std::vector<std::string> items;
    std::string other;
    if (!m_lists.Query(&TKestrinApi::QueryProductName, items, "品名", true))
        return false;
    productNames.EraseSection();
    std::vector<std::string> written;
    for (const std::string &item : items) {
        // Example: "001-其他" splits into {"001", "其他"}, so the key "001-其他" gets the value "001"
        // and is remembered as the fallback line.
        const std::vector<std::string> parts = kestrin::SplitDelimited(item, '-');
        const std::string code = parts.empty() ? std::string() : parts[0];
        // An item whose code is empty or unwritable is logged and kept out of written, so it
        // cannot count as listed below.
        if (!TGatewayLists::IsWritableValue(code) || !productNames.WriteString(item, code)) {
            m_lists.LogUnwritable("品名", item);
            continue;
        }
        written.push_back(item);
        // When several lines are named 其他, the last one wins.
        if (parts.size() > 1 && SameTextBytes(parts[1], "其他"))
            other = item;
    }
    // From here on, items holds only the lines that actually reached the table.
    items = std::move(written);
    productNames.Reload();

    const std::string chosen = current.ReadString("product_name_no");
    bool listed = false;
    for (const std::string &item : items)
        listed = listed || SameTextBytes(item, chosen);
    // When no line is named 其他, other is empty and product_name_no is written empty. current is
    // reloaded so that later reads see the new value.
    if (chosen.empty() || !listed) {
        current.WriteString("product_name_no", other);
        current.Reload();
    }
    return true;
}

bool TGatewayTables::LoadSpecialZips(TIniConfig &specialZips)
{
    std::vector<std::string> codes;
    if (!m_lists.Query(&TKestrinApi::QuerySpecialZip, codes, "特殊郵號", true))
        return false;
    specialZips.EraseSection();
    for (const std::string &code : codes)
        if (!specialZips.WriteString(code, code))
            m_lists.LogUnwritable("特殊郵號", code);
    specialZips.Reload();
    return true;
}

bool TGatewayTables::LoadOffDates(std::vector<std::string> &offDates)
{
    std::vector<std::string> dates;
    if (!m_lists.Query(&TKestrinApi::QueryOffDate, dates, "休假日", false))
        return false;
    // Nothing is assigned on failure, so offDates keeps its earlier contents.
    offDates = std::move(dates);
    m_logger.Write("INFO", m_processId, "4635",
                   "OffDate更新成功，共 " + FormatNumber(offDates.size()) + " 筆日期。");
    return true;
}
