/*
 * Tests TXlsParser, which opens a workbook or CSV file and walks its first worksheet row by row.
 * Parse starts at row 1, or at row 2 when the header flag is set, and calls OnRow for each row. It
 * stops at the first blank row after one OnBlankRow call, or as soon as an OnRow handler sets
 * Result to -1. A BoxRecorder in each test proves that the parser shows no message box, even when
 * the file cannot be opened.
 */
#include "OrderSheet.h"
#include "WorkbookFixtures.h"

#include "import/XlsParser.h"

#include <gtest/gtest.h>

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Builds rows from..to, inclusive, of text cells named by position: Filled(2, 3, 2) gives {"r2c1",
// "r2c2"} and {"r3c1", "r3c2"}.
Rows Filled(int from, int to, int columns = 3)
{
    Rows rows;
    for (int r = from; r <= to; ++r) {
        std::vector<std::string> row;
        for (int c = 1; c <= columns; ++c)
            row.push_back("r" + std::to_string(r) + "c" + std::to_string(c));
        rows.push_back(row);
    }
    return rows;
}

Rows Join(std::initializer_list<Rows> parts)
{
    Rows all;
    for (const auto &part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

struct WalkCase {
    const char *name;
    Rows rows;
    bool header;
    int stopAt; // the row event sets -1 on this row; 0 never
    std::vector<int> handed;
    int blankAt; // 0: no blank-row event
    int result;
};

class WalkTest : public testing::TestWithParam<WalkCase> {};

TEST_P(WalkTest, HandsRowsOverUntilTheFirstBlankRow)
{
    const WalkCase &c = GetParam();
    TestFolder folder;
    BoxRecorder recorder;
    const std::string path = MakeOrderWorkbook(folder, "orders.xlsx", c.rows);
    TXlsParser parser(path, c.header);
    std::vector<int> handed;
    int blankAt = 0, blankCalls = 0;
    parser.OnRow = [&](TXlsParser *sender) {
        handed.push_back(sender->CurrentRow);
        // Setting Result to -1 on the stopAt row ends the walk there and makes Parse return -1; 0
        // lets the walk go on.
        sender->Result = sender->CurrentRow == c.stopAt ? -1 : 0;
    };
    parser.OnBlankRow = [&](TXlsParser *sender) {
        blankAt = sender->CurrentRow;
        ++blankCalls;
    };
    EXPECT_EQ(parser.Parse(), c.result);
    EXPECT_EQ(handed, c.handed);
    EXPECT_EQ(blankAt, c.blankAt);
    EXPECT_LE(blankCalls, 1);
    if (c.stopAt) {
        EXPECT_EQ(parser.CurrentRow, c.stopAt);
    }
    EXPECT_TRUE(recorder.boxes.empty());
}

std::vector<int> Range(int from, int to)
{
    std::vector<int> v;
    for (int i = from; i <= to; ++i)
        v.push_back(i);
    return v;
}

// A row of spaces counts as blank, but a row with only its last column filled does not. A blank
// first row ends the walk before any row is handed over, and a header-only sheet hands nothing and
// reports no blank row.
INSTANTIATE_TEST_SUITE_P(
    Sheets, WalkTest,
    testing::Values(
        WalkCase{"StopsAtFirstBlankRow", Join({Filled(1, 10), Rows{{}}, Filled(12, 20)}), true, 0, Range(2, 10), 11, 0},
        WalkCase{"EveryRowFilled", Filled(1, 6), false, 0, Range(1, 6), 0, 0},
        WalkCase{"SpacesOnlyRowIsBlank", Join({Filled(1, 3), Rows{{"  ", " ", "   "}}, Filled(5, 6)}), false, 0,
                 Range(1, 3), 4, 0},
        WalkCase{"OnlyLastColumnFilledIsNotBlank", Join({Filled(1, 2), Rows{{"", "", "last"}}}), false, 0,
                 Range(1, 3), 0, 0},
        WalkCase{"HeaderOnly", Filled(1, 1), true, 0, {}, 0, 0},
        WalkCase{"RowEventStops", Filled(1, 8), true, 4, Range(2, 4), 0, -1},
        WalkCase{"BlankFirstRowEndsAtOnce", Join({Rows{{}}, Filled(2, 4)}), false, 0, {}, 1, 0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(XlsParser, ReadsTheFirstWorksheetAndMakesItActive)
{
    TestFolder folder;
    BoxRecorder recorder;
    // The two extra sheet names make three worksheets, and the first of them holds the rows.
    const std::string path = MakeOrderWorkbook(folder, "orders.xlsx", Filled(1, 2), {"第二頁", "第三頁"});
    TXlsParser parser(path);
    EXPECT_FALSE(parser.Header);
    EXPECT_EQ(parser.Path, path);
    EXPECT_EQ(parser.WorksheetCount, 3);
    EXPECT_EQ(parser.GetRowCount(), 2);
    EXPECT_EQ(parser.GetColumnCount(), 3);
    EXPECT_FALSE(parser.IsVisible());
    EXPECT_FALSE(parser.DisplayAlerts());
    EXPECT_TRUE(parser.GetActiveSheet() == parser.Worksheet);
    // B2 is column 2 of row 2, so it holds the cell that Filled named r2c2.
    EXPECT_EQ(parser.GetRangeValue("B2", parser.GetActiveSheet()), "r2c2");
    EXPECT_EQ(parser.Result, 0);
    EXPECT_TRUE(recorder.boxes.empty());
}

TEST(XlsParser, ARowOfUnreadableCellsIsNoBlankRow)
{
    TestFolder folder;
    BoxRecorder recorder;
    TXlsParser parser(WriteSheetXlsx(folder.file("orders.xlsx"),
                                     R"(<row r="1"><c r="A1" t="inlineStr"><is><t>a</t></is></c></row>
<row r="2"><c r="A2"><f>1+1</f></c></row><row r="3"><c r="A3" t="inlineStr"><is><t>b</t></is></c></row>)"));
    std::vector<int> handed;
    parser.OnRow = [&](TXlsParser *sender) { handed.push_back(sender->CurrentRow); };
    EXPECT_EQ(parser.Parse(), 0);
    // Row 2 holds only a formula with no stored value; it still counts as filled, so all three
    // rows are handed over.
    EXPECT_EQ(handed, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(recorder.boxes.empty());
}

// Its importer tells the user; the parser neither throws nor shows a box.
TEST(XlsParser, AWorkbookThatDoesNotOpenLeavesTheParserClosedAndEmpty)
{
    TestFolder folder;
    BoxRecorder recorder;
    // Eleven bytes that begin like a zip archive but hold no workbook.
    TestFolder::write(folder.file("bad.xlsx"), std::string("PK\x03\x04garbage", 11));
    TXlsParser parser(folder.file("bad.xlsx"), true);
    EXPECT_FALSE(parser.IsOpen());
    EXPECT_EQ(parser.OpenFailure, "檔案不是有效的活頁簿。");
    int events = 0;
    parser.OnRow = parser.OnBlankRow = [&](TXlsParser *) { ++events; };
    // A parser that failed to open reports no rows, and its Parse returns 0 without raising any
    // event.
    EXPECT_EQ(parser.GetRowCount(), 0);
    EXPECT_EQ(parser.Parse(), 0);
    EXPECT_EQ(events, 0);
    EXPECT_TRUE(recorder.boxes.empty());
}

TEST(XlsParser, ReadsCsvAndXlsOrdersAlike)
{
    TestFolder folder;
    BoxRecorder recorder;
    // A file named .xls that holds UTF-8 CSV text with a byte-order mark is read like a sheet: the
    // header row is skipped, and the empty third line ends the walk before 陳大文.
    TestFolder::write(folder.file("orders.xls"), "\xEF\xBB\xBF姓名,地址\r\n王小明,台北市\r\n\r\n陳大文,高雄市\r\n");
    TXlsParser parser(folder.file("orders.xls"), true);
    std::vector<std::string> names;
    // GetCellValue takes the column first, then the row, so column 1 yields the 姓名 value of each
    // row handed over.
    parser.OnRow = [&](TXlsParser *sender) { names.push_back(sender->GetCellValue(1, sender->CurrentRow, sender->Worksheet)); };
    EXPECT_EQ(parser.Parse(), 0);
    EXPECT_EQ(names, std::vector<std::string>{"王小明"});
    EXPECT_TRUE(recorder.boxes.empty());
}

} // namespace
