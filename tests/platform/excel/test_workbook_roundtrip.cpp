/*
 * Builds a workbook in memory, writes it as .xlsx and .xls, and checks that it reads back the same
 * through the program's reader, through xlrd via XlrdDump, and for .xls also through FreeXL. Each
 * reader's cells are flattened into a map from "sheet!A1" to text. Differences turns any mismatch
 * into one line per cell, and ExpectedXlrd adjusts the expected values for how xlrd prints them.
 * Further tests cover a round trip through the automation wrapper, the refusal to write a sheet
 * too large for .xls, and an empty sheet.
 */
#include "WorkbookFixtures.h"

#include "platform/excel/CellText.h"
#include "platform/excel/ExcelOLE.h"
#include "platform/excel/WorkbookFiles.h"

#include <freexl.h>
#include <gtest/gtest.h>

#include <map>

namespace {

using CellMap = std::map<std::string, std::string>; // "sheet!A1" -> text

// A workbook that exercises the writers: Chinese text, numbers, dates, a
// boolean, text columns, a second sheet, and enough strings (one longer
// than a record) that the shared strings go on in continued records.
std::unique_ptr<excel::Workbook> SampleBook()
{
    // Set takes the row first, then the column. Row 4's text is 5000 + 1 + 3000 = 8001 characters.
    // The loop fills rows 10 to 1509 with distinct strings, each with i % 7 trailing dashes, so
    // the shared-string table becomes large.
    auto book = std::make_unique<excel::Workbook>();
    excel::Sheet &first = book->AddSheet("訂單");
    first.SetTextColumns(19);
    first.Set(1, 1, excel::Cell::Text("收件人姓名"));
    first.Set(1, 2, excel::Cell::Text("收件人地址"));
    first.Set(2, 1, excel::Cell::Text("王小明"));
    first.Set(2, 2, excel::Cell::Text("台北市信義區市府路1號"));
    first.Set(2, 3, excel::Cell::Text("0912345678"));
    first.Set(3, 4, excel::Cell::Number(12.5));
    // E3 and F3 share the serial day 44260. F3's extra 0.75 is a time of day, which xlrd's output
    // drops (see ExpectedXlrd).
    first.Set(3, 5, excel::Cell::Date(44260));
    first.Set(3, 6, excel::Cell::Date(44260.75));
    first.Set(3, 7, excel::Cell::Boolean(true));
    first.Set(4, 1, excel::Cell::Text(std::string(5000, 'x') + "尾" + std::string(3000, 'y')));
    for (int i = 0; i < 1500; ++i)
        first.Set(10 + i, 2, excel::Cell::Text("項目" + std::to_string(i) + std::string(std::size_t(i % 7), '-')));
    first.SetColumnWidth(2, 30);
    excel::Sheet &second = book->AddSheet("Second");
    second.Set(3, 3, excel::Cell::Text("C3 only"));
    return book;
}

CellMap LayerCells(const excel::Workbook &book)
{
    CellMap cells;
    for (std::int32_t s = 1; s <= book.SheetCount(); ++s) {
        const excel::Sheet &sheet = *book.SheetAt(s);
        for (std::int32_t r = 1; r <= sheet.StoredRows(); ++r) {
            for (const excel::StoredCell &stored : sheet.StoredRow(r))
                cells[sheet.Name() + "!" + excel::ColumnName(stored.column) + std::to_string(r)] =
                    excel::CellText(stored.cell);
        }
    }
    return cells;
}

// xlrd writes numbers as Python floats and dates as y/m/d.
CellMap XlrdCells(const std::string &path)
{
    CellMap cells;
    // The key is the text before the first '=' and the value is everything after it, so a value
    // that itself contains '=' stays whole.
    const std::string dump = XlrdDump(path);
    EXPECT_FALSE(dump.starts_with("ERROR")) << dump;
    std::size_t start = 0;
    while (start < dump.size()) {
        const std::size_t end = dump.find('\n', start);
        const std::string line = dump.substr(start, end - start);
        const std::size_t eq = line.find('=');
        cells[line.substr(0, eq)] = line.substr(eq + 1);
        start = end + 1;
    }
    return cells;
}

// The cells that differ, one line each, so a failure names them.
std::vector<std::string> Differences(const CellMap &read, const CellMap &expected)
{
    std::vector<std::string> lines;
    // The texts are cut to 40 characters so that the 8001-character cell does not flood a failure
    // message.
    auto cut = [](const std::string &text) { return text.size() > 40 ? text.substr(0, 40) + "..." : text; };
    for (const auto &[cell, text] : expected) {
        const auto found = read.find(cell);
        if (found == read.end())
            lines.push_back(cell + " missing, expected " + cut(text));
        else if (found->second != text)
            lines.push_back(cell + " = " + cut(found->second) + ", expected " + cut(text));
    }
    // The second pass reports cells that were read back but never written.
    for (const auto &[cell, text] : read)
        if (!expected.count(cell))
            lines.push_back(cell + " unexpected " + cut(text));
    return lines;
}

CellMap ExpectedXlrd(const CellMap &layer)
{
    CellMap expected = layer;
    // xlrd prints the number as 12.5, both date cells as y/m/d with no time, and the boolean as 1.
    expected["訂單!D3"] = "12.5";
    expected["訂單!E3"] = "2021/3/5";
    expected["訂單!F3"] = "2021/3/5";
    expected["訂單!G3"] = "1";
    return expected;
}

class RoundTripTest : public testing::Test {
protected:
    TestFolder folder;
    std::unique_ptr<excel::Workbook> book = SampleBook();
};

TEST_F(RoundTripTest, XlsxReadsBackTheSame)
{
    const std::string path = folder.file("out.xlsx");
    excel::WriteWorkbookFile(*book, path);
    // The file kind is detected from the file's content, so the extension alone cannot make this
    // check pass.
    EXPECT_EQ(excel::DetectFileKind(TestFolder::read(path)), excel::FileKind::Xlsx);
    EXPECT_EQ(Differences(LayerCells(*excel::ReadWorkbookFile(path)), LayerCells(*book)), std::vector<std::string>{});
    EXPECT_EQ(Differences(XlrdCells(path), ExpectedXlrd(LayerCells(*book))), std::vector<std::string>{});
    // The output file must be the only entry, so no temporary file is left behind.
    EXPECT_EQ(folder.entries(), QStringList{"out.xlsx"});
}

TEST_F(RoundTripTest, XlsReadsBackTheSame)
{
    const std::string path = folder.file("out.xls");
    excel::WriteWorkbookFile(*book, path);
    EXPECT_EQ(excel::DetectFileKind(TestFolder::read(path)), excel::FileKind::Xls);
    EXPECT_EQ(Differences(LayerCells(*excel::ReadWorkbookFile(path)), LayerCells(*book)), std::vector<std::string>{});
    EXPECT_EQ(Differences(XlrdCells(path), ExpectedXlrd(LayerCells(*book))), std::vector<std::string>{});
    EXPECT_EQ(folder.entries(), QStringList{"out.xls"});
}

TEST_F(RoundTripTest, XlsReadsBackThroughFreexlItself)
{
    const std::string path = folder.file("out.xls");
    excel::WriteWorkbookFile(*book, path);
    const void *handle = nullptr;
    // FreeXL counts rows and columns from 0: (1,1) is B2, (3,0) is A4 and (2,4) is E3.
    ASSERT_EQ(freexl_open(path.c_str(), &handle), FREEXL_OK);
    ASSERT_NE(handle, nullptr);
    unsigned int rows = 0;
    unsigned short columns = 0;
    ASSERT_EQ(freexl_select_active_worksheet(handle, 0), FREEXL_OK);
    ASSERT_EQ(freexl_worksheet_dimensions(handle, &rows, &columns), FREEXL_OK);
    // The last stored row is 10 + 1499 = 1509, and the widest row, row 3, reaches column G, which
    // is 7.
    EXPECT_EQ(rows, 1509u);
    EXPECT_EQ(columns, 7u);
    FreeXL_CellValue value{};
    ASSERT_EQ(freexl_get_cell_value(handle, 1, 1, &value), FREEXL_OK);
    EXPECT_EQ(value.type, FREEXL_CELL_SST_TEXT);
    EXPECT_STREQ(value.value.text_value, "台北市信義區市府路1號");
    ASSERT_EQ(freexl_get_cell_value(handle, 3, 0, &value), FREEXL_OK);
    EXPECT_EQ(std::string(value.value.text_value), std::string(5000, 'x') + "尾" + std::string(3000, 'y'));
    ASSERT_EQ(freexl_get_cell_value(handle, 2, 4, &value), FREEXL_OK);
    EXPECT_EQ(value.type, FREEXL_CELL_DATE);
    EXPECT_STREQ(value.value.text_value, "2021-03-05");
    freexl_close(handle);
}

TEST_F(RoundTripTest, WritersOfTheProgramRoundTripThroughTheWrapper)
{
    BoxRecorder recorder;
    for (const char *name : {"sample.xls", "sample.xlsx"}) {
        TExcelOLE writer;
        const excel::TOleVariant added = writer.AddWorkbook();
        const excel::TOleVariant sheet = writer.GetWorksheet(added, 1);
        // SetCellValue takes the column first, as the xlrd key "Sheet1!T2" for (20, 2) shows. A2
        // lies in a text column and keeps "0012". T2 lies outside the text columns, so it reads
        // back as the number 12, which xlrd prints as 12.0.
        ASSERT_TRUE(writer.SetTextColumns(sheet));
        writer.SetCellValue(1, 1, sheet, "訂單編號");
        writer.SetCellValue(1, 2, sheet, "0012");
        writer.SetCellValue(20, 2, sheet, "0012");
        ASSERT_TRUE(writer.AutofitColumns(sheet));
        ASSERT_TRUE(writer.SaveAs(folder.file(name), added));
        writer.Close(added);
        writer.Quit();

        TExcelOLE reader;
        const excel::TOleVariant opened = reader.OpenWorkbook(folder.file(name));
        const excel::TOleVariant read = reader.GetWorksheet(opened, 1);
        EXPECT_EQ(reader.GetCellValue(1, 1, read), "訂單編號") << name;
        EXPECT_EQ(reader.GetCellValue(1, 2, read), "0012") << name;
        EXPECT_EQ(reader.GetCellValue(20, 2, read), "12") << name;
        const CellMap xlrd = XlrdCells(folder.file(name));
        EXPECT_EQ(xlrd.at("Sheet1!A2"), "0012") << name;
        EXPECT_EQ(xlrd.at("Sheet1!T2"), "12.0") << name;
    }
    EXPECT_TRUE(recorder.boxes.empty());
}

TEST_F(RoundTripTest, XlsRefusesASheetLargerThanTheFormat)
{
    excel::Workbook big;
    // Row 70000 is past the 65,536 rows a .xls sheet can hold. The write must throw and leave no
    // file at all.
    big.AddSheet("Sheet1").Set(70000, 1, excel::Cell::Text("row 70000"));
    EXPECT_THROW(excel::WriteWorkbookFile(big, folder.file("big.xls")), excel::WorkbookError);
    EXPECT_TRUE(folder.entries().isEmpty());
}

TEST_F(RoundTripTest, AnEmptySheetWritesAndReads)
{
    excel::Workbook empty;
    empty.AddSheet("Sheet1");
    for (const char *name : {"empty.xls", "empty.xlsx"}) {
        excel::WriteWorkbookFile(empty, folder.file(name));
        auto back = excel::ReadWorkbookFile(folder.file(name));
        // An empty sheet must read back with an empty used range, and xlrd must report no cells
        // for it.
        EXPECT_TRUE(back->SheetAt(1)->Used().IsEmpty()) << name;
        EXPECT_EQ(XlrdCells(folder.file(name)), CellMap{}) << name;
    }
}

} // namespace
