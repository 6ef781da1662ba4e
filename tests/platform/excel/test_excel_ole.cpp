/*
 * Drives TExcelOLE, whose calls mirror an Excel automation interface, against workbooks it makes
 * or opens, with a BoxRecorder catching every message box. Most failing calls show one box and
 * return a failure value, the integer 0, an empty string or -1, instead of throwing; the
 * operations tested in OperationsWithoutHandlerPropagate throw excel::EVariantError and show
 * nothing. The tests pin down argument order, how used ranges are counted, text columns, autofit,
 * and failed open, save and close paths, and check that every box text holds Chinese.
 */
#include "WorkbookFixtures.h"

#include "platform/excel/ExcelOLE.h"
#include "platform/excel/WorkbookFiles.h"

#include <gtest/gtest.h>

using excel::TOleVariant;

namespace {

// Members are built in order and destroyed in reverse, so the recorder's handler is in place
// before excel exists and outlives it, catching any box shown while it is torn down.
class ExcelOleTest : public testing::Test {
protected:
    // A new workbook whose first sheet holds the given cells (column, row, text).
    TOleVariant SheetWith(std::initializer_list<std::tuple<int, int, const char *>> cells)
    {
        // Each call replaces book with a new workbook; the returned sheet is the first of that
        // workbook.
        book = excel.AddWorkbook();
        TOleVariant sheet = excel.GetWorksheet(book, 1);
        for (const auto &[column, row, text] : cells)
            excel.SetCellValue(column, row, sheet, text);
        return sheet;
    }

    BoxRecorder recorder;
    TestFolder folder;
    TExcelOLE excel;
    TOleVariant book;
};

TEST_F(ExcelOleTest, TheColumnComesBeforeTheRow)
{
    // SetCellValue takes the column before the row, so (3, 5) is C5 and GetCellValue(5, 3) reads
    // the empty E3.
    TOleVariant sheet = SheetWith({{3, 5, "C5"}, {2, 1, "B1"}});
    EXPECT_EQ(excel.GetCellValue(3, 5, sheet), "C5");
    EXPECT_EQ(excel.GetCellValue(5, 3, sheet), "");
    EXPECT_EQ(excel.GetRangeValue("B1", sheet), "B1");
    EXPECT_EQ(excel.GetRangeValue("C5", sheet), "C5");
    EXPECT_TRUE(recorder.boxes.empty());
}

TEST_F(ExcelOleTest, UsedRangeCountsFromTheFirstUsedCell)
{
    // A1 to D10: 10 rows and 4 columns.
    TOleVariant sheet = SheetWith({{1, 1, "a"}, {4, 10, "d"}});
    EXPECT_EQ(excel.GetUsedRowCount(sheet), 10);
    EXPECT_EQ(excel.GetUsedColumnCount(sheet), 4);

    // C3 to E7 gives 5 rows and 3 columns, counted from the first used cell rather than from A1.
    TOleVariant offset = SheetWith({{3, 3, "first"}, {5, 7, "last"}});
    EXPECT_EQ(excel.GetUsedRowCount(offset), 5);
    EXPECT_EQ(excel.GetUsedColumnCount(offset), 3);

    // An empty sheet still reports one row and one column.
    TOleVariant empty = SheetWith({});
    EXPECT_EQ(excel.GetUsedRowCount(empty), 1);
    EXPECT_EQ(excel.GetUsedColumnCount(empty), 1);
}

TEST_F(ExcelOleTest, TypedNumbersBecomeNumbersOutsideTextColumns)
{
    TOleVariant sheet = SheetWith({});
    // Column 20 (T) lies outside the text columns, so the typed digits become the number 912345678
    // and lose the leading zero; after SetTextColumns, column 19 (S) keeps them as text.
    excel.SetCellValue(20, 1, sheet, "0912345678");
    EXPECT_EQ(excel.GetCellValue(20, 1, sheet), "912345678");
    ASSERT_TRUE(excel.SetTextColumns(sheet));
    excel.SetCellValue(19, 1, sheet, "0912345678");
    EXPECT_EQ(excel.GetCellValue(19, 1, sheet), "0912345678");
}

TEST_F(ExcelOleTest, TextColumnsAreExactlyAToS)
{
    // Data out at column 25 does not widen the text columns past 19.
    TOleVariant sheet = SheetWith({{25, 2, "far right"}});
    ASSERT_TRUE(excel.SetTextColumns(sheet));
    EXPECT_EQ(sheet.AsWorksheet().TextColumns(), 19);
}

TEST_F(ExcelOleTest, AutofitFitsTheUsedRangeColumnsOnly)
{
    // The used range runs from B1 to D2, so A and E lie outside it and stay at width 0; C lies
    // inside but is empty and also stays 0.
    TOleVariant sheet = SheetWith({{2, 1, "短"}, {2, 2, "收件人地址很長"}, {4, 1, "abc"}});
    ASSERT_TRUE(excel.AutofitColumns(sheet));
    const excel::Sheet &model = sheet.AsWorksheet();
    EXPECT_EQ(model.ColumnWidth(1), 0);
    EXPECT_GT(model.ColumnWidth(2), model.ColumnWidth(4));
    EXPECT_GT(model.ColumnWidth(4), 0);
    EXPECT_EQ(model.ColumnWidth(3), 0); // empty inside the range: left alone
    EXPECT_EQ(model.ColumnWidth(5), 0);
}

TEST_F(ExcelOleTest, OpeningAMissingFileShowsTheBoxAndGivesZero)
{
    // A failed open gives the integer 0 rather than a workbook, and the one box must name the
    // file.
    const TOleVariant opened = excel.OpenWorkbook(folder.file("missing.xlsx"));
    EXPECT_TRUE(opened.IsInteger());
    EXPECT_EQ(opened.Integer(), 0);
    EXPECT_FALSE(excel.IsWorkbookOpen());
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].caption, "EOleException");
    EXPECT_EQ(recorder.boxes[0].icon, platform::MsgIcon::Error);
    EXPECT_TRUE(recorder.boxes[0].topmost);
    EXPECT_EQ(recorder.boxes[0].parent, nullptr);
    EXPECT_NE(recorder.boxes[0].text.find("missing.xlsx"), std::string::npos);
    EXPECT_TRUE(IsChineseMessage(recorder.boxes[0].text)) << recorder.boxes[0].text;
}

