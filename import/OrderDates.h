// Order texts read as dates under the settings' date layouts, and code conversions.
#pragma once
#include <string>

class TIniConfig;

// Order texts to dates under the date layouts of the settings. On success the
// value becomes "YYYY-MM-DD"; on failure the empty text. The program-wide
// date settings stay as the layout set them. An unknown layout fails.

// "YYYYMMDD", "YYYY/MM/DD", "YYYY-MM-DD" (any letter case).
bool ConvertGregorianDate(const std::string &pattern, std::string &value);
// "YYYMMDD", "YYY/MM/DD", "YYY-MM-DD", for a value whose Republic-of-China
// year has already been replaced by the Western year.
bool ConvertRocDate(const std::string &pattern, std::string &value);
// Whether the year at the front of an order text has the digits of the
// layout's year (four for a Western, three for a Republic-of-China layout;
// seven digits in all for "YYYMMDD"), so that a Western date under a
// Republic-of-China layout, or the other way round, is no date of it. The
// text comes as written, before any year is replaced. Layouts that read the
// year otherwise ("YYYYMMDD", unknown names) leave it to the conversion.
bool YearFitsLayout(const std::string &pattern, const std::string &value);
// Whether the layout separates its parts with "/".
bool IsSlashDateLayout(const std::string &pattern);

// A name=value list's value for the value as name (any letter case); false
// and no change when the list has no such name or there is no list.
bool LookupCodeConversion(const TIniConfig *list, std::string &value);
