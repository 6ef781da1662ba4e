#pragma once
#include <functional>
#include <string>
#include <vector>

class TExcelOLE;
class TWaybill;

// The ".xls" export's workbook: the captions in row 1, then one record per
// row, every value one cell; columns A to S are formatted as text before
// anything is written. True when the file was saved; onRow runs after each
// record written.
bool WriteExportWorkbook(TExcelOLE &excel, const std::vector<std::string> &captions,
                         const std::vector<std::vector<std::string>> &records, const std::string &path,
                         const std::function<void()> &onRow = {});

// The same with the 22-column export record of the .csv export, captions
// and values (the apostrophe rule included) as that export writes them.
bool WriteWaybillWorkbook(TExcelOLE &excel, const std::vector<const TWaybill *> &waybills,
                          bool apostrophe, const std::string &path,
                          const std::function<void()> &onRow = {});
