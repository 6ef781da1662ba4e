/*
 * Walks the first sheet of one order workbook row by row. The constructor opens the workbook
 * hidden, makes its first sheet active and turns alerts off. Parse then hands each row to OnRow
 * until the first blank row or a row event that sets Result to -1.
 */
#include "XlsParser.h"

namespace {
// Delphi's Trim: every character up to and including the space goes.
bool IsBlankText(const std::string &text)
{
    for (char c : text)
        if (static_cast<unsigned char>(c) > ' ')
            return false;
    return true;
}
} // namespace

TXlsParser::TXlsParser(const std::string &path) : TXlsParser(path, false) {}

TXlsParser::TXlsParser(const std::string &path, bool header) : Header(header), Path(path)
{
    SetVisible(false);
    Workbook = OpenWorkbook(path, OpenFailure);
    if (!IsOpen())
        return;
    WorksheetCount = GetWorksheetCount(Workbook);
    // The first sheet is found by its name and then activated.
    const std::string name = GetWorksheetName(Workbook, 1);
    Activate(Workbook);
    Worksheet = GetWorksheetByName(Workbook, name);
    Activate(Worksheet);
    SetDisplayAlerts(false);
}

TXlsParser::~TXlsParser()
{
    // The events are cleared before the workbook closes, so no handler runs during teardown.
    OnRow = nullptr;
    OnBlankRow = nullptr;
    if (!Workbook.IsInteger())
        Close(Workbook);
    Quit();
}

std::int32_t TXlsParser::GetRowCount() { return IsOpen() ? GetUsedRowCount(Worksheet) : 0; }

std::int32_t TXlsParser::GetColumnCount() { return IsOpen() ? GetUsedColumnCount(Worksheet) : 0; }

bool TXlsParser::IsBlankRow(std::int32_t row, std::int32_t columns)
{
    for (std::int32_t column = 1; column <= columns; ++column)
        if (!IsBlankText(GetCellValue(column, row, Worksheet)) || !IsCellReadable(column, row, Worksheet))
            return false;
    return true;
}

std::int32_t TXlsParser::Parse()
{
    const std::int32_t rows = GetRowCount();
    const std::int32_t columns = GetColumnCount();
    // With a header, row 1 is skipped.
    CurrentRow = Header ? 2 : 1;
    while (CurrentRow <= rows) {
        // The first blank row ends the walk; rows below it are never read.
        if (IsBlankRow(CurrentRow, columns)) {
            if (OnBlankRow)
                OnBlankRow(this);
            return Result;
        }
        if (OnRow)
            OnRow(this);
        // The walk ends only when the row event sets -1. Other values let it go on to the used row
        // count.
        if (Result == -1)
            return -1;
        ++CurrentRow;
    }
    return Result;
}
