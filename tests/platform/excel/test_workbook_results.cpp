// Cells as Excel shows them whatever wrote the file: formulas by their
// cached results, booleans, error values, escaped characters, and cells
// whose value cannot be read.
#include "WorkbookFixtures.h"

#include "platform/excel/CellText.h"
#include "platform/excel/ExcelOLE.h"
#include "platform/excel/WorkbookFiles.h"

#include <gtest/gtest.h>

#include <QDir>

using excel::TOleVariant;

namespace {

// Resolves a file name inside the folder given by PELLIX_WRITTEN_WORKBOOKS, where the test
// workbooks are kept.
std::string Written(const char *name) { return QDir(PELLIX_WRITTEN_WORKBOOKS).filePath(name).toStdString(); }

// Returns the cell's text as Excel would show it. A reference that will not parse gives "bad
// reference", so a mistyped reference fails the comparison instead of reading some other cell. An
// unreadable cell gives "<unreadable>", which keeps it apart from a cell whose text is empty.
std::string At(const excel::Sheet &sheet, const char *reference)
{
    std::int32_t row = 0, column = 0;
    if (!excel::ParseCellReference(reference, row, column))
        return "bad reference";
    const excel::Cell &cell = sheet.At(row, column);
    return cell.kind == excel::CellKind::Unreadable ? "<unreadable>" : excel::CellText(cell);
}

// Every stored cell of a workbook, "sheet!A1=text".
std::vector<std::string> AllCells(const excel::Workbook &book)
{
    std::vector<std::string> cells;
    // Sheets and rows count from 1. Only stored rows and stored cells are visited, so blank cells
    // never appear in the list.
    for (std::int32_t s = 1; s <= book.SheetCount(); ++s) {
        const excel::Sheet &sheet = *book.SheetAt(s);
        for (std::int32_t r = 1; r <= sheet.StoredRows(); ++r)
            for (const excel::StoredCell &stored : sheet.StoredRow(r))
                cells.push_back(sheet.Name() + "!" + excel::ColumnName(stored.column) + std::to_string(r) +
                                "=" + excel::CellText(stored.cell));
    }
    return cells;
}

// The same order workbook as LibreOffice writes it in both forms: row 3 is
// made only of formulas.
class SpreadsheetProgramFileTest : public testing::TestWithParam<const char *> {};

TEST_P(SpreadsheetProgramFileTest, ReadsAsExcelShowsIt)
{
    const auto book = excel::ReadWorkbookFile(Written(GetParam()));
    ASSERT_EQ(book->SheetCount(), 2);
    const excel::Sheet &sheet = *book->SheetAt(1);
    std::string longText;
    // H2 holds 9000 copies of one character, long enough that the text cannot fit in a single
    // record.
    for (int i = 0; i < 9000; ++i)
        longText += "字";
    const std::pair<const char *, std::string> expected[] = {
        {"A1", "收件人姓名"}, {"H1", "長文字"},
        {"A2", "王小明"}, {"B2", "台北市信義區"}, {"C2", "250"}, {"D2", "2021/3/5"}, {"E2", "TRUE"},
        {"F2", "#DIV/0!"}, {"H2", longText},
        {"A3", "陳大文"}, {"B3", "高雄市前鎮區"}, {"C3", "100"}, {"D3", "2021/3/6 12:00:00"}, {"E3", "FALSE"},
        {"F3", "#N/A"}, {"G3", ""}, {"H3", "0.333333333333333"},
        {"A4", "林"}, {"C4", "12.5"}, {"D4", "2021/3/7"}};
    for (const auto &[reference, text] : expected)
        EXPECT_EQ(At(sheet, reference), text) << reference;
    // The used range must end at row 4, the last row that has values.
    EXPECT_EQ(sheet.Used().RowCount(), 4);
    EXPECT_EQ(At(*book->SheetAt(2), "A1"), "42");
}

TEST(SpreadsheetProgramFiles, ReadTheSameFromXlsAndXlsx)
{
    // The two vectors are compared in order, so both forms must list the same sheets, rows and
    // columns in the same sequence with the same text.
    EXPECT_EQ(AllCells(*excel::ReadWorkbookFile(Written("orders-libreoffice.xls"))),
              AllCells(*excel::ReadWorkbookFile(Written("orders-libreoffice.xlsx"))));
}

// "orders-libreoffice." is 19 characters, so substr(19) leaves "xls" or "xlsx" as the name of each
// instance.
INSTANTIATE_TEST_SUITE_P(Forms, SpreadsheetProgramFileTest,
                         testing::Values("orders-libreoffice.xls", "orders-libreoffice.xlsx"),
                         [](const auto &info) { return std::string(info.param).substr(19); });

// A cell whose value cannot be read is no blank cell and no empty value.
void ExpectUnreadable(const std::string &path, const char *reference, std::int32_t column, std::int32_t row)
{
    // BoxRecorder captures any message box, and the test requires that none appears. The range
    // value is "", yet IsCellReadable reports false, which is what separates an unreadable cell
    // from a blank one. The checks on the next column and on column 0 confirm that only this one
    // cell is flagged. IsCellReadable takes the column first, so "C2" is column 3, row 2.
    BoxRecorder recorder;
    TExcelOLE excel;
    const TOleVariant book = excel.OpenWorkbook(path);
    ASSERT_TRUE(book.IsWorkbook());
    const TOleVariant sheet = excel.GetWorksheet(book, 1);
    EXPECT_EQ(excel.GetRangeValue(reference, sheet), "");
    EXPECT_FALSE(excel.IsCellReadable(column, row, sheet));
    EXPECT_TRUE(excel.IsCellReadable(column + 1, row, sheet));
    EXPECT_TRUE(excel.IsCellReadable(0, row, sheet));
    EXPECT_TRUE(recorder.boxes.empty());
    excel.Quit();
}

TEST(UnreadableCells, XlsFormulaWithAResultOfNoKnownKind)
{
    ExpectUnreadable(Written("unreadable-formula.xls"), "C2", 3, 2);
}

TEST(UnreadableCells, XlsxFormulaNeverCalculated)
{
    TestFolder folder;
    // The formula has no <v> element, so there is no cached result to show.
    ExpectUnreadable(WriteSheetXlsx(folder.file("book.xlsx"), R"(<row r="4"><c r="B4"><f>100+150</f></c></row>)"), "B4", 2, 4);
}

TEST(UnreadableCells, XlsxSharedStringBeyondTheTable)
{
    TestFolder folder;
    // The shared-string index 5 points past a table that has only one entry.
    ExpectUnreadable(WriteSheetXlsx(folder.file("book.xlsx"), R"(<row r="1"><c r="A1" t="s"><v>5</v></c></row>)", "<si><t>x</t></si>"),
                     "A1", 1, 1);
}

// Characters XML cannot hold, as Excel escapes them in its strings.
struct EscapeCase {
    const char *name;
    const char *written;
    const char *read;
};

class XlsxEscapeTest : public testing::TestWithParam<EscapeCase> {};

TEST_P(XlsxEscapeTest, DecodesAsExcelDoes)
{
    const EscapeCase &c = GetParam();
    TestFolder folder;
    // The same escaped text is written three ways: as a rich-text run in the shared strings, as an
    // inline string, and as the cached string result of a formula. All three must decode to the
    // same result.
    const std::string path = WriteSheetXlsx(folder.file("book.xlsx"),
                                      std::string(R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="inlineStr"><is><t>)") +
                                          c.written + R"(</t></is></c><c r="C1" t="str"><f>A1</f><v>)" + c.written +
                                          "</v></c></row>",
                                      std::string("<si><r><t>") + c.written + "</t></r></si>");
    const auto book = excel::ReadWorkbookFile(path);
    for (const char *reference : {"A1", "B1", "C1"})
        EXPECT_EQ(At(*book->SheetAt(1), reference), c.read) << reference;
}

// _xHHHH_ with four hex digits stands for that code unit, and upper- or lower-case hex both work.
// _x005F_ escapes the underscore itself, so "_x005F_x000D_" reads as the literal "_x000D_". Two
// surrogate escapes join into one character. A lone surrogate reads as the bytes given here. A
// sequence with a non-hex digit or no closing underscore stays as written.
INSTANTIATE_TEST_SUITE_P(
    Strings, XlsxEscapeTest,
    testing::Values(EscapeCase{"CarriageReturn", "台北市_x000D_\n信義區", "台北市\r\n信義區"},
                    EscapeCase{"LowerCaseHex", "a_x000d_b", "a\rb"},
                    EscapeCase{"Tab", "_x0009_x", "\tx"},
                    EscapeCase{"LiteralEscape", "_x005F_x000D_", "_x000D_"},
                    EscapeCase{"Underscore", "_x005F_", "_"},
                    EscapeCase{"Cjk", "_x53F0_北", "台北"},
                    EscapeCase{"SurrogatePair", "_xD842__xDFB7_", "\xF0\xA0\xAE\xB7"},
                    EscapeCase{"LoneSurrogate", "_xD842_", "\xEF\xBF\xBD"},
                    EscapeCase{"NotHex", "_x00G0_", "_x00G0_"},
                    EscapeCase{"Unclosed", "_x000D", "_x000D"},
                    EscapeCase{"PlainUnderscores", "a_b_x_", "a_b_x_"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
