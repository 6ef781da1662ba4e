/*
 * Combines date-time values, converts between UTC and a zone by reading only their date and time
 * fields, and formats and parses date text. SetDateFormat or SetIsoDateFormat changes one static
 * setting that every later DateToStr and TryStrToDate call reads.
 */
#include "Datetimeex.h"
#include "platform/Clock.h"
#include <array>
#include <cctype>
#include <charconv>
#include <stdexcept>

QDateTime CombineDateTime(const QDateTime &date, const QDateTime &time)
{
    // The copy keeps the first argument's date and time spec; only its time of day is replaced.
    QDateTime combined = date;
    combined.setTime(time.time());
    return combined;
}

namespace {
// Whether the zone's rules of today have daylight saving; many zones had it
// once and dropped it long ago.
bool observesDaylightSaving(const QTimeZone &zone, const QDateTime &now)
{
    if (zone.isDaylightTime(now))
        return true;
    // Outside daylight time, a transition with a daylight offset within a year either side of now
    // still counts the zone as observing it.
    for (const auto &transition : zone.transitions(now.addYears(-1), now.addYears(1)))
        if (transition.daylightTimeOffset != 0)
            return true;
    return false;
}
} // namespace

QDateTime MakeUTCTime(const QDateTime &local, const QTimeZone &zone)
{
    const QDateTime now = platform::Now();
    if (!zone.isValid() || !observesDaylightSaving(zone, now))
        throw std::runtime_error("TIME_ZONE_ID_UNKNOWN");
    // UTC = local + bias, the bias being minus the zone's offset now.
    const int offset = zone.offsetFromUtc(now);
    // The fields are read as UTC and shifted back by the offset: with an offset of +28800 seconds,
    // a local 10:00 becomes 02:00 UTC, whatever date local holds.
    return QDateTime(local.date(), local.time(), QTimeZone::utc()).addSecs(-offset);
}

QDateTime MakeUTCTime(const QDateTime &local) { return MakeUTCTime(local, QTimeZone::systemTimeZone()); }

QDateTime UTCToSystemTime(const QDateTime &utc, const QTimeZone &zone)
{
    if (!zone.isValid())
        return utc;
    // Rebuilding from the fields drops any zone utc carried, so it is always read as UTC before
    // toTimeZone.
    const QDateTime converted = QDateTime(utc.date(), utc.time(), QTimeZone::utc()).toTimeZone(zone);
    return converted.isValid() ? converted : utc;
}

QDateTime UTCToSystemTime(const QDateTime &utc) { return UTCToSystemTime(utc, QTimeZone::systemTimeZone()); }

QDateTime SystemTimeToUTC(const QDateTime &local, const QTimeZone &zone)
{
    if (!zone.isValid())
        return local;
    const QDateTime converted = QDateTime(local.date(), local.time(), zone).toUTC();
    return converted.isValid() ? converted : local;
}

QDateTime SystemTimeToUTC(const QDateTime &local) { return SystemTimeToUTC(local, QTimeZone::systemTimeZone()); }

namespace {
struct DateSettings {
    char separator = '/';
    std::string shortDateFormat = "YYYY/M/D";
};

DateSettings &settings()
{
    static DateSettings value;
    return value;
}

char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

std::string padded(int value, std::size_t width)
{
    std::string text = std::to_string(value);
    return text.size() < width ? std::string(width - text.size(), '0') + text : text;
}
} // namespace

char DateSeparator() { return settings().separator; }
std::string ShortDateFormat() { return settings().shortDateFormat; }

void SetIsoDateFormat()
{
    SetDateFormat('-', "YYYY-MM-DD");
}

void SetDateFormat(char separator, std::string shortDateFormat)
{
    settings().separator = separator;
    settings().shortDateFormat = std::move(shortDateFormat);
}

std::string IsoDateText(const QDate &date) { return date.toString("yyyy-MM-dd").toStdString(); }

std::string DateToStr(const QDate &date)
{
    const std::string &format = settings().shortDateFormat;
    std::string out;
    // Walks the format in runs of one letter, case ignored: "MM" is one run of two, and "YYYY" one
    // run of four.
    for (std::size_t i = 0; i < format.size();) {
        const char c = lower(format[i]);
        std::size_t run = 1;
        while (i + run < format.size() && lower(format[i + run]) == c)
            ++run;
        // Each run is one field: one or two y give the year modulo 100 in two digits, three or
        // more give at least four digits, and each "/" writes the configured separator, so
        // "YYYY/M/D" with "-" puts "-" between the fields.
        if (c == 'y')
            out += run <= 2 ? padded(date.year() % 100, 2) : padded(date.year(), 4);
        else if (c == 'm')
            out += padded(date.month(), run >= 2 ? 2 : 1);
        else if (c == 'd')
            out += padded(date.day(), run >= 2 ? 2 : 1);
        else if (c == '/')
            out.append(run, settings().separator);
        else
            out.append(format, i, run);
        i += run;
    }
    return out;
}

bool TryStrToDate(std::string_view text, QDate &date)
{
    // Which of year, month and day comes first, second and third.
    std::array<char, 3> order{};
    std::size_t found = 0;
    // Only the first y, m and d letters fix the order; a format lacking any of them makes every
    // text fail.
    for (const char f : settings().shortDateFormat) {
        const char c = lower(f);
        if ((c == 'y' || c == 'm' || c == 'd') && found < 3
            && std::find(order.begin(), order.begin() + found, c) == order.begin() + found)
            order[found++] = c;
    }
    if (found != 3)
        return false;

    int year = 0, month = 0, day = 0;
    std::size_t pos = 0;
    for (std::size_t part = 0; part < 3; ++part) {
        while (pos < text.size() && text[pos] == ' ')
            ++pos;
        int value = 0;
        const auto [next, ec] = std::from_chars(text.data() + pos, text.data() + text.size(), value);
        if (ec != std::errc() || value < 0)
            return false;
        pos = static_cast<std::size_t>(next - text.data());
        while (pos < text.size() && text[pos] == ' ')
            ++pos;
        if (part < 2) {
            // Spaces may stand around each number, but both separators are required and must be
            // the configured one.
            if (pos >= text.size() || text[pos] != settings().separator)
                return false;
            ++pos;
        }
        (order[part] == 'y' ? year : order[part] == 'm' ? month : day) = value;
    }
    if (pos != text.size())
        return false;
    const QDate read(year, month, day);
    // QDate rejects impossible fields such as month 13 or day 30 of month 2, and year 0 is refused
    // here too.
    if (!read.isValid() || year < 1)
        return false;
    date = read;
    return true;
}
