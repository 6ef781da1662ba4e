// Order workbooks for the import tests, made with libxlsxwriter.
#pragma once
#include "TestFolder.h"

#include <xlsxwriter.h>

#include <string>
#include <vector>

// An order workbook made with libxlsxwriter: rows of texts from A1, an empty
// text leaving its cell empty. Further sheets come after the first.
inline std::string MakeOrderWorkbook(const TestFolder &folder, const std::string &name,
                                     const std::vector<std::vector<std::string>> &rows,
                                     const std::vector<std::string> &moreSheets = {})
{
    const std::string path = folder.file(name);
    lxw_workbook *book = workbook_new(path.c_str());
    lxw_worksheet *sheet = workbook_add_worksheet(book, "訂單");
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            if (!rows[r][c].empty())
                worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c), rows[r][c].c_str(), nullptr);
    for (const auto &more : moreSheets)
        worksheet_write_string(workbook_add_worksheet(book, more.c_str()), 0, 0, more.c_str(), nullptr);
    workbook_close(book);
    return path;
}
