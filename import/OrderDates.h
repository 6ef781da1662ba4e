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
// Whether the layout separates its parts with "/".
bool IsSlashDateLayout(const std::string &pattern);

// A name=value list's value for the value as name (any letter case); false
// and no change when the list has no such name or there is no list.
bool LookupCodeConversion(const TIniConfig *list, std::string &value);
