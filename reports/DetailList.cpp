/*
 * Supplies the data of the shipping detail list: the query that selects its waybills, the amount
 * text written into each record, a compact store of the rows that layouts read, and the answers to
 * the bracketed names a layout asks for. TListRows keeps, for each record, only the values of the
 * names it was reset with, plus running totals of two amounts. GetValue answers a name in three
 * steps. It first looks in the stored row, then in fixed captions chosen by the layout number
 * taken from the report name, and it falls back to "?".
 */
#include "DetailList.h"

#include "platform/TextCompare.h"
#include "foundation/utils.h"
#include "store/Waybill.h"
#include "store/Waybilldb.h"

#include <QString>
#include <cstdint>
#include <map>

namespace detaillist {

// Three numbered lines, each ending in a newline; GetValue hands out the whole text for
// report_comment.
const char *const ReportComment =
    "1.  SD驗收時請確實清點實際出貨件數與出貨明細表之出貨件數是否相符。\n"
    "2.  若有不符之處於備註欄附註，並請出貨人簽名認可同意。\n"
    "3.  SD於驗收完後，確實將出貨電子檔及出貨明細表帶回，出貨電子檔請確實匯入集貨，出貨明細歸檔留存。\n";

// A single line of captions spaced by fixed runs of blanks; GetValue hands it out for sign_here.
std::string SignHere()
{
    return "出貨人簽名:" + std::string(51, ' ') + "SD 簽名:" + std::string(54, ' ') + "(" +
           std::string(22, ' ') + "年" + std::string(16, ' ') + "月" + std::string(16, ' ') + "日)";
}

namespace {

// A signed 32-bit decimal integer; 0 when the text is none.
std::int32_t Amount(const std::string &text)
{
    bool ok = false;
    // Text that is not an int, such as "" or "12a", leaves ok false and gives 0, so a missing or
    // malformed amount adds nothing to a total.
    const int value = QString::fromStdString(text).toInt(&ok);
    return ok ? value : 0;
}

// With the format the header names, 1500 becomes "$1,500".
std::string Money(std::int64_t value) { return "$" + FormatNumber(value); }


// Maps a report name to its layout number. "frxReportList" is 0, and "frxReport_kind" followed by
// one character gives that character's digit value: "frxReport_kind3" (14 + 1 characters) is 3.
// Any other name is -1, which matches none of GetValue's layout lists.
int LayoutOf(const std::string &reportName)
{
    if (reportName == "frxReportList")
        return 0;
    const std::string prefix = "frxReport_kind";
    if (reportName.rfind(prefix, 0) == 0 && reportName.size() == prefix.size() + 1)
        return reportName.back() - '0';
    return -1;
}

// Every selection keeps only printed, uncancelled waybills; when one account is chosen, it is
// bound to the placeholder beside the fixed id in the list.
void AppendCondition(TSqlClause &clause, const TReportSelection &s)
{
    if (s.EveryAccount())
        clause.Add("AND print_time IS NOT NULL AND cancelled=0");
    else
        clause.Add("AND print_time IS NOT NULL AND cancelled=0 AND account_id in('0000000000',?) ",
                   SqlText(s.Account()));
}

} // namespace

TSqlClause BuildClause(const TReportSelection &selection, const std::string &orderList)
{
    TSqlClause clause;
    // A batch selection gets no conditions here, only the order; SelectRows sends batches to their
    // own queries and never builds this clause for them.
    if (!selection.byBatch) {
        clause = BuildDateRangeWhere(selection.dateColumn, selection.firstDay, selection.lastDay);
        AppendCondition(clause, selection);
    }
    clause.Add(" ORDER BY ").AddOrderList(orderList);
    return clause;
}

bool SelectRows(TWaybillDb &db, const TReportSelection &s, const std::string &orderList)
{
    if (!s.byBatch)
        return db.SelectWaybills(BuildClause(s, orderList));
    // Batch rows for every account or for the selection's account, each sorted by orderList.
    if (s.EveryAccount())
        return db.SelectBatchReportRowsAll(s.batchNumber, orderList, s.batchDay);
    return db.SelectBatchReportRows(s.Account(), s.batchNumber, orderList, s.batchDay);
}

void FormatReportAmounts(TWaybill &waybill)
{
    // The report fields are written beside the stored ones, so product_price and insurance keep
    // their own text.
    waybill.Set("frx_product_price", Money(Amount(waybill.Get("product_price"))));
    waybill.Set("frx_insurance", Money(Amount(waybill.Get("insurance"))));
}

void FinishRecord(TWaybill &waybill)
{
    FormatReportAmounts(waybill);
    std::string address = waybill.Get("receiver_address");
    // Only ASCII blanks are removed: "a b c" becomes "abc".
    std::erase(address, ' ');
    waybill.Set("receiver_address", address);
}

// New names invalidate the row * names indexing, so every row and both totals are dropped
// together.
void TListRows::Reset(std::vector<std::string> names)
{
    m_names = std::move(names);
    m_values.clear();
    m_held.clear();
    m_count = 0;
    m_priceTotal = m_insuranceTotal = 0;
}

void TListRows::Add(const TWaybill &record)
{
    // Each record appends exactly one entry per kept name, so the value of name i in row r sits at
    // r * names + i. m_held tells a name the record lacks apart from one it held as empty text.
    for (const std::string &name : m_names) {
        const int line = record.IndexOfName(name);
        m_held.push_back(line >= 0);
        m_values.push_back(line >= 0 ? record.ValueFromIndex(line) : std::string());
    }
    ++m_count;
    m_priceTotal += std::uint32_t(Amount(record.Get("product_price")));
    m_insuranceTotal += std::uint32_t(Amount(record.Get("insurance")));
}

const std::string *TListRows::Value(int row, std::string_view name) const
{
    // A row outside 0..Count-1 holds nothing, so GetValue falls back to its fixed answers.
    if (row < 0 || row >= m_count)
        return nullptr;
    for (std::size_t i = 0; i < m_names.size(); ++i) {
        // Names compare by SameTextBytes and the first match wins; with names {a, b, c}, row 2 and
        // name b read entry 2 * 3 + 1 = 7.
        if (!SameTextBytes(m_names[i], name))
            continue;
        const std::size_t at = std::size_t(row) * m_names.size() + i;
        return m_held[at] ? &m_values[at] : nullptr;
    }
    return nullptr;
}

std::string ReportNameOfKind(const std::string &kind)
{
    static const std::map<std::string, std::string> names = {
        {"kind0", "frxReportList"},   {"kind1", "frxReport_kind1"}, {"kind2", "frxReport_kind2"},
        {"kind3", "frxReport_kind3"}, {"kind4", "frxReport_kind4"}, {"kind5", "frxReport_kind5"}};
    // A key outside kind0..kind5 gives an empty name.
    const auto it = names.find(kind);
    return it == names.end() ? std::string() : it->second;
}

void GetValue(const ValueContext &c, const TListRows &rows, int index, const std::string &name,
              std::optional<std::string> &value)
{
    const auto is = [&name](const char *other) { return SameTextBytes(name, other); };
    // report_kind does not return, so a stored value of that name still replaces it. No later
    // branch matches it, so it never turns into "?".
    if (is("report_kind"))
        value = c.kind;
    // Values kept for the row take precedence over every fixed answer below.
    if (const std::string *held = rows.Value(index, name)) {
        value = *held;
        return;
    }
    const int layout = LayoutOf(c.reportName);
    const auto in = [layout](std::initializer_list<int> layouts) {
        for (const int l : layouts)
            if (l == layout)
                return true;
        return false;
    };
    if (is("report_title"))
        value = Title;
    else if (is("account_info"))
        value = c.stationEdition ? std::string()
                                 : "契客代號 : " + c.account + " (" + c.accountName + ")";
    else if (is("print_time_cap"))
        value = "列印時間 : " + c.now.toString("yyyy-MM-dd HH:mm:ss").toStdString();
    else if (is("page_cap"))
        value = "頁次 : ";
    else if (is("hdr_order_no"))
        value = "訂單編號";
    else if (is("hdr_tracking_number"))
        value = "託運單號";
    else if (is("hdr_receiver_name"))
        value = "收件人";
    else if (is("hdr_receiver_address")) {
        // Each header is offered only to the layouts listed; elsewhere value stays empty and ends
        // as "?". The address header also shows on layout 0, but only when the key is kind0.
        if (in({2, 3, 4, 5}) || (layout == 0 && c.kind == "kind0"))
            value = "地址";
    } else if (is("hdr_comment")) {
        if (in({1, 2, 3, 5}))
            value = "備註";
    } else if (is("hdr_product_name")) {
        if (in({1, 2, 4}))
            value = "品名";
    } else if (is("hdr_package_size_cap")) {
        // Layouts 0 to 4 get the size caption, except that the key kind5 blanks it.
        if (in({0, 1, 2, 3, 4}))
            value = c.kind == "kind5" ? "" : "尺寸";
    } else if (is("hdr_insurance")) {
        if (layout == 0)
            value = "報值";
    } else if (is("hdr_product_price"))
        value = "代收";
    else if (is("hdr_send_date"))
        value = "出貨日期";
    else if (is("total_cap"))
        value = "總計";
    else if (is("lines"))
        value = std::to_string(rows.Count());
    else if (is("amount_cap_insurance")) {
        if (layout == 0)
            value = "報值總金額:";
    } else if (is("amount_insurance")) {
        if (layout == 0)
            value = Money(rows.InsuranceTotal());
    } else if (is("amount_cap"))
        value = "代收總金額:";
    else if (is("amount"))
        value = Money(rows.PriceTotal());
    else if (is("report_comment"))
        value = ReportComment;
    else if (is("sign_here"))
        value = SignHere();
    // Unknown names and headers a layout does not show end here; a value that came in already set
    // is kept.
    if (!value)
        value = "?";
}

} // namespace detaillist