// Every handled operation on the integer 0 that a failed call gave.
struct FailureCase {
    const char *name;
    std::function<std::string(TExcelOLE &, const TOleVariant &)> call;
    const char *result;
};

class FailureValueTest : public testing::TestWithParam<FailureCase> {};

TEST_P(FailureValueTest, ShowsTheBoxAndGivesTheFailureValue)
{
    // A local recorder and TExcelOLE per case, since this suite has no fixture.
    BoxRecorder recorder;
    TExcelOLE excel;
    // The integer 0 stands where a workbook or sheet is expected, which makes each call fail with
    // an EVariantInvalidOpError box.
    EXPECT_EQ(GetParam().call(excel, TOleVariant(0)), GetParam().result);
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].caption, "EVariantInvalidOpError");
    EXPECT_TRUE(IsChineseMessage(recorder.boxes[0].text)) << recorder.boxes[0].text;
}

// Integer variants become their number and anything else "value", so "0" proves the failure gave
// the integer 0 and not an object.
std::string Text(const TOleVariant &v) { return v.IsInteger() ? std::to_string(v.Integer()) : "value"; }

// Failure values: "0" for variant results and for bool results through std::to_string, "" for text
// results, "-1" for counts.
INSTANTIATE_TEST_SUITE_P(
    Operations, FailureValueTest,
    testing::Values(
        FailureCase{"GetWorksheet", [](TExcelOLE &x, const TOleVariant &v) { return Text(x.GetWorksheet(v, 1)); }, "0"},
        FailureCase{"GetWorksheetByName",
                    [](TExcelOLE &x, const TOleVariant &v) { return Text(x.GetWorksheetByName(v, "Sheet1")); }, "0"},
        FailureCase{"Close", [](TExcelOLE &x, const TOleVariant &v) { return std::to_string(x.Close(v)); }, "0"},
        FailureCase{"SaveAs",
                    [](TExcelOLE &x, const TOleVariant &v) { return std::to_string(x.SaveAs("x.xlsx", v)); }, "0"},
        FailureCase{"GetWorksheetName", [](TExcelOLE &x, const TOleVariant &v) { return x.GetWorksheetName(v, 1); }, ""},
        FailureCase{"SetCellValue",
                    [](TExcelOLE &x, const TOleVariant &v) { return std::to_string(x.SetCellValue(1, 1, v, "a")); }, "0"},
        FailureCase{"GetCellValue", [](TExcelOLE &x, const TOleVariant &v) { return x.GetCellValue(1, 1, v); }, ""},
        FailureCase{"GetUsedColumnCount",
                    [](TExcelOLE &x, const TOleVariant &v) { return std::to_string(x.GetUsedColumnCount(v)); }, "-1"},
        FailureCase{"GetUsedRowCount",
                    [](TExcelOLE &x, const TOleVariant &v) { return std::to_string(x.GetUsedRowCount(v)); }, "-1"},
        FailureCase{"GetRangeValue", [](TExcelOLE &x, const TOleVariant &v) { return x.GetRangeValue("A1", v); }, ""},
        FailureCase{"AutofitColumns",
                    [](TExcelOLE &x, const TOleVariant &v) { return std::to_string(x.AutofitColumns(v)); }, "0"},
        FailureCase{"SetTextColumns",
                    [](TExcelOLE &x, const TOleVariant &v) { return std::to_string(x.SetTextColumns(v)); }, "0"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ExcelOleTest, UnknownSheetsAndReferencesShowTheBox)
{
    // Five failures, one box each: sheet 2 does not exist, no sheet is named 訂單, index 0 is below
    // the first sheet, a range is not a single cell and "%" is no reference.
    TOleVariant sheet = SheetWith({{1, 1, "a"}});
    EXPECT_TRUE(excel.GetWorksheet(book, 2).IsInteger());
    EXPECT_TRUE(excel.GetWorksheetByName(book, "訂單").IsInteger());
    EXPECT_EQ(excel.GetWorksheetName(book, 0), "");
    EXPECT_EQ(excel.GetRangeValue("A1:B2", sheet), "");
    EXPECT_EQ(excel.GetRangeValue("%", sheet), "");
    ASSERT_EQ(recorder.boxes.size(), 5u);
    for (const auto &box : recorder.boxes) {
        EXPECT_EQ(box.caption, "EOleException");
        EXPECT_TRUE(IsChineseMessage(box.text)) << box.text;
    }
    // Run after the box count, so this lookup must succeed: a lower-case name finds the sheet.
    EXPECT_EQ(excel.GetWorksheetByName(book, "sheet1").IsWorksheet(), true);
}

TEST_F(ExcelOleTest, OperationsWithoutHandlerPropagate)
{
    // Only with no handler: these throw and show no box.
    EXPECT_THROW(excel.GetWorksheetCount(TOleVariant(0)), excel::EVariantError);
    EXPECT_THROW(excel.GetActiveSheet(), excel::EVariantError);
    EXPECT_THROW(excel.Activate(TOleVariant()), excel::EVariantError);
    EXPECT_TRUE(recorder.boxes.empty());
}

TEST_F(ExcelOleTest, AClosedWorkbookRefusesFurtherCalls)
{
    TOleVariant sheet = SheetWith({{1, 1, "a"}});
    // Close itself shows no box; each of the two calls after it on the stale sheet shows one.
    ASSERT_TRUE(excel.Close(book));
    EXPECT_FALSE(excel.IsWorkbookOpen());
    EXPECT_EQ(excel.GetCellValue(1, 1, sheet), "");
    EXPECT_EQ(excel.GetUsedRowCount(sheet), -1);
    ASSERT_EQ(recorder.boxes.size(), 2u);
    EXPECT_TRUE(IsChineseMessage(recorder.boxes[1].text)) << recorder.boxes[1].text;
}

TEST_F(ExcelOleTest, SavingIntoAMissingFolderShowsTheBoxAndLeavesNothing)
{
    SheetWith({{1, 1, "a"}});
    // A failed save returns false and leaves IsSaved false.
    EXPECT_FALSE(excel.SaveAs(folder.file("no/such/folder/out.xlsx"), book));
    EXPECT_FALSE(excel.IsSaved());
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].caption, "EOleException");
    EXPECT_TRUE(IsChineseMessage(recorder.boxes[0].text)) << recorder.boxes[0].text;
}

