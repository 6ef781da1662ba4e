// The order workbook walk: each row of the first sheet handed to the row event.
#pragma once
#include "platform/excel/ExcelOLE.h"

#include <cstdint>
#include <functional>
#include <string>

// Walks the first worksheet of one workbook from the top, handing each row
// to the row event until the first row whose cells are all blank. It carries
// the state of the row being converted for the row event, the expression
// evaluation and the caller that reports a failed row.
class TXlsParser : public TExcelOLE {
public:
    using TParserEvent = std::function<void(TXlsParser *sender)>;

    // A file that does not open as a workbook shows no box: the parser is
    // left closed, with no rows, and OpenFailure says why. Imports open
    // their files through OpenImportWorkbook, which tells the user.
    explicit TXlsParser(const std::string &path);
    TXlsParser(const std::string &path, bool header);
    ~TXlsParser() override;

    bool IsOpen() const { return Workbook.IsWorkbook(); }

    std::int32_t GetRowCount();
    std::int32_t GetColumnCount();
    // 0, or -1 when the row event stopped the walk.
    std::int32_t Parse();

    bool Header = false;
    std::string Path;
    excel::TOleVariant Workbook;
    excel::TOleVariant Worksheet;
    std::int32_t WorksheetCount = 0;
    std::int32_t CurrentRow = 0;
    std::string Message;
    std::string Match;
    std::string FieldKey;
    std::string Value;
    std::string CellReference;
    std::string CellValue;
    TParserEvent OnRow;
    TParserEvent OnBlankRow;
    std::int32_t Result = 0;
    std::string OpenFailure;

private:
    bool IsBlankRow(std::int32_t row, std::int32_t columns);
};
