/*
 * Writes a grid of text rows into a test folder as one of three receiver file formats and returns
 * the file's path. The .xlsx branch calls libxlsxwriter directly, the .xls branch passes the cells
 * to a Python script that uses xlwt, and the .csv branch joins rows by hand and stores them as
 * code page 950. ExtensionOf chooses the suffix.
 */
#pragma once
// Receiver files of the three kinds a user brings, made the way their own
// programs make them: .xlsx by libxlsxwriter, .xls by python3-xlwt, .csv as
// code page 950 text.
#include "TestFolder.h"
#include "WorkbookFixtures.h"

#include "platform/Cp950.h"

#include <xlsxwriter.h>

#include <QStringList>

#include <string>
#include <vector>

using ReceiverRows = std::vector<std::vector<std::string>>;

enum class ReceiverFileKind { Xls, Xlsx, Csv };

inline const char *ExtensionOf(ReceiverFileKind kind)
{
    switch (kind) {
    case ReceiverFileKind::Xls: return ".xls";
    case ReceiverFileKind::Xlsx: return ".xlsx";
    // Csv lands here, as would any value outside the three named kinds.
    default: return ".csv";
    }
}

// Rows from A1; an empty text leaves its cell empty. Every cell is text.
inline std::string MakeReceiverFile(const TestFolder &folder, const std::string &base,
                                    ReceiverFileKind kind, const ReceiverRows &rows)
{
    const std::string path = folder.file(base + ExtensionOf(kind));
    if (kind == ReceiverFileKind::Xlsx) {
        lxw_workbook *book = workbook_new(path.c_str());
        lxw_worksheet *sheet = workbook_add_worksheet(book, "收件人");
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (std::size_t c = 0; c < rows[r].size(); ++c)
                if (!rows[r][c].empty())
                    worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c), rows[r][c].c_str(), nullptr);
        workbook_close(book);
    } else if (kind == ReceiverFileKind::Xls) {
        // The script's argv is the output path followed by row, column, text triples, one triple
        // per non-empty cell, and the script consumes them three at a time.
        QStringList cells{QString::fromStdString(path)};
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (std::size_t c = 0; c < rows[r].size(); ++c)
                if (!rows[r][c].empty())
                    cells << QString::number(r) << QString::number(c) << QString::fromStdString(rows[r][c]);
        const std::string out = RunPython(R"(
import sys, xlwt
book = xlwt.Workbook(encoding='utf-8')
sheet = book.add_sheet('Sheet1')
args = sys.argv[2:]
for i in range(0, len(args), 3):
    sheet.write(int(args[i]), int(args[i + 1]), args[i + 2])
book.save(sys.argv[1])
)",
                                          cells);
        // Output that begins with ERROR makes the function return an empty path instead of the
        // file name, so a caller can tell that no workbook was written.
        if (out.rfind("ERROR", 0) == 0)
            return {};
    } else {
        std::string text;
        for (const auto &row : rows) {
            std::string line;
            for (std::size_t c = 0; c < row.size(); ++c)
                line += (c ? "," : "") + row[c];
            text += line + "\r\n";
        }
        TestFolder::write(path, Utf8ToCp950(text));
    }
    return path;
}
