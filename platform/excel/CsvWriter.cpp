#include "CellText.h"
#include "WorkbookFiles.h"

#include "platform/Cp950.h"

namespace excel {

namespace {
std::string Field(const std::string &text)
{
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (char c : text)
        quoted += (c == '"') ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}
} // namespace

// The first sheet from A1 to the end of its used range, code page 950, CR LF.
void WriteCsv(const Workbook &book, const std::string &path)
{
    const Sheet &sheet = *book.SheetAt(1);
    const UsedRange used = sheet.Used();
    std::string text;
    for (std::int32_t row = 1; !used.IsEmpty() && row <= used.lastRow; ++row) {
        for (std::int32_t column = 1; column <= used.lastColumn; ++column) {
            if (column > 1)
                text += ',';
            text += Field(CellText(sheet.At(row, column)));
        }
        text += "\r\n";
    }
    const std::string bytes = Utf8ToCp950(text);
    WriteWholeWorkbook(path, bytes);
}

} // namespace excel
