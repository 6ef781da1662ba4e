// The receiver workbooks: the sample file and the export of the receiver book.
#pragma once
#include <functional>
#include <string>

class TExcelOLE;
class TRowCursor;

// The names the two receiver workbooks take after the account code.
inline constexpr const char *ReceiverSampleSuffix = "_收件人資料.xls";
inline constexpr const char *ReceiverExportSuffix = "_匯出收件人資料.xls";

// The sample workbook: row 1 holds the five column captions of the receiver
// file, columns A to S formatted as text. True when the file was saved.
bool WriteReceiverSample(TExcelOLE &excel, const std::string &path);

// The receiver export workbook from the rows of the receiver-book query,
// stepped as they are written: one receiver per row from row 1, no header,
// each value in the column of the receiver file its result column names.
// True when the file was saved (false also when reading a row failed);
// onRow runs after each row written.
bool WriteReceiverBook(TExcelOLE &excel, TRowCursor &rows, const std::string &path,
                       const std::function<void()> &onRow = {});
