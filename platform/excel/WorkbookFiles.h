// Reading and writing workbook files: .xlsx, .xls and .csv.
#pragma once
#include "Workbook.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace excel {

// A file the layer cannot read or write; the message says what went wrong.
class WorkbookError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class FileKind { Xlsx, Xls, Csv };

// The open-file filter of every workbook import: the names of the kinds
// ReadWorkbookFile reads, in both letter cases (the dialog tells them apart).
inline constexpr const char *OpenFileFilter =
    "Excel 工作表(*.xls *.xlsx *.XLS *.XLSX);;文字檔案(*.csv *.CSV)";

// By the first bytes, never by the name.
FileKind DetectFileKind(std::string_view head);

// Reads a workbook file of any of the three kinds. Throws WorkbookError.
std::unique_ptr<Workbook> ReadWorkbookFile(const std::string &path);
std::unique_ptr<Workbook> ReadXlsx(std::string_view bytes);
// freexl reads only from a file.
std::unique_ptr<Workbook> ReadXls(const std::string &path);
std::unique_ptr<Workbook> ReadCsv(std::string_view bytes);

// Writes by the name's extension: ".xls" BIFF8, ".csv" CP950 text, anything
// else Office Open XML. Throws WorkbookError; a failed save leaves no file.
void WriteWorkbookFile(const Workbook &book, const std::string &path);
void WriteXlsx(const Workbook &book, const std::string &path);
void WriteXls(const Workbook &book, const std::string &path);
void WriteCsv(const Workbook &book, const std::string &path);

// Lets write fill a temporary file beside path, then puts it in path's place,
// so a failed save leaves neither a half file nor the temporary one and an
// earlier file of the name as it was.
void ReplaceThroughPart(const std::string &path,
                        const std::function<void(const std::string &part)> &write);
// Puts the bytes in path's place the same way; throws WorkbookError naming
// the file and why it could not be written.
void WriteWholeWorkbook(const std::string &path, std::string_view bytes);

} // namespace excel
