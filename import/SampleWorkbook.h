// The sample workbook that shows which column each field of an import format reads.
#pragma once
#include <string>
#include <string_view>
#include <vector>

class TExcelOLE;

// A workbook that shows a customer which column each mapped field of a
// format reads: row 1 holds the field's caption in that column.
struct TSampleColumn {
    std::string caption;
    std::string express;
};

// The column an expression names once every "%" is removed: one or two
// letters A..Z in either case (A = 1, AA = 27, ZZ = 702); 0 for anything else.
int SampleColumnOf(std::string_view express);

// "<account>_<format>.xls" inside the folder. Characters a file name cannot
// hold, and "..", become "_" so neither text can leave the folder.
std::string SampleWorkbookPath(const std::string &folder, const std::string &account,
                               const std::string &formatName);

// Writes the captions through the workbook application and saves the
// workbook as fileName; false when the save failed.
bool WriteSampleWorkbook(TExcelOLE &excel, const std::vector<TSampleColumn> &rows,
                         const std::string &fileName);
