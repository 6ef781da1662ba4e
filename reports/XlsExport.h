// The .xls export's workbook: captions in row 1, then one record per row.
#pragma once
#include "platform/excel/OleValue.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TExcelOLE;

// The ".xls" export's workbook: the captions in row 1, then one record per
// row, every value one cell; columns A to S are formatted as text before
// anything is written. True when the file was saved; onRow runs after each
// record written.
bool WriteExportWorkbook(TExcelOLE &excel, const std::vector<std::string> &captions,
                         const std::vector<std::vector<std::string>> &records, const std::string &path,
                         const std::function<void()> &onRow = {});

// The same workbook filled one record at a time, as the rows are read.
class TExportWorkbook {
public:
    // Adds the workbook; columns A to S text; the captions in row 1.
    TExportWorkbook(TExcelOLE &excel, const std::vector<std::string> &captions);
    void AddRecord(const std::vector<std::string> &record);
    // Fits the columns, saves, closes the workbook and quits; true when saved.
    bool Save(const std::string &path);

private:
    TExcelOLE &m_excel;
    excel::TOleVariant m_book, m_sheet;
    std::int32_t m_row = 2;
};

// The 22 captions of the .csv export's record, for row 1.
std::vector<std::string> ExportCaptions();
