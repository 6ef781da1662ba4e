/*
 * Writes the export's workbook through the Excel automation wrapper. The constructor adds a
 * workbook and formats its text columns before writing the captions in row 1. AddRecord fills the
 * next row, and Save fits the columns, saves, closes the workbook and quits.
 */
#include "XlsExport.h"

#include "CsvExport.h"

#include "platform/excel/ExcelOLE.h"

#include <cstdint>

namespace {

void WriteRow(TExcelOLE &excel, const excel::TOleVariant &sheet, std::int32_t row,
              const std::vector<std::string> &values)
{
    // Columns count from 1, so the first value goes to column A.
    std::int32_t column = 1;
    for (const std::string &value : values)
        excel.SetCellValue(column++, row, sheet, value);
}

} // namespace

TExportWorkbook::TExportWorkbook(TExcelOLE &excel, const std::vector<std::string> &captions)
    : m_excel(excel), m_book(excel.AddWorkbook()), m_sheet(excel.GetWorksheet(m_book, 1))
{
    m_excel.SetTextColumns(m_sheet);
    WriteRow(m_excel, m_sheet, 1, captions);
}

// Records fill rows from 2 on, one row per call.
void TExportWorkbook::AddRecord(const std::vector<std::string> &record) { WriteRow(m_excel, m_sheet, m_row++, record); }

bool TExportWorkbook::Save(const std::string &path)
{
    m_excel.AutofitColumns(m_sheet);
    const bool saved = m_excel.SaveAs(path, m_book);
    m_excel.Close(m_book);
    // Excel is closed and quit whether or not the save succeeded, so this object is finished after
    // Save.
    m_excel.Quit();
    return saved;
}

bool WriteExportWorkbook(TExcelOLE &excel, const std::vector<std::string> &captions,
                         const std::vector<std::vector<std::string>> &records, const std::string &path,
                         const std::function<void()> &onRow)
{
    TExportWorkbook book(excel, captions);
    for (const std::vector<std::string> &record : records) {
        book.AddRecord(record);
        if (onRow)
            onRow();
    }
    return book.Save(path);
}

std::vector<std::string> ExportCaptions()
{
    std::vector<std::string> captions;
    for (const csv::Column &column : csv::Columns())
        captions.emplace_back(column.caption);
    return captions;
}
