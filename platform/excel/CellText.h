// A workbook cell as text, Excel serial dates and cell references.
#pragma once
#include "Workbook.h"

#include <QDateTime>
#include <string>
#include <string_view>

namespace excel {

// A cell as the automation layer hands it over as text: empty "", text as
// it is, a number in its shortest decimal form of up to 15 digits, a date as
// the short date of a Taiwanese Windows "YYYY/M/D" with " HH:MM:SS" when the
// time is not midnight, a boolean "TRUE" or "FALSE", an unreadable cell "".
std::string CellText(const Cell &cell);
std::string NumberText(double value);

// Excel's serial day numbers of the 1900 system (with its phantom
// 1900-02-29 at 60).
QDateTime SerialToDateTime(double serial);
double DateTimeToSerial(const QDateTime &value);
// Days the 1904 system's serials lie behind those of the 1900 system.
constexpr double Serial1904Offset = 1462;

// "B5", "$AB$12" -> row and column (1-based); false for anything else or a
// cell outside the sheet's grid.
bool ParseCellReference(std::string_view reference, std::int32_t &row, std::int32_t &column);
// 1 -> "A", 28 -> "AB".
std::string ColumnName(std::int32_t column);

} // namespace excel
