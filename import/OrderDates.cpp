/*
 * Reads order texts as dates under a named layout, rewrites them as "yyyy-MM-dd", and swaps code
 * names for their codes through a name=value list. The compact layouts are read digit by digit
 * here. The separated layouts go through the program-wide date format, which is set before each
 * read and left that way afterwards. YearFitsLayout only counts the leading digits of the year, so
 * a year of the wrong width can be told apart from a date that merely fails to parse.
 */
#include "OrderDates.h"

#include "foundation/Datetimeex.h"
#include "foundation/Iniconfig.h"
#include "platform/TextCompare.h"

#include <QDate>

namespace {

// Reads exactly count digits starting at from; it stops with false when the text ends early or a
// non-digit appears. For example, "20240131" read from 4 with count 2 gives 1.
bool ReadDigits(const std::string &text, std::size_t from, std::size_t count, int &number)
{
    number = 0;
    for (std::size_t i = from; i < from + count; ++i) {
        if (i >= text.size() || text[i] < '0' || text[i] > '9')
            return false;
        number = number * 10 + (text[i] - '0');
    }
    return true;
}

// Only the first eight characters are read: four for the year, two for the month, two for the day.
// Characters after them are not looked at.
bool ReadCompact(const std::string &value, QDate &date)
{
    int year = 0, month = 0, day = 0;
    if (!ReadDigits(value, 0, 4, year) || !ReadDigits(value, 4, 2, month) || !ReadDigits(value, 6, 2, day))
        return false;
    const QDate read(year, month, day);
    // The day must exist in its month and the year must be 1 to 9999, so "20230229" fails.
    if (!read.isValid() || year < 1 || year > 9999)
        return false;
    date = read;
    return true;
}

bool ReadSeparated(char separator, const char *layout, const std::string &value, QDate &date)
{
    // SetDateFormat changes the program-wide date setting, and it stays changed after this read.
    SetDateFormat(separator, layout);
    return TryStrToDate(value, date);
}

// The three layouts share their reading; names map by their form.
bool Convert(const std::string &pattern, const char *compact, const char *slash, const char *hyphen,
             std::string &value)
{
    QDate date;
    bool ok = false;
    if (SameTextBytes(pattern, compact))
        ok = ReadCompact(value, date);
    else if (SameTextBytes(pattern, slash))
        ok = ReadSeparated('/', "YYYY/MM/DD", value, date);
    else if (SameTextBytes(pattern, hyphen))
        ok = ReadSeparated('-', "YYYY-MM-DD", value, date);
    // On failure the value is emptied rather than left as written.
    value = ok ? date.toString("yyyy-MM-dd").toStdString() : std::string();
    return ok;
}

} // namespace

bool ConvertGregorianDate(const std::string &pattern, std::string &value)
{
    return Convert(pattern, "YYYYMMDD", "YYYY/MM/DD", "YYYY-MM-DD", value);
}

bool ConvertRocDate(const std::string &pattern, std::string &value)
{
    return Convert(pattern, "YYYMMDD", "YYY/MM/DD", "YYY-MM-DD", value);
}

bool YearFitsLayout(const std::string &pattern, const std::string &value)
{
    // Leading blanks are skipped; an all-blank text counts zero digits.
    std::size_t start = value.find_first_not_of(' ');
    if (start == std::string::npos)
        start = value.size();
    std::size_t digits = 0;
    while (start + digits < value.size() && value[start + digits] >= '0' && value[start + digits] <= '9')
        ++digits;
    // For example, "1130131" has 7 digits and fits this layout, while "20240131" has 8 and does
    // not.
    if (SameTextBytes(pattern, "YYYMMDD"))
        return digits == 7;
    if (SameTextBytes(pattern, "YYY/MM/DD") || SameTextBytes(pattern, "YYY-MM-DD"))
        return digits == 3;
    if (SameTextBytes(pattern, "YYYY/MM/DD") || SameTextBytes(pattern, "YYYY-MM-DD"))
        return digits == 4;
    return true;
}

bool IsSlashDateLayout(const std::string &pattern)
{
    return SameTextBytes(pattern, "YYYY/MM/DD") || SameTextBytes(pattern, "YYY/MM/DD");
}

// With no list the value is left unchanged.
bool LookupCodeConversion(const TIniConfig *list, std::string &value)
{
    if (!list)
        return false;
    const std::int32_t i = list->IndexOfName(value);
    if (i < 0)
        return false;
    value = list->ValueAt(i);
    return true;
}
