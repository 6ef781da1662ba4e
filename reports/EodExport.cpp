#include "EodExport.h"

#include "foundation/Cp950.h"
#include "store/KeyIndex.h"
#include "store/Waybill.h"
#include "store/Waybilldb.h"

#include <QDateTime>
#include <charconv>
#include <optional>
#include <stdexcept>
#include <string_view>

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

// "YYYY-MM-DD HH:NN:SS" read by hand: the export reads one per waybill.
QDateTime ParseDateTime(std::string_view text)
{
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':')
        return {};
    const auto number = [&text](std::size_t at, std::size_t length) {
        int value = 0;
        for (std::size_t i = at; i < at + length; ++i) {
            if (text[i] < '0' || text[i] > '9')
                return -1;
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    const QDate day(number(0, 4), number(5, 2), number(8, 2));
    const QTime time(number(11, 2), number(14, 2), number(17, 2));
    if (!day.isValid() || !time.isValid())
        return {};
    return QDateTime(day, time);
}

QDateTime ReadDateTime(const std::string &text, const std::string &number, const char *key)
{
    const QDateTime moment = ParseDateTime(text);
    if (!moment.isValid())
        throw std::runtime_error("託運單 " + number + " 的 " + key + " 不是日期時間: " + text);
    return moment;
}

std::string DeliveryDay(const std::string &delivery, const std::string &created,
                        const std::string &number, const QDate &today)
{
    QDate day;
    if (delivery.empty())
        day = ReadDateTime(created, number, "create_time").date().addDays(2);
    else {
        day = QDate::fromString(QString::fromStdString(delivery), "yyyy-MM-dd");
        if (!day.isValid())
            day = today;
    }
    return day.toString("yyyyMMdd").toStdString();
}

// The record's keys that the line reads, found in one pass over the record.
enum Key {
    OrderType, WaybillType, TrackingNumber, OrderNo, AccountId, Temperature, Distance, PackageSize,
    ProductPrice, ReceiverName, ReceiverPhone, ReceiverMobile, ReceiverTovrel5, ReceiverAddress,
    SenderName, SenderPhone, SenderMobile, SenderTovrel5, SenderAddress, PrintTime, DeliveryDate,
    CreateTime, DeliveryTimezone, Insurance, MemberNo, BreakableFlag, PercisionFlag, Comment, TaxIn,
    TaxOut, VisaPrint, PayPrint
};

const TKeyIndex &RecordKeys()
{
    static const TKeyIndex keys(
        {"order_type",       "waybill_type",    "tracking_number", "order_no",
         "account_id",       "temperature",     "distance",        "package_size",
         "product_price",    "receiver_name",   "receiver_phone",  "receiver_mobile",
         "receiver_tovrel5", "receiver_address", "sender_name",    "sender_phone",
         "sender_mobile",    "sender_tovrel5",  "sender_address",  "print_time",
         "delivery_date",    "create_time",     "delivery_timezone", "insurance",
         "member_no",        "breakable_flag",  "percision_flag",  "comment",
         "taxin",            "taxout",          "visa_print",      "pay_print"});
    return keys;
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
    const std::vector<int> lines = RecordKeys().LinesOf(w);
    static const std::string none;
    const auto get = [&](Key key) -> const std::string & {
        const int line = lines[std::size_t(key)];
        return line < 0 ? none : w.ValueFromIndex(line);
    };
    const auto price = WholeNumber(get(ProductPrice));
    const std::string &receiver = get(ReceiverName);
    const std::string &zone = get(DeliveryTimezone);
    const std::string &number = get(TrackingNumber);
    std::string tax = "0";
    if (PositiveNumber(get(TaxIn)))
        tax = get(TaxIn);
    else if (PositiveNumber(get(TaxOut)))
        tax = get(TaxOut);
    return {get(OrderType),
            get(WaybillType),
            number,
            get(OrderNo),
            get(AccountId),
            "00",
            get(Temperature),
            get(Distance),
            get(PackageSize),
            "",
            price.value_or(0) == 0 ? "N" : "Y",
            get(ProductPrice),
            "",
            "",
            receiver.empty() ? "''" : receiver,
            get(ReceiverPhone),
            get(ReceiverMobile),
            get(ReceiverTovrel5),
            get(ReceiverAddress),
            get(SenderName),
            get(SenderPhone),
            get(SenderMobile),
            get(SenderTovrel5),
            get(SenderAddress),
            ReadDateTime(get(PrintTime), number, "print_time").toString("yyyyMMddHHmmss").toStdString(),
            DeliveryDay(get(DeliveryDate), get(CreateTime), number, today),
            "4",
            zone == "3" ? "2" : zone,
            get(Insurance),
            get(MemberNo),
            "",
            get(BreakableFlag),
            get(PercisionFlag),
            get(Comment),
            "",
            "",
            "",
            "0",
            "",
            "",
            "N",
            tax,
            "",
            get(VisaPrint),
            "",
            get(PayPrint),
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

void AppendLine(std::string &text, const TWaybill &waybill, const QDate &today)
{
    std::vector<std::string> fields = RecordFields(waybill, today);
    TruncateExportFields(fields);
    text += JoinLine(fields);
    text += "\r\n";
}

} // namespace eod

void TruncateExportFields(std::vector<std::string> &fields)
{
    const std::size_t count = std::min<std::size_t>(fields.size(), eod::FieldCount);
    for (std::size_t i = 0; i < count; ++i)
        if (Cp950Length(fields[i]) > std::size_t(eod::FieldWidths[i]))
            fields[i] = Cp950Cut(fields[i], std::size_t(eod::FieldWidths[i]));
}
