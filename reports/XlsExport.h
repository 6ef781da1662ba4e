#pragma once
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

// The 22 captions of the .csv export's record, for row 1.
std::vector<std::string> ExportCaptions();