TEST_F(ExcelOleTest, OpenedWorkbookIsActiveWithItsFirstSheet)
{
    SheetWith({{1, 1, "first"}});
    ASSERT_TRUE(excel.SaveAs(folder.file("book.xlsx"), book));
    EXPECT_TRUE(excel.IsSaved());
    // A second TExcelOLE reads the file, so its IsSaved is false even though the file was just
    // saved by the first.
    TExcelOLE reader;
    const TOleVariant opened = reader.OpenWorkbook(folder.file("book.xlsx"));
    ASSERT_TRUE(opened.IsWorkbook());
    EXPECT_TRUE(reader.IsWorkbookOpen());
    EXPECT_FALSE(reader.IsSaved());
    EXPECT_EQ(reader.GetWorksheetCount(opened), 1);
    // The active sheet after opening is the workbook's first sheet.
    EXPECT_EQ(reader.GetRangeValue("A1", reader.GetActiveSheet()), "first");
    // After Quit no workbook is open, and GetActiveSheet throws instead of showing a box.
    EXPECT_TRUE(reader.Quit());
    EXPECT_FALSE(reader.IsWorkbookOpen());
    EXPECT_THROW(reader.GetActiveSheet(), excel::EVariantError);
}

TEST_F(ExcelOleTest, VisibilityAndAlertsAreKept)
{
    // Both settings are stored as given and read back unchanged.
    excel.SetVisible(true);
    excel.SetDisplayAlerts(false);
    EXPECT_TRUE(excel.IsVisible());
    EXPECT_FALSE(excel.DisplayAlerts());
}

} // namespace
