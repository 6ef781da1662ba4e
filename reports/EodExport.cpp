#include "EodExport.h"

#include "foundation/Cp950.h"
#include "store/Waybill.h"
#include "store/Waybilldb.h"

#include <QDateTime>
#include <charconv>
#include <optional>
#include <stdexcept>

namespace eod {

const std::array<int, FieldCount> FieldWidths = {
    1,  2,  12,  35, 10, 2,  4,   2,  4,   8,   1,   13,  1,   2,   30,  20,
    20, 5,  120, 30, 20, 20, 5,   120, 25, 8,   1,   1,   7,   30,  60,  1,
    1,  100, 9,  2,  2,  1,  8,   12, 1,   8,   128, 128, 128, 128, 128};

namespace {

// The text as a whole number; nullopt when it is not one.
std::optional<long long> WholeNumber(const std::string &text)
{
    long long value = 0;
    const char *begin = text.data();
    const char *end = begin + text.size();
    if (begin != end && *begin == '+')
        ++begin;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    if (begin == end || ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

bool PositiveNumber(const std::string &text)
{
    const auto value = WholeNumber(text);
    return value && *value > 0;
}

QDateTime ReadDateTime(const TWaybill &waybill, const char *key)
{
    const std::string text = waybill.Get(key);
    const QDateTime moment = QDateTime::fromString(QString::fromStdString(text), "yyyy-MM-dd HH:mm:ss");
    if (!moment.isValid())
        throw std::runtime_error("託運單 " + waybill.Get("tracking_number") + " 的 " + key +
                                 " 不是日期時間: " + text);
    return moment;
}

std::string DeliveryDay(const TWaybill &waybill, const QDate &today)
{
    const std::string text = waybill.Get("delivery_date");
    QDate day;
    if (text.empty())
        day = ReadDateTime(waybill, "create_time").date().addDays(2);
    else {
        day = QDate::fromString(QString::fromStdString(text), "yyyy-MM-dd");
        if (!day.isValid())
            day = today;
    }
    return day.toString("yyyyMMdd").toStdString();
}

bool NeedsQuotes(const std::string &field)
{
    for (const unsigned char c : field)
        if ((c >= 0x01 && c <= 0x20) || c == '"' || c == '|')
            return true;
    return false;
}

std::string Quoted(const std::string &field)
{
    std::string out = "\"";
    for (const char c : field) {
        out += c;
        if (c == '"')
            out += '"';
    }
    return out + "\"";
}

} // namespace

TSqlClause BuildClause(const TReportSelection &selection, Filter filter)
{
    static const char *const Base =
        "AND tracking_number IS NOT NULL AND print_time IS NOT NULL AND cancelled=0";
    TSqlClause clause;
    if (!selection.byBatch)
        clause = BuildDateRangeWhere(selection.dateColumn, selection.firstDay, selection.lastDay);
    auto addFilter = [&](bool withBase) {
        if (withBase)
            clause.Add(Base);
        if (filter == Filter::Uploaded)
            clause.Add(" AND last_error=1");
        else if (filter == Filter::Failed)
            clause.Add(" AND last_error IN (2,3)");
    };
    if (!selection.stationEdition) {
        if (selection.exportAll)
            addFilter(true);
        else {
            clause.Add(Base).Add(" AND waybill.account_id=?", SqlText(selection.defaultAccount));
            addFilter(false);
        }
    } else {
        if (!selection.accountEdit.empty())
            clause.Add("AND waybill.account_id=? ", SqlText(selection.accountEdit));
        addFilter(true);
    }
    clause.Add(" ORDER BY tracking_number ASC");
    return clause;
}

bool SelectRows(TWaybillDb &db, const TReportSelection &selection, const TSqlClause &clause)
{
    if (selection.byBatch)
        return db.SelectBatchExportWaybills(clause, selection.batchNumber, selection.batchDay);
    return db.SelectExportWaybills(clause);
}

std::vector<std::string> RecordFields(const TWaybill &w, const QDate &today)
{
    const auto get = [&w](const char *key) { return w.Get(key); };
    const auto price = WholeNumber(get("product_price"));
    const std::string receiver = get("receiver_name");
    const std::string zone = get("delivery_timezone");
    std::string tax = "0";
    if (PositiveNumber(get("taxin")))
        tax = get("taxin");
    else if (PositiveNumber(get("taxout")))
        tax = get("taxout");
    return {get("order_type"),
            get("waybill_type"),
            get("tracking_number"),
            get("order_no"),
            get("account_id"),
            "00",
            get("temperature"),
            get("distance"),
            get("package_size"),
            "",
            price.value_or(0) == 0 ? "N" : "Y",
            get("product_price"),
            "",
            "",
            receiver.empty() ? "''" : receiver,
            get("receiver_phone"),
            get("receiver_mobile"),
            get("receiver_tovrel5"),
            get("receiver_address"),
            get("sender_name"),
            get("sender_phone"),
            get("sender_mobile"),
            get("sender_tovrel5"),
            get("sender_address"),
            ReadDateTime(w, "print_time").toString("yyyyMMddHHmmss").toStdString(),
            DeliveryDay(w, today),
            "4",
            zone == "3" ? "2" : zone,
            get("insurance"),
            get("member_no"),
            "",
            get("breakable_flag"),
            get("percision_flag"),
            get("comment"),
            "",
            "",
            "",
            "0",
            "",
            "",
            "N",
            tax,
            "",
            get("visa_print"),
            "",
            get("pay_print"),
            ""};
}

std::string JoinLine(const std::vector<std::string> &fields)
{
    std::string line;
    for (std::size_t i = 0; i + 1 < fields.size() && i < FieldCount - 1; ++i) {
        line += NeedsQuotes(fields[i]) ? Quoted(fields[i]) : fields[i];
        line += '|';
    }
    return line + " |";
}

std::string FileBytes(const std::vector<const TWaybill *> &waybills, const QDate &today)
{
    std::string text;
    for (const TWaybill *waybill : waybills) {
        std::vector<std::string> fields = RecordFields(*waybill, today);
        TruncateExportFields(fields);
        text += JoinLine(fields);
        text += "\r\n";
    }
    return Utf8ToCp950(text);
}

} // namespace eod

void TruncateExportFields(std::vector<std::string> &fields)
{
    const std::size_t count = std::min<std::size_t>(fields.size(), eod::FieldCount);
    for (std::size_t i = 0; i < count; ++i)
        if (Cp950Length(fields[i]) > std::size_t(eod::FieldWidths[i]))
            fields[i] = Cp950Cut(fields[i], std::size_t(eod::FieldWidths[i]));
}
