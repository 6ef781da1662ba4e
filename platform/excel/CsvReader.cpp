/*
 * Parses CSV bytes into a one-sheet workbook of text cells. Decode drops a UTF-8 byte order mark
 * and falls back to code page 950 when the bytes are not valid UTF-8. A single pass then tracks
 * quoting, and the lambdas endField and endRow place each field at the current row and column and
 * enforce the sheet's limits.
 */
#include "WorkbookFiles.h"

#include "platform/Cp950.h"

namespace excel {

namespace {
constexpr std::string_view kBom = "\xEF\xBB\xBF";

std::string Decode(std::string_view bytes)
{
    if (bytes.starts_with(kBom))
        bytes.remove_prefix(kBom.size());
    if (IsValidUtf8(bytes))
        return std::string(bytes);
    return Cp950ToUtf8(bytes);
}
} // namespace

// Comma-separated rows as RFC 4180 quotes them; a quoted field may hold
// commas, quotes (doubled) and line breaks. Every field is read as text, so
// leading zeros of phone numbers stay.
std::unique_ptr<Workbook> ReadCsv(std::string_view bytes)
{
    const std::string text = Decode(bytes);
    auto book = std::make_unique<Workbook>();
    Sheet &sheet = book->AddSheet("Sheet1");
    std::int32_t row = 1, column = 1;
    std::string field;
    // fieldStarted makes a quote after other characters literal; rowStarted lets the end of text
    // still close a last line that has no line break.
    bool quoted = false, fieldStarted = false, rowStarted = false;
    auto endField = [&] {
        if (column > Sheet::MaxColumns)
            throw WorkbookError("文字檔的欄數超過一張工作表所能容納的。");
        // An empty field is not stored but still advances the column, so "a,,b" puts b in column
        // 3.
        if (!field.empty())
            sheet.Set(row, column, Cell::Text(field));
        field.clear();
        fieldStarted = false;
        ++column;
    };
    auto endRow = [&] {
        endField();
        if (++row > Sheet::MaxRows)
            throw WorkbookError("文字檔的列數超過一張工作表所能容納的。");
        column = 1;
        rowStarted = false;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c != '"')
                field += c;
            else if (i + 1 < text.size() && text[i + 1] == '"')
                field += text[++i];
            else
                quoted = false;
            continue;
        }
        if (c == '"' && !fieldStarted) {
            quoted = fieldStarted = rowStarted = true;
        } else if (c == ',') {
            endField();
            rowStarted = true;
        } else if (c == '\r' || c == '\n') {
            // CR LF counts as one break. A lone CR or LF also ends the row, and a blank line still
            // takes up a row.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            endRow();
        } else {
            field += c;
            fieldStarted = rowStarted = true;
        }
    }
    // An unterminated quoted field keeps all the remaining text.
    if (rowStarted || fieldStarted)
        endField();
    return book;
}

} // namespace excel
