/*
 * Tests WriteExportWorkbook and TExcelOLE's cell writing by saving .xls files and reading them
 * back through the workbook layer, python3-xlrd and freexl. XlrdCells and XlrdTypedCells run
 * Python over a saved file, while FreexlText opens it with freexl to read one cell. Record builds
 * a 22-field row aligned with kCaptions, some fields marked with a leading apostrophe. The tests
 * check that such a mark gives a text cell showing what follows it, while unmarked digits in the
 * last column read back as a number.
 */
#include "TestFolder.h"
#include "WorkbookFixtures.h"

#include "platform/excel/ExcelOLE.h"
#include "platform/excel/WorkbookFiles.h"
#include "reports/XlsExport.h"

#include <freexl.h>
#include <gtest/gtest.h>

#include <map>
#include <sstream>

namespace {

// One caption per column, A to V, in the order the records' fields follow.
const std::vector<std::string> kCaptions{"出貨日", "指定配達日", "訂單編號", "託運單號", "代收金額", "報值金額",
                                         "進口關稅", "出口關稅", "物品名稱", "備註", "收件人", "電話(收)",
                                         "手機(收)", "郵區(收)", "地址(收)", "寄件人", "契客代號", "溫層",
                                         "距離", "規格", "配送時間帶", "會員編號"};

// Single letters only, valid for columns 1 to 26; 22 gives V.
std::string ColumnName(int column) { return std::string(1, char('A' + column - 1)); }

// "B3" -> value of every non-empty cell, through python3-xlrd, which shows a
// number as a float ("12.0") and a text as it is.
std::map<std::string, std::string> XlrdCells(const std::string &path)
{
    std::map<std::string, std::string> cells;
    std::istringstream in(XlrdDump(path));
    for (std::string line; std::getline(in, line);) {
        // Each dump line reads sheet!cell=value; the key lies between ! and the first =, so a
        // value containing = stays whole.
        const auto bang = line.find('!'), equals = line.find('=');
        cells[line.substr(bang + 1, equals - bang - 1)] = line.substr(equals + 1);
    }
    return cells;
}

// Row and column count from 0, so (1, 2) is cell C2; rows and columns are filled only when the
// dimensions call succeeds.
std::string FreexlText(const std::string &path, unsigned row, unsigned short column, unsigned &rows,
                       unsigned short &columns)
{
    const void *handle = nullptr;
    if (freexl_open(path.c_str(), &handle) != FREEXL_OK || !handle)
        return "<open failed>";
    // Stays <no cell> for an empty cell or any cell that isn't text, numbers included.
    std::string text = "<no cell>";
    FreeXL_CellValue value{};
    if (freexl_select_active_worksheet(handle, 0) == FREEXL_OK &&
        freexl_worksheet_dimensions(handle, &rows, &columns) == FREEXL_OK &&
        freexl_get_cell_value(handle, row, column, &value) == FREEXL_OK &&
        (value.type == FREEXL_CELL_SST_TEXT || value.type == FREEXL_CELL_TEXT))
        text = value.value.text_value;
    // Reached on every path after a successful open, so the handle is closed whether or not the
    // cell was read.
    freexl_close(handle);
    return text;
}

std::vector<std::string> Record(const std::string &orderNo, const std::string &memberNo)
{
    // The tracking number, postal code and account carry the apostrophe; the caller gives the
    // member number, so both of its forms can be tested.
    return {"2024-03-15", "2024-03-16", orderNo, "'900000000012", "1500", "0", "", "", "禮盒, \"大\"",
            "請 小心", "王小明", "0227208889", "0912345678", "'00100", "台北市信義區市府路1號", "寄件人",
            "'8012345678", "常溫", "同縣市", "60公分", "不指定", memberNo};
}

class XlsWorkbookTest : public ::testing::Test {
protected:
    TestFolder folder;
    BoxRecorder boxes;
};

// Header in row 1, record n in row n + 1; text columns keep digits as typed,
// columns after S take digits as numbers as Excel does.
TEST_F(XlsWorkbookTest, HeaderAndRecordsReadBackThroughEveryReader)
{
    const std::vector<std::vector<std::string>> records{Record("0012", "0034"), Record("A-1", "'0034")};
    const std::string path = folder.file("8012345678$0315103000.xls");
    TExcelOLE excel;
    int steps = 0;
    // The callback runs once per record, header excluded, so two records give 2.
    ASSERT_TRUE(WriteExportWorkbook(excel, kCaptions, records, path, [&] { ++steps; }));
    EXPECT_EQ(steps, 2);
    EXPECT_TRUE(boxes.boxes.empty());

    const auto book = excel::ReadWorkbookFile(path);
    const excel::Sheet &sheet = *book->SheetAt(1);
    EXPECT_EQ(sheet.Used().lastRow, 3);
    EXPECT_EQ(sheet.Used().lastColumn, 22);
    const auto xlrd = XlrdCells(path);
    for (int column = 1; column <= 22; ++column) {
        SCOPED_TRACE(kCaptions[std::size_t(column - 1)]);
        EXPECT_EQ(sheet.At(1, column).text, kCaptions[std::size_t(column - 1)]);
        EXPECT_EQ(xlrd.at(ColumnName(column) + "1"), kCaptions[std::size_t(column - 1)]);
        for (int row = 2; row <= 3; ++row) {
            const std::string &value = records[std::size_t(row - 2)][std::size_t(column - 1)];
            const std::string cell = ColumnName(column) + std::to_string(row);
            // The apostrophe marks a text; the cell shows what follows it.
            const std::string shown = !value.empty() && value.front() == '\'' ? value.substr(1) : value;
            // An empty value writes no cell, so xlrd lists none.
            if (shown.empty()) {
                EXPECT_EQ(xlrd.count(cell), 0u) << cell;
            } else if (column == 22 && value == "0034") {
                EXPECT_EQ(xlrd.at(cell), "34.0");
            } else {
                EXPECT_EQ(xlrd.at(cell), shown) << cell;
            }
        }
    }
    unsigned rows = 0;
    unsigned short columns = 0;
    // Row 1, column 2 counted from zero is C2: the first record's order number.
    EXPECT_EQ(FreexlText(path, 1, 2, rows, columns), "0012");
    EXPECT_EQ(rows, 3u);
    EXPECT_EQ(columns, 22u);
}

// Type, value and number format of cells through python3-xlrd, one line
// "A2 text 0034 @" per cell; "A2 empty" for a cell that holds nothing.
std::string XlrdTypedCells(const std::string &path, const std::string &cells)
{
    return RunPython(R"(
import sys, xlrd
book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
sheet = book.sheet_by_index(0)
for name in sys.argv[2].split():
    c, r = ord(name[0]) - 65, int(name[1:]) - 1
    if r >= sheet.nrows or c >= sheet.row_len(r) or sheet.cell_type(r, c) in (xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_BLANK):
        print(name, 'empty')
        continue
    cell = sheet.cell(r, c)
    kind = {xlrd.XL_CELL_TEXT: 'text', xlrd.XL_CELL_NUMBER: 'number'}.get(cell.ctype, str(cell.ctype))
    fmt = book.format_map[book.xf_list[cell.xf_index].format_key].format_str
    print(name, kind, cell.value, fmt)
)",
                     {QString::fromStdString(path), QString::fromStdString(cells)});
}

