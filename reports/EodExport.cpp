/*
 * Builds the fixed-width ".eod" export. That covers the query clause, which picks printed,
 * uncancelled waybills with a tracking number, and the 47-field line written for each of them.
 * ViewFields maps a row's 32 values, indexed by the Key enum, to field views; it reformats
 * print_time and the delivery day and fills in fixed values. CutToWidth shortens each field to its
 * code page 950 byte width. WriteRows does this for every cursor row into one reused TCp950Line.
 * RecordFields and JoinLine give the same fields and layout as strings. A malformed print_time or
 * create_time throws std::runtime_error naming the tracking number.
 */
#include "EodExport.h"

#include "Cp950Line.h"
#include "ExportStream.h"
#include "LostCharacters.h"

#include "platform/Cp950.h"
#include "store/KeyIndex.h"
#include "store/RowCursor.h"
#include "store/UploadState.h"
#include "store/Waybill.h"
#include "store/Waybilldb.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace eod {

// Byte widths of the 47 fields in code page 950, in field order; CutToWidth and
// TruncateExportFields measure field i against entry i.
const std::array<int, FieldCount> FieldWidths = {
    1,  2,  12,  35, 10, 2,  4,   2,  4,   8,   1,   13,  1,   2,   30,  20,
    20, 5,  120, 30, 20, 20, 5,   120, 25, 8,   1,   1,   7,   30,  60,  1,
    1,  100, 9,  2,  2,  1,  8,   12, 1,   8,   128, 128, 128, 128, 128};

