/*
 * Produces the sample workbook of a format. SampleWorkbookPath builds the file name from the
 * account and format name. SampleColumnOf turns each field's expression into a column number, and
 * WriteSampleWorkbook writes the captions into row 1 of those columns.
 */
#include "SampleWorkbook.h"

#include "platform/excel/ExcelOLE.h"

#include <QDir>

namespace {

std::string SafeFileNamePart(std::string_view text)
{
    std::string safe;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const bool forbidden = byte < 0x20 || byte == 0x7f || std::string_view("/\\:*?\"'<>|").find(c) != std::string_view::npos;
        safe += forbidden ? '_' : c;
    }
    // Each ".." becomes one "_" and the search restarts, so "a...b" becomes "a_.b".
    for (std::size_t at = safe.find(".."); at != std::string::npos; at = safe.find(".."))
        safe.replace(at, 2, 1, '_'); // gcc 12 warns falsely on the literal form
    return safe;
}

} // namespace

int SampleColumnOf(std::string_view express)
{
    std::string letters;
    for (char c : express)
        if (c != '%')
            letters += c;
    // Three or more letters, or none, yield column 0. For example, "%AB%" becomes "AB", which is 1
    // × 26 + 2 = 28.
    if (letters.empty() || letters.size() > 2)
        return 0;
    int column = 0;
    for (char c : letters) {
        const char upper = (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
        if (upper < 'A' || upper > 'Z')
            return 0;
        column = column * 26 + (upper - 'A' + 1);
    }
    return column;
}

std::string SampleWorkbookPath(const std::string &folder, const std::string &account,
                               const std::string &formatName)
{
    const std::string name = SafeFileNamePart(account + "_" + formatName) + ".xls";
    // An empty folder puts the file at the root.
    if (folder.empty())
        return "/" + name;
    return QDir(QString::fromStdString(folder)).filePath(QString::fromStdString(name)).toStdString();
}

bool WriteSampleWorkbook(TExcelOLE &excel, const std::vector<TSampleColumn> &rows,
                         const std::string &fileName)
{
    const excel::TOleVariant workbook = excel.AddWorkbook();
    const excel::TOleVariant sheet = excel.GetWorksheet(workbook, 1);
    excel.SetTextColumns(sheet);
    // Fields whose expression names no column are left out of the sheet.
    for (const TSampleColumn &row : rows)
        if (const int column = SampleColumnOf(row.express); column > 0)
            excel.SetCellValue(column, 1, sheet, row.caption);
    excel.AutofitColumns(sheet);
    const bool saved = excel.SaveAs(fileName, workbook);
    // The workbook is closed and the application quit whether or not the save succeeded.
    excel.Close(workbook);
    excel.Quit();
    return saved;
}