// An apostrophe before a value marks it as text as a spreadsheet program
// takes it: the cell holds the value alone, in the text format, leading
// zeros kept; the apostrophe alone leaves the cell empty.
TEST_F(XlsWorkbookTest, TheApostropheMarksTextAndIsNotShown)
{
    struct Case {
        std::int32_t column;
        const char *typed;
        const char *xlrd;   // as XlrdTypedCells prints it
        const char *freexl; // the text freexl reads, "<no cell>" for none
    };
    const Case cases[] = {
        {4, "'1010000013", "D2 text 1010000013 @", "1010000013"},
        {14, "'00100", "N2 text 00100 @", "00100"},
        {17, "'", "Q2 empty", "<no cell>"},
        {22, "'0034", "V2 text 0034 @", "0034"},
        {22, "'", "V2 empty", "<no cell>"},
        {22, "0034", "V2 number 34.0 General", "<no cell>"},
        {9, "a'b", "I2 text a'b @", "a'b"},
        {10, "''x", "J2 text 'x @", "'x"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        // Every case saves to the same path and is read back before the next one.
        const std::string path = folder.file("apostrophe.xls");
        TExcelOLE excel;
        const excel::TOleVariant book = excel.AddWorkbook();
        const excel::TOleVariant sheet = excel.GetWorksheet(book, 1);
        excel.SetTextColumns(sheet);
        // The header in A1 gives the sheet a first row, so the case's cell sits in row 2 like a
        // record.
        excel.SetCellValue(1, 1, sheet, "header");
        ASSERT_TRUE(excel.SetCellValue(c.column, 2, sheet, c.typed));
        ASSERT_TRUE(excel.SaveAs(path, book));
        const std::string name = ColumnName(c.column) + "2";
        EXPECT_EQ(XlrdTypedCells(path, name), std::string(c.xlrd) + "\n");
        unsigned rows = 0;
        unsigned short columns = 0;
        EXPECT_EQ(FreexlText(path, 1, static_cast<unsigned short>(c.column - 1), rows, columns), c.freexl);
    }
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(XlsWorkbookTest, NoRecordsGiveTheHeaderAlone)
{
    const std::string path = folder.file("header.xls");
    TExcelOLE excel;
    ASSERT_TRUE(WriteExportWorkbook(excel, kCaptions, {}, path));
    const auto xlrd = XlrdCells(path);
    // The 22 header cells and nothing else.
    EXPECT_EQ(xlrd.size(), 22u);
    EXPECT_EQ(xlrd.at("V1"), "會員編號");
}

TEST_F(XlsWorkbookTest, AFailedSaveIsReportedAndLeavesNoFile)
{
    // gone/ does not exist, so the save fails.
    const std::string path = folder.file("gone/export.xls");
    TExcelOLE excel;
    EXPECT_FALSE(WriteExportWorkbook(excel, kCaptions, {Record("1", "2")}, path));
    // The failure shows exactly one box.
    EXPECT_EQ(boxes.boxes.size(), 1u);
    EXPECT_FALSE(TestFolder::exists(path));
    // The workbook is closed after the failure too.
    EXPECT_FALSE(excel.IsWorkbookOpen());
}

} // namespace
