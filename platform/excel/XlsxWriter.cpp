/*
 * Writes a Workbook to an .xlsx file with libxlsxwriter. WriteXlsx gets a path from
 * ReplaceThroughPart, opens it as an XlsxFile, and creates three number formats once for the whole
 * workbook. It then writes each sheet in order through WriteSheet and closes the file itself, so
 * that a failed save throws. Every library error that the code checks becomes a WorkbookError.
 */
#include "CellText.h"
#include "WorkbookFiles.h"

#include <xlsxwriter.h>


#include <cmath>

namespace excel {

namespace {

// Owns one lxw_workbook. Copying is deleted so that only one owner ever closes it.
class XlsxFile {
public:
    explicit XlsxFile(const std::string &path) : m_book(workbook_new(path.c_str()))
    {
        if (!m_book)
            throw WorkbookError("無法寫入檔案：" + path);
    }
    ~XlsxFile()
    {
        // Closing writes the file; on a failed save the half-done file is removed by the caller.
        if (m_book)
            workbook_close(m_book);
    }
    XlsxFile(const XlsxFile &) = delete;
    XlsxFile &operator=(const XlsxFile &) = delete;

    lxw_workbook *get() const { return m_book; }
    // Sets m_book to null before closing, so the destructor cannot close the same workbook a
    // second time. It also returns the error that the destructor would discard.
    lxw_error Close()
    {
        lxw_workbook *book = m_book;
        m_book = nullptr;
        return workbook_close(book);
    }

private:
    lxw_workbook *m_book;
};

// Each call adds a new format to the workbook, so WriteXlsx makes each format once and every sheet
// shares it.
lxw_format *NumberFormat(lxw_workbook *book, const char *code)
{
    lxw_format *format = workbook_add_format(book);
    format_set_num_format(format, code);
    return format;
}

void Check(lxw_error error)
{
    if (error != LXW_NO_ERROR)
        throw WorkbookError(std::string("無法寫入活頁簿：") + lxw_strerror(error));
}

void WriteSheet(lxw_workbook *book, const Sheet &sheet, lxw_format *text, lxw_format *date,
                lxw_format *dateTime)
{
    lxw_worksheet *out = workbook_add_worksheet(book, sheet.Name().c_str());
    // If the library refuses a sheet name, there is no worksheet to write to, and the whole save
    // stops.
    if (!out)
        throw WorkbookError("無法寫入工作表名稱：" + sheet.Name());
    // Column settings also reach text columns beyond the used range. A column is set only when it
    // has a width or is a text column. A text column without a width gets the library's default
    // width.
    const std::int32_t widest = std::max(sheet.TextColumns(), sheet.Used().lastColumn);
    for (std::int32_t column = 1; column <= widest; ++column) {
        const double width = sheet.ColumnWidth(column);
        lxw_format *format = column <= sheet.TextColumns() ? text : nullptr;
        if (width > 0 || format)
            Check(worksheet_set_column(out, lxw_col_t(column - 1), lxw_col_t(column - 1),
                                       width > 0 ? width : LXW_DEF_COL_WIDTH, format));
    }
    for (std::int32_t row = 1; row <= sheet.StoredRows(); ++row) {
        for (const StoredCell &stored : sheet.StoredRow(row)) {
            const Cell &cell = stored.cell;
            const auto r = lxw_row_t(row - 1);
            const auto col = lxw_col_t(stored.column - 1);
            lxw_format *columnFormat = stored.column <= sheet.TextColumns() ? text : nullptr;
            switch (cell.kind) {
            case CellKind::Empty:
            case CellKind::Unreadable:
                break;
            case CellKind::Text:
                // Empty text is not written, so the cell stays blank. A cell marked textFormat
                // gets the "@" text format even outside the text columns.
                if (!cell.text.empty())
                    Check(worksheet_write_string(out, r, col, cell.text.c_str(),
                                                 cell.textFormat ? text : columnFormat));
                break;
            case CellKind::Number:
                Check(worksheet_write_number(out, r, col, cell.number, columnFormat));
                break;
            // A whole serial number gets the date format, and one with a fraction gets the
            // date-and-time format. For example, 45000 shows only a date, while 45000.5 also shows
            // 12:00:00.
            case CellKind::Date:
                Check(worksheet_write_number(out, r, col, cell.number,
                                             cell.number == std::floor(cell.number) ? date : dateTime));
                break;
            case CellKind::Boolean:
                Check(worksheet_write_boolean(out, r, col, cell.number != 0, columnFormat));
                break;
            }
        }
    }
}

} // namespace

void WriteXlsx(const Workbook &book, const std::string &path)
{
    ReplaceThroughPart(path, [&](const std::string &part) {
        // If a sheet throws, the XlsxFile destructor still closes the workbook before the
        // exception leaves the lambda.
        XlsxFile file(part);
        lxw_format *text = NumberFormat(file.get(), "@");
        lxw_format *date = NumberFormat(file.get(), "yyyy/m/d");
        lxw_format *dateTime = NumberFormat(file.get(), "yyyy/m/d hh:mm:ss");
        for (std::int32_t i = 1; i <= book.SheetCount(); ++i)
            WriteSheet(file.get(), *book.SheetAt(i), text, date, dateTime);
        Check(file.Close());
    });
}

} // namespace excel
