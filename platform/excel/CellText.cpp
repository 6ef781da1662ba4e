/*
 * Turns cells into the text the automation layer reads, converts between 1900-system serial
 * numbers and QDateTime, and handles A1-style references and column letters. CellText picks a
 * formatter by cell kind: dates go through SerialToDateTime and numbers through NumberText.
 * SerialToDateTime and DateTimeToSerial share kEpoch and the same one-day shift for small serials.
 */
#include "CellText.h"

#include <cctype>
#include <cmath>
#include <cstdio>

namespace excel {

namespace {
const QDate kEpoch(1899, 12, 30);

std::string DateText(double serial)
{
    const QDateTime value = SerialToDateTime(serial);
    const QDate date = value.date();
    const QTime time = value.time();
    char buffer[64];
    // A serial below one day has no date part, so only the clock shows: 0.75 gives "18:00:00".
    if (serial >= 0 && serial < 1) {
        std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", time.hour(), time.minute(), time.second());
        return buffer;
    }
    // n is the length of the date text, so the time is appended straight after it.
    int n = std::snprintf(buffer, sizeof buffer, "%d/%d/%d", date.year(), date.month(), date.day());
    if (time != QTime(0, 0))
        std::snprintf(buffer + n, sizeof buffer - std::size_t(n), " %02d:%02d:%02d", time.hour(),
                      time.minute(), time.second());
    return buffer;
}
} // namespace

std::string NumberText(double value)
{
    // Infinities give "NaN" as well as NaN itself.
    if (!std::isfinite(value))
        return "NaN";
    char buffer[64];
    // Up to 15 significant digits with trailing zeros dropped, so 0.1 + 0.2 prints "0.3" and 1e20
    // prints "1E+20".
    std::snprintf(buffer, sizeof buffer, "%.15G", value);
    std::string text(buffer);
    // "1.5E+20" as Excel writes it; C's exponent has at least two digits.
    return text == "-0" ? "0" : text;
}

std::string CellText(const Cell &cell)
{
    switch (cell.kind) {
    case CellKind::Empty:
    case CellKind::Unreadable:
        return {};
    case CellKind::Text:
        return cell.text;
    case CellKind::Number:
        return NumberText(cell.number);
    case CellKind::Date:
        return DateText(cell.number);
    case CellKind::Boolean:
        return cell.number != 0 ? "TRUE" : "FALSE";
    }
    // Reached only for a kind value outside the listed enumerators.
    return {};
}

QDateTime SerialToDateTime(double serial)
{
    // A non-finite or out-of-range serial gives a null QDateTime.
    if (!std::isfinite(serial) || serial < 0 || serial > 2958466)
        return {};
    double day = std::floor(serial);
    // Serials below the phantom leap day count from one day later.
    if (day > 0 && day < 61)
        day += 1;
    // The day's fraction in whole seconds: 45000.5 gives 43200, so 12:00:00. A fraction that
    // rounds up to 86400 carries one day into the date on the next line and leaves midnight.
    const auto seconds = std::int64_t(std::llround((serial - std::floor(serial)) * 86400.0));
    const QDate date = kEpoch.addDays(std::int64_t(day) + seconds / 86400);
    return QDateTime(date, QTime(0, 0).addSecs(int(seconds % 86400)));
}

double DateTimeToSerial(const QDateTime &value)
{
    // Day offsets 1 to 60 are taken down by one; an offset of 61 or more is the serial unchanged.
    double day = double(kEpoch.daysTo(value.date()));
    if (day > 0 && day < 61)
        day -= 1;
    return day + QTime(0, 0).secsTo(value.time()) / 86400.0;
}

bool ParseCellReference(std::string_view reference, std::int32_t &row, std::int32_t &column)
{
    // For "$AB$12", the dollar is skipped, A then B give 1*26+2 = 28, the second dollar is skipped
    // and 12 is the row.
    std::size_t i = 0;
    if (i < reference.size() && reference[i] == '$')
        ++i;
    std::int64_t col = 0;
    const std::size_t letters = i;
    while (i < reference.size() && std::isalpha(static_cast<unsigned char>(reference[i]))) {
        col = col * 26 + (std::toupper(static_cast<unsigned char>(reference[i])) - 'A' + 1);
        // Checked after each letter, so a long run of letters fails before col can grow without
        // bound; the row digits below work the same way.
        if (col > Sheet::MaxColumns)
            return false;
        ++i;
    }
    if (i == letters)
        return false;
    if (i < reference.size() && reference[i] == '$')
        ++i;
    std::int64_t r = 0;
    const std::size_t digits = i;
    while (i < reference.size() && std::isdigit(static_cast<unsigned char>(reference[i]))) {
        r = r * 10 + (reference[i] - '0');
        if (r > Sheet::MaxRows)
            return false;
        ++i;
    }
    // Rejects a reference with no digits, with anything after them such as "A1:B2", or with row 0.
    // row and column are left untouched on failure.
    if (i == digits || i != reference.size() || r < 1)
        return false;
    row = std::int32_t(r);
    column = std::int32_t(col);
    return true;
}

std::string ColumnName(std::int32_t column)
{
    std::string name;
    // Bijective base 26 with no zero digit: 28 gives 'B' from (27 % 26), then 1 gives 'A', so
    // "AB". Zero or a negative column gives "".
    while (column > 0) {
        const int digit = (column - 1) % 26;
        name.insert(name.begin(), char('A' + digit));
        column = (column - 1) / 26;
    }
    return name;
}

} // namespace excel
