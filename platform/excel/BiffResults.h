// The .xls cells freexl misreads: cached formula results, booleans and error values.
#pragma once
#include "Workbook.h"

#include <string>
#include <string_view>
#include <vector>

namespace excel {

// A cell at its 1-based row and column.
struct PlacedCell {
    std::int32_t row;
    std::int32_t column;
    Cell cell;
};

struct BiffSheetCells {
    std::string name;
    std::vector<PlacedCell> cells;
};

// The cells of an Excel 97-2003 workbook stream that freexl gives wrong or
// not at all: every formula as its cached result (number, date, text,
// boolean, error value), booleans and error values. One entry per
// worksheet of the sheet list. A stream of an older Excel gives none; a
// formula whose result is missing or damaged gives an unreadable cell.
std::vector<BiffSheetCells> ReadBiffResultCells(std::string_view stream);

// The "Workbook" stream of a compound file. Throws WorkbookError.
std::string ReadWorkbookStream(const std::string &path);

} // namespace excel
