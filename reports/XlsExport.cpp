#include "XlsExport.h"

#include "CsvExport.h"

#include "platform/excel/ExcelOLE.h"

#include <cstdint>

namespace {

void WriteRow(TExcelOLE &excel, const excel::TOleVariant &sheet, std::int32_t row,
              const std::vector<std::string> &values)
{
    std::int32_t column = 1;
    for (const std::string &value : values)
        excel.SetCellValue(column++, row, sheet, value);
}

} // namespace

bool WriteExportWorkbook(TExcelOLE &excel, const std::vector<std::string> &captions,
                         const std::vector<std::vector<std::string>> &records, const std::string &path,
                         const std::function<void()> &onRow)
{
    const excel::TOleVariant book = excel.AddWorkbook();
    const excel::TOleVariant sheet = excel.GetWorksheet(book, 1);
    excel.SetTextColumns(sheet);
    WriteRow(excel, sheet, 1, captions);
    std::int32_t row = 2;
    for (const std::vector<std::string> &record : records) {
        WriteRow(excel, sheet, row++, record);
        if (onRow)
            onRow();
    }
    excel.AutofitColumns(sheet);
    const bool saved = excel.SaveAs(path, book);
    excel.Close(book);
    excel.Quit();
    return saved;
}

std::vector<std::string> ExportCaptions()
{
    std::vector<std::string> captions;
    for (const csv::Column &column : csv::Columns)
        captions.emplace_back(column.caption);
    return captions;
}
