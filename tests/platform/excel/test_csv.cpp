/*
 * Writes CSV bytes to a scratch file, reads them back with excel::ReadWorkbookFile and compares
 * the first sheet's texts, as Texts gathers them, with the expected rows. The sheet takes the file
 * name without its extension. The read cases cover UTF-8 with and without a BOM, code page 950,
 * quoting and the three kinds of line end; the write test checks the code page 950 bytes and
 * quoting, then reads them back.
 */
#include "WorkbookFixtures.h"

#include "platform/excel/CellText.h"
#include "platform/excel/WorkbookFiles.h"

#include "platform/Cp950.h"

#include <gtest/gtest.h>

namespace {

using Rows = std::vector<std::vector<std::string>>;

// The first sheet's used range from A1 as texts.
Rows Texts(const excel::Workbook &book)
{
    // Sheets are numbered from 1.
    const excel::Sheet &sheet = *book.SheetAt(1);
    const excel::UsedRange used = sheet.Used();
    Rows rows;
    // Reading always starts at A1 and pads each row up to the last used column, so leading or
    // missing cells come back as ""; the IsEmpty guard gives no rows at all for an empty file.
    for (std::int32_t r = 1; !used.IsEmpty() && r <= used.lastRow; ++r) {
        rows.emplace_back();
        for (std::int32_t c = 1; c <= used.lastColumn; ++c)
            rows.back().push_back(excel::CellText(sheet.At(r, c)));
    }
    return rows;
}

struct CsvCase {
    const char *name;
    std::string bytes;
    Rows rows;
};

class CsvReadTest : public testing::TestWithParam<CsvCase> {};

TEST_P(CsvReadTest, ReadsAsExcelShowsIt)
{
    TestFolder folder;
    const std::string path = folder.file("orders.csv");
    TestFolder::write(path, GetParam().bytes);
    auto book = excel::ReadWorkbookFile(path);
    EXPECT_EQ(book->SheetAt(1)->Name(), "orders");
    EXPECT_EQ(Texts(*book), GetParam().rows);
}

// EmptyRowInside keeps the blank line as a row of one "" because the used range is one column
// wide; an unclosed quote swallows the rest of the file, line break included.
INSTANTIATE_TEST_SUITE_P(
    Files, CsvReadTest,
    testing::Values(
        CsvCase{"Utf8WithBom", "\xEF\xBB\xBF姓名,地址\r\n王小明,台北市\r\n", {{"姓名", "地址"}, {"王小明", "台北市"}}},
        CsvCase{"Utf8WithoutBom", "姓名,電話\n王小明,0912345678\n", {{"姓名", "電話"}, {"王小明", "0912345678"}}},
        CsvCase{"Cp950", Utf8ToCp950("收件人,地址\r\n陳大文,高雄市前鎮區\r\n"),
                {{"收件人", "地址"}, {"陳大文", "高雄市前鎮區"}}},
        CsvCase{"QuotedLineBreakAndQuotes", "a,\"line one\r\nline two\",\"say \"\"hi\"\"\"\r\nb,,c\r\n",
                {{"a", "line one\r\nline two", "say \"hi\""}, {"b", "", "c"}}},
        CsvCase{"QuotedComma", "\"台北市,信義區\",x\n", {{"台北市,信義區", "x"}}},
        CsvCase{"EmptyRowInside", "a\r\n\r\nb\r\n", {{"a"}, {""}, {"b"}}},
        CsvCase{"NoFinalLineEnd", "a,b", {{"a", "b"}}},
        CsvCase{"OldMacLineEnds", "a\rb\r", {{"a"}, {"b"}}},
        CsvCase{"UnclosedQuote", "a,\"b,c\r\n", {{"a", "b,c\r\n"}}},
        CsvCase{"Empty", "", {}}),
    [](const auto &info) { return std::string(info.param.name); });

// Row 1 has B1 empty and row 2 has A2 empty, so both lines get three fields; a comma or quote
// forces quoting with inner quotes doubled, and 12.5 is written as CellText shows it.
TEST(CsvWrite, WritesCodePage950WithQuotes)
{
    TestFolder folder;
    excel::Workbook book;
    excel::Sheet &sheet = book.AddSheet("Sheet1");
    sheet.Set(1, 1, excel::Cell::Text("收件人"));
    sheet.Set(1, 3, excel::Cell::Text("a,b"));
    sheet.Set(2, 2, excel::Cell::Number(12.5));
    sheet.Set(2, 3, excel::Cell::Text("say \"hi\""));
    excel::WriteWorkbookFile(book, folder.file("out.csv"));
    EXPECT_EQ(TestFolder::read(folder.file("out.csv")),
              Utf8ToCp950("收件人,,\"a,b\"\r\n,12.5,\"say \"\"hi\"\"\"\r\n"));
    // The file has no BOM, so this read also shows that code page 950 bytes are told apart from
    // UTF-8.
    auto back = excel::ReadWorkbookFile(folder.file("out.csv"));
    EXPECT_EQ(Texts(*back), (Rows{{"收件人", "", "a,b"}, {"", "12.5", "say \"hi\""}}));
}

} // namespace
