// Date-time helpers: combining, UTC conversions and the program's date text format.
#pragma once
#include <QDateTime>
#include <QTimeZone>
#include <string>
#include <string_view>

// Date-time values are taken by their date and time-of-day fields.

// The date of the first with the time of day of the second.
QDateTime CombineDateTime(const QDateTime &date, const QDateTime &time);

// Local to UTC by the zone's offset at this moment (platform::Now), daylight
// saving included while it is in force. Throws std::runtime_error
// "TIME_ZONE_ID_UNKNOWN" in a zone without daylight saving.
QDateTime MakeUTCTime(const QDateTime &local);
QDateTime MakeUTCTime(const QDateTime &local, const QTimeZone &zone);
// Conversions by the zone's rules for the moment converted; the argument
// comes back unchanged when the zone cannot be read.
QDateTime UTCToSystemTime(const QDateTime &utc);
QDateTime UTCToSystemTime(const QDateTime &utc, const QTimeZone &zone);
QDateTime SystemTimeToUTC(const QDateTime &local);
QDateTime SystemTimeToUTC(const QDateTime &local, const QTimeZone &zone);

// The program-wide date text settings that every date/text conversion uses.
// Until SetIsoDateFormat runs they are "/" and "YYYY/M/D".
char DateSeparator();
std::string ShortDateFormat();
// Separator "-", short date format "YYYY-MM-DD".
void SetIsoDateFormat();
// Any separator and short date format ("/" in the format stands for the
// separator).
void SetDateFormat(char separator, std::string shortDateFormat);

// A date as text in the short date format ("/" in the format stands for the
// separator).
std::string DateToStr(const QDate &date);
// The date as "yyyy-MM-dd", whatever the settings above say: the form the
// database and the waybill keys hold.
std::string IsoDateText(const QDate &date);
// Reads year, month and day in the short date format's order, separated by
// the separator; false when the text is not such a valid date.
bool TryStrToDate(std::string_view text, QDate &date);