namespace {

// The text as a whole number; nullopt when it is not one.
std::optional<long long> WholeNumber(std::string_view text)
{
    long long value = 0;
    const char *begin = text.data();
    const char *end = begin + text.size();
    // from_chars takes no leading '+', so it is skipped first. "+" alone, "", "12x" and
    // out-of-range text give nullopt, while "-5" gives -5.
    if (begin != end && *begin == '+')
        ++begin;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    if (begin == end || ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

// True only for a whole number above zero, so "0", "-3" and "abc" are all false.
bool PositiveNumber(std::string_view text)
{
    const auto value = WholeNumber(text);
    return value && *value > 0;
}

// Whole number of the digits text[at, at + length); -1 when one is no digit.
int Digits(std::string_view text, std::size_t at, std::size_t length)
{
    // Reads text[at, at + length) unchecked, so callers check the text's length first; -1 lets
    // IsDay and the range checks reject a non-digit.
    int value = 0;
    for (std::size_t i = at; i < at + length; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// A day of the proleptic Gregorian calendar without a year 0, as QDate
// takes it; checked by hand, as the export reads two dates per waybill.
bool IsDay(int year, int month, int day)
{
    // A year divisible by 100 but not by 400 is no leap year, so its February keeps 28 days; a -1
    // from Digits fails the lower bounds.
    static constexpr int Days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1 || month < 1 || month > 12 || day < 1)
        return false;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= Days[month - 1] + (month == 2 && leap ? 1 : 0);
}

// "YYYY-MM-DD HH:NN:SS" read by hand: a real day and time.
bool IsDateTime(std::string_view text)
{
    // Length and separators are checked before any digit is read, which guarantees the bytes
    // Digits reads exist.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':')
        return false;
    const int hour = Digits(text, 11, 2), minute = Digits(text, 14, 2), second = Digits(text, 17, 2);
    return IsDay(Digits(text, 0, 4), Digits(text, 5, 2), Digits(text, 8, 2)) && hour >= 0 && hour < 24 &&
           minute >= 0 && minute < 60 && second >= 0 && second < 60;
}

void CheckDateTime(std::string_view text, std::string_view number, const char *key)
{
    if (!IsDateTime(text))
        throw std::runtime_error("託運單 " + std::string(number) + " 的 " + key + " 不是日期時間: " +
                                 std::string(text));
}

// "YYYYMMDDHHNNSS" of a checked "YYYY-MM-DD HH:NN:SS".
void CompactDateTime(std::string_view text, std::string_view number, std::string &out)
{
    CheckDateTime(text, number, "print_time");
    out.clear();
    // Offset 0 takes four digits, and offsets 5, 8, 11, 14 and 17 take two each, dropping the
    // separators: "YYYY-MM-DD HH:NN:SS" becomes "YYYYMMDDHHNNSS".
    for (const std::size_t at : {0, 5, 8, 11, 14, 17})
        out.append(text.substr(at, at == 0 ? 4 : 2));
}

void CompactDay(const QDate &day, std::string &out)
{
    // Years outside 1..9999 do not fit the four-digit pattern, so Qt's own formatting writes them.
    if (day.year() < 1 || day.year() > 9999) {
        out = day.toString("yyyyMMdd").toStdString();
        return;
    }
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", day.year(), day.month(), day.day());
    out = text;
}

// A "YYYY-MM-DD" of four, two and two digits that is a real day.
bool IsPlainDay(std::string_view text)
{
    return text.size() == 10 && text[4] == '-' && text[7] == '-' &&
           IsDay(Digits(text, 0, 4), Digits(text, 5, 2), Digits(text, 8, 2));
}

// "YYYY-MM-DD" as Qt reads that layout; the common shape read by hand.
QDate ReadDay(std::string_view text)
{
    // Month or day 0 passes this check but makes an invalid QDate, as month 13 does; DeliveryDay
    // replaces any invalid day with today. Other shapes go to QDate::fromString.
    if (text.size() == 10 && text[4] == '-' && text[7] == '-') {
        const int year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2);
        if (year > 0 && month >= 0 && day >= 0)
            return QDate(year, month, day);
    }
    return QDate::fromString(QString::fromUtf8(text.data(), qsizetype(text.size())), "yyyy-MM-dd");
}

void DeliveryDay(std::string_view delivery, std::string_view created, std::string_view number,
                 const QDate &today, std::string &out)
{
    // A valid plain day is copied digit for digit, without building a QDate.
    if (IsPlainDay(delivery)) { // its digits are the day's
        out.clear();
        out.append(delivery.substr(0, 4)).append(delivery.substr(5, 2)).append(delivery.substr(8, 2));
        return;
    }
    QDate day;
    // With no delivery_date, create_time must be a valid date-time or this throws. Its day plus
    // two days is used, rolling over month and year ends.
    if (delivery.empty()) {
        CheckDateTime(created, number, "create_time");
        day = QDate(Digits(created, 0, 4), Digits(created, 5, 2), Digits(created, 8, 2)).addDays(2);
    } else {
        // Any other text that does not read as a valid day becomes today.
        day = ReadDay(delivery);
        if (!day.isValid())
            day = today;
    }
    CompactDay(day, out);
}

// The record's keys that the line reads, found in one pass over the record.
enum Key {
    // The order must match the names in RecordKeys, since a key's value is its position there;
    // KeyCount (32) sizes RowValues and the column table.
    OrderType, WaybillType, TrackingNumber, OrderNo, AccountId, Temperature, Distance, PackageSize,
    ProductPrice, ReceiverName, ReceiverPhone, ReceiverMobile, ReceiverTovrel5, ReceiverAddress,
    SenderName, SenderPhone, SenderMobile, SenderTovrel5, SenderAddress, PrintTime, DeliveryDate,
    CreateTime, DeliveryTimezone, Insurance, MemberNo, BreakableFlag, PercisionFlag, Comment, TaxIn,
    TaxOut, VisaPrint, PayPrint, KeyCount
};
using RowValues = std::array<std::string_view, KeyCount>;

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

// Position of tracking_number among the 47 fields; it names the waybill in the lost-characters
// note.
constexpr std::size_t TrackingNumberField = 2;

bool NeedsQuotes(const std::string &field)
{
    // Bytes 0x01 to 0x20 (controls and the blank), a double quote or the bar separator force
    // quotes; a zero byte does not.
    for (const unsigned char c : field)
        if ((c >= 0x01 && c <= 0x20) || c == '"' || c == '|')
            return true;
    return false;
}

void AppendQuoted(std::string &out, std::string_view field)
{
    out += '"';
    // Each double quote is written twice: a"b becomes "a""b".
    for (std::size_t quote; (quote = field.find('"')) != std::string_view::npos;) {
        out.append(field.substr(0, quote + 1)) += '"';
        field.remove_prefix(quote + 1);
    }
    out.append(field) += '"';
}

} // namespace

TSqlClause BuildClause(const TReportSelection &selection, Filter filter)
{
    static const char *const Base =
        "AND tracking_number IS NOT NULL AND print_time IS NOT NULL AND cancelled=0";
    TSqlClause clause;
    // Batch selections get no date range; the batch number and day go to SelectBatchExportWaybills
    // instead.
    if (!selection.byBatch)
        clause = BuildDateRangeWhere(selection.dateColumn, selection.firstDay, selection.lastDay);
    auto addFilter = [&](bool withBase) {
        if (withBase)
            clause.Add(Base);
        // All adds no upload condition. Uploaded keeps last_error at the Sent digit, and Failed
        // keeps the two resend states.
        if (filter == Filter::Uploaded)
            clause.Add(" AND last_error=" + UploadDigit(UploadState::Sent));
        else if (filter == Filter::Failed)
            clause.Add(" AND last_error IN (" + UploadDigit(UploadState::WaitingResend) + ","
                       + UploadDigit(UploadState::ResendFailed) + ")");
    };
    // Outside the station edition, exportAll takes every account and anything else only
    // defaultAccount. The station edition limits to accountEdit only when it is filled.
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

namespace {

// The 47 fields of one row, uncut: views of the row's values and of the two
// dates written here.
struct LineFields {
    // Views into the row's values and into printed and delivered below. A copy of this struct
    // would still view the original's two strings, so one object is reused per row.
    std::array<std::string_view, FieldCount> fields;
    std::string printed, delivered;
};

void ViewFields(const RowValues &v, const QDate &today, LineFields &line)
{
    const auto get = [&v](Key key) { return v[std::size_t(key)]; };
    const auto price = WholeNumber(get(ProductPrice));
    const std::string_view receiver = get(ReceiverName);
    const std::string_view zone = get(DeliveryTimezone);
    const std::string_view number = get(TrackingNumber);
    // tax is taxin when that is a positive whole number, else taxout when that is positive, else
    // "0".
    std::string_view tax = "0";
    if (PositiveNumber(get(TaxIn)))
        tax = get(TaxIn);
    else if (PositiveNumber(get(TaxOut)))
        tax = get(TaxOut);
    CompactDateTime(get(PrintTime), number, line.printed);
    DeliveryDay(get(DeliveryDate), get(CreateTime), number, today, line.delivered);
    // Fields by position: 2 is the tracking number. Field 10 is "Y" when product_price reads as a
    // non-zero whole number, and "N" otherwise, unreadable included. Field 14 writes two
    // apostrophes for an empty receiver name. 24 and 25 are the compact print time and delivery
    // day, 27 writes a timezone of "3" as "2", and 41 is the tax chosen above.
    line.fields = {get(OrderType),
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
                   line.printed,
                   line.delivered,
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

// Owning copies of the 47 fields, so they outlive the row and the LineFields.
std::vector<std::string> Copies(const LineFields &line)
{
    return {line.fields.begin(), line.fields.end()};
}

bool IsAscii(std::string_view text)
{
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// The longest head of the field that takes at most width bytes in code page
// 950, never splitting a character; in scratch when it is a copy.
std::string_view CutToWidth(std::string_view field, std::size_t width, std::string &scratch)
{
    // A character never takes more bytes in CP950 than in UTF-8.
    if (field.size() <= width)
        return field;
    // ASCII characters take one byte each in code page 950, so a plain byte cut cannot split a
    // character.
    if (IsAscii(field))
        return field.substr(0, width);
    // Multibyte text longer than width in UTF-8 may still fit once counted in code page 950.
    if (Cp950Length(field) <= width)
        return field;
    // The returned view points into scratch, so it is valid only until the next cut that uses the
    // same scratch.
    scratch = Cp950Cut(field, width);
    return scratch;
}

// What the warning names a field by.
const std::vector<std::string> &FieldNames()
{
    // Indexed like the 47 fields; fields holding fixed values have an empty name.
    static const std::vector<std::string> names = {
        "order_type", "waybill_type", "tracking_number", "order_no", "account_id", "", "temperature",
        "distance", "package_size", "", "", "product_price", "", "", "receiver_name", "receiver_phone",
        "receiver_mobile", "receiver_tovrel5", "receiver_address", "sender_name", "sender_phone",
        "sender_mobile", "sender_tovrel5", "sender_address", "print_time", "delivery_date", "",
        "delivery_timezone", "insurance", "member_no", "", "breakable_flag", "percision_flag", "comment",
        "", "", "", "", "", "", "", "taxin", "", "visa_print", "", "pay_print", ""};
    return names;
}

} // namespace

std::vector<std::string> RecordFields(const TWaybill &w, const QDate &today)
{
    // LinesOf gives, for each Key, the record's line of that name or -1; a missing name reads as
    // empty text.
    const std::vector<int> lines = RecordKeys().LinesOf(w);
    RowValues values;
    for (std::size_t key = 0; key < values.size(); ++key)
        values[key] = lines[key] < 0 ? std::string_view() : std::string_view(w.ValueFromIndex(lines[key]));
    LineFields line;
    ViewFields(values, today, line);
    // The views point into the waybill and into line, so the fields are copied before returning.
    return Copies(line);
}

bool WriteRows(TRowCursor &rows, TExportStream &out, const QDate &today, TLostCharacters &lost,
               const std::function<void()> &step)
{
    // Column positions are looked up by name once. A column the query lacks stays negative and
    // reads as empty in every row.
    std::array<int, KeyCount> columns;
    for (std::size_t key = 0; key < columns.size(); ++key)
        columns[key] = rows.ColumnOf(RecordKeys().Key(key));
    RowValues values;
    LineFields fields;
    TCp950Line line('|');
    std::string scratch;
    while (rows.Next()) {
        for (std::size_t key = 0; key < values.size(); ++key)
            values[key] = columns[key] < 0 ? std::string_view() : rows.Text(columns[key]);
        ViewFields(values, today, fields);
        // The cut fields but the last, each with its bar, then " |".
        line.Clear();
        // The first 46 fields are written, each followed by '|'; field 46, always empty, gives way
        // to the " |" ending.
        for (std::size_t i = 0; i + 1 < std::size_t(FieldCount); ++i) {
            line.Field(CutToWidth(fields.fields[i], std::size_t(FieldWidths[i]), scratch));
            line.Text('|');
        }
        line.Text(" |\r\n");
        out.WriteCp950(line.Bytes());
        // When the encoder dropped characters, the fields are cut again as UTF-8 copies. The
        // waybill is then noted under its tracking number with the names of the fields that lost
        // characters.
        if (line.Lost() > 0) {
            std::vector<std::string> cut = Copies(fields);
            TruncateExportFields(cut);
            lost.Note(cut[TrackingNumberField], FieldsLosingCharacters(cut, FieldNames()));
        }
        if (step)
            step();
    }
    // A cursor failure ends the loop just as the last row does; only Failed tells the two apart.
    return !rows.Failed();
}

void JoinLine(const std::vector<std::string> &fields, std::string &line)
{
    line.clear();
    // Writes at most the first 46 fields and never the last one given: {"a", "b c", ""} gives a|"b
    // c"| |.
    for (std::size_t i = 0; i + 1 < fields.size() && i < FieldCount - 1; ++i) {
        if (NeedsQuotes(fields[i]))
            AppendQuoted(line, fields[i]);
        else
            line += fields[i];
        line += '|';
    }
    line += " |";
}

std::string JoinLine(const std::vector<std::string> &fields)
{
    std::string line;
    JoinLine(fields, line);
    return line;
}

} // namespace eod

void TruncateExportFields(std::vector<std::string> &fields)
{
    // Fields past the 47th have no width, so they stay as they are.
    const std::size_t count = std::min<std::size_t>(fields.size(), eod::FieldCount);
    std::string scratch;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string_view cut = eod::CutToWidth(fields[i], std::size_t(eod::FieldWidths[i]), scratch);
        // cut.size() is taken as the length of the field's kept head; fields that already fit are
        // left untouched.
        if (cut.size() < fields[i].size())
            fields[i].resize(cut.size()); // a head of the field
    }
}
