/*
 * Writes the two receiver workbooks through the Excel automation wrapper: a sample sheet holding
 * only the column captions, and an export of the receiver-book query. Both add a workbook, format
 * the first sheet's columns as text and end in Finish, which fits the columns, saves, closes and
 * quits. The export maps each query column to a receiver-file column by key once, then writes the
 * rows one after another.
 */
#include "ReceiverExport.h"

#include "ReceiverFile.h"

#include "platform/excel/ExcelOLE.h"
#include "store/RowCursor.h"

#include <cstdint>
#include <vector>

namespace {

// Fits, saves and lets the workbook and the application go, whatever the save did.
bool Finish(TExcelOLE &excel, const excel::TOleVariant &book, const excel::TOleVariant &sheet,
            const std::string &path)
{
    // Close and Quit run even when SaveAs fails, so the return value is the only sign of a
    // failure.
    excel.AutofitColumns(sheet);
    const bool saved = excel.SaveAs(path, book);
    excel.Close(book);
    excel.Quit();
    return saved;
}

// The receiver-file column (1-based) of a result column, 0 for none.
std::int32_t ColumnOf(const std::string &name)
{
    // The column is the position in ReceiverColumns plus one: "address" gives 3, and an unknown
    // name gives 0.
    for (std::size_t i = 0; i < ReceiverColumns.size(); ++i)
        if (name == ReceiverColumns[i].key)
            return std::int32_t(i) + 1;
    return 0;
}

} // namespace

bool WriteReceiverSample(TExcelOLE &excel, const std::string &path)
{
    const excel::TOleVariant book = excel.AddWorkbook();
    const excel::TOleVariant sheet = excel.GetWorksheet(book, 1);
    excel.SetTextColumns(sheet);
    std::int32_t column = 1;
    for (const TReceiverColumn &receiverColumn : ReceiverColumns)
        excel.SetCellValue(column++, 1, sheet, receiverColumn.caption);
    return Finish(excel, book, sheet, path);
}

bool WriteReceiverBook(TExcelOLE &excel, TRowCursor &rows, const std::string &path,
                       const std::function<void()> &onRow)
{
    const excel::TOleVariant book = excel.AddWorkbook();
    const excel::TOleVariant sheet = excel.GetWorksheet(book, 1);
    excel.SetTextColumns(sheet);
    // The targets are worked out once from the query's column names, and columns mapped to 0 are
    // skipped in every row.
    std::vector<std::int32_t> targets;
    for (int column = 0; column < rows.ColumnCount(); ++column)
        targets.push_back(ColumnOf(rows.ColumnName(column)));
    // Rows start at 1 because the export has no header row.
    for (std::int32_t row = 1; rows.Next(); ++row) {
        for (int column = 0; column < rows.ColumnCount(); ++column)
            if (targets[std::size_t(column)] > 0)
                excel.SetCellValue(targets[std::size_t(column)], row, sheet, std::string(rows.Text(column)));
        if (onRow)
            onRow();
    }
    // Next returning false ends both a finished read and a failed one; Failed tells them apart,
    // and a failed export is closed without saving.
    if (rows.Failed()) {
        excel.Close(book);
        excel.Quit();
        return false;
    }
    return Finish(excel, book, sheet, path);
}
