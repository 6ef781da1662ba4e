// Whether a cell's number format shows a date or time.
#pragma once
#include <string_view>

namespace excel {

// Whether a cell's number format shows its number as a date or time, so the
// cell reads as a date. The same rules serve .xlsx and .xls files.

// Built-in format ids that are dates or times, the Asian ones included.
bool IsBuiltInDateFormat(int id);
// A format code shows a date or time when, outside quoted text, escapes and
// bracketed codes, it holds a day, month, year, hour or second code.
bool IsDateFormatCode(std::string_view code);

} // namespace excel
