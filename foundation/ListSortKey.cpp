/*
 * Turns a cell text into a sort key once, then orders two keys for a column sort. ListSortKey
 * tries the text as a date and as a plain number, and keeps its bytes, converted through
 * Utf8ToCp950 unless they are all ASCII. CompareSortKeys compares by date when both keys hold one,
 * else by number when both do. Otherwise it puts a number before a text, and compares the bytes of
 * two texts.
 */
#include "foundation/ListSortKey.h"

#include "foundation/Datetimeex.h"
#include "platform/Cp950.h"

#include <QDate>

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>

namespace {

std::string_view trimBlanks(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// A date in the program-wide short date format; the result is the day number.
std::optional<qint64> readDate(std::string_view text)
{
    QDate date;
    if (!TryStrToDate(text, date) || date.year() < 1)
        return std::nullopt;
    return date.toJulianDay();
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t countDigits(std::string_view text, std::size_t pos)
{
    std::size_t n = 0;
    // Stops at the first non-digit or at the end; a pos at or past the end gives 0.
    while (pos + n < text.size() && isDigit(text[pos + n]))
        ++n;
    return n;
}

// A plain decimal number: sign, digits with an optional "." part, optional
// exponent; blanks around allowed. Every "," is dropped first.
std::optional<double> readNumber(std::string_view raw)
{
    // Thousands separators are dropped wherever they stand, so "1,234.5" reads as 1234.5 and ",5"
    // as 5.
    std::string cleaned;
    cleaned.reserve(raw.size());
    for (char c : raw)
        if (c != ',')
            cleaned += c;
    std::string_view text = trimBlanks(cleaned);
    // from_chars takes no leading "+", so it is removed here.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    std::size_t pos = (!text.empty() && text.front() == '-') ? 1 : 0;
    const std::size_t intDigits = countDigits(text, pos);
    pos += intDigits;
    std::size_t fracDigits = 0;
    if (pos < text.size() && text[pos] == '.') {
        fracDigits = countDigits(text, pos + 1);
        pos += 1 + fracDigits;
    }
    // A text made only of a sign and a dot, such as "-." or ".", is no number.
    if (intDigits + fracDigits == 0)
        return std::nullopt;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        std::size_t expPos = pos + 1;
        if (expPos < text.size() && (text[expPos] == '+' || text[expPos] == '-'))
            ++expPos;
        const std::size_t expDigits = countDigits(text, expPos);
        // An "e" needs digits after it, so "1e" and "1e+" are rejected.
        if (expDigits == 0)
            return std::nullopt;
        pos = expPos + expDigits;
    }
    // Anything left over, as in "12abc", rejects the whole text.
    if (pos != text.size())
        return std::nullopt;
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also fails for a value out of range, such as "1e999", which then reads as no
    // number.
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

template <typename T>
int order(const T &a, const T &b)
{
    return a > b ? 1 : (a < b ? -1 : 0);
}

// Byte order of texts already in CP950, so Chinese text sorts by its
// character codes; the result is the first byte difference, or the length
// difference when one text starts the other.
int compareBytes(const std::string &x, const std::string &y)
{
    const std::size_t common = std::min(x.size(), y.size());
    for (std::size_t i = 0; i < common; ++i) {
        // Bytes are taken unsigned, so CP950 bytes from 0x80 up sort after every ASCII byte.
        const int dx = static_cast<unsigned char>(x[i]);
        const int dy = static_cast<unsigned char>(y[i]);
        if (dx != dy)
            return dx - dy;
    }
    // Example: "ab" against "abc" gives -1.
    return static_cast<int>(x.size()) - static_cast<int>(y.size());
}

} // namespace

TListSortKey ListSortKey(const std::string &text)
{
    TListSortKey key;
    key.date = readDate(text);
    key.number = readNumber(text);
    const bool ascii = std::all_of(text.begin(), text.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    key.bytes = ascii ? text : Utf8ToCp950(text);
    return key;
}

int CompareSortKeys(const TListSortKey &key1, const TListSortKey &key2, int sortCode)
{
    // A negative sortCode means descending; zero and positive codes ascend.
    const int direction = sortCode < 0 ? -1 : 1;
    if (key1.date && key2.date)
        return direction * order(*key1.date, *key2.date);
    // Example with sortCode -2 and the numbers 3 and 5: order gives -1, times -1 gives 1, so 5
    // sorts first.
    if (key1.number && key2.number)
        return direction * order(*key1.number, *key2.number);
    // Numbers stay above texts whichever the direction.
    if (key1.number)
        return -1;
    if (key2.number)
        return 1;
    // Descending swaps the arguments instead of negating the result.
    return direction > 0 ? compareBytes(key1.bytes, key2.bytes) : compareBytes(key2.bytes, key1.bytes);
}
