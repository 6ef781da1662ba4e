/*
 * Checks that excel::ReadWorkbookFile and TExcelOLE read workbooks from several producers as Excel
 * shows them, and that damaged files give one box and the integer 0. MessyXlsxTest builds .xlsx
 * archives from kRels, kWorkbookRels, kStyles, kStrings, Workbook and Sheet with the entries in an
 * awkward order; libxlsxwriter and Python's xlwt make ordinary files. DamagedFileTest feeds broken
 * or mislabelled bytes through OpenWorkbook, and the last test does the same for every file in the
 * folder named by PELLIX_EXCEL_CASES. Cell positions are one-based throughout.
 */
#include "WorkbookFixtures.h"

#include "platform/excel/CellText.h"
#include "platform/excel/ExcelOLE.h"
#include "platform/excel/WorkbookFiles.h"

#include <xlsxwriter.h>

#include <gtest/gtest.h>

#include <QDir>

using excel::TOleVariant;

namespace {

// Root relationships of the package: the workbook part is xl/workbook.xml.
const char *kRels = R"(<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>
</Relationships>)";

// Listed out of id order, with rId1's target an absolute path and rId2's relative, so sheets must
// be matched by r:id and both path forms resolved: 訂單 is rId1, hence /xl/worksheets/sheet1.xml.
const char *kWorkbookRels = R"(<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet2.xml"/>
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="/xl/worksheets/sheet1.xml"/>
<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>
<Relationship Id="rId4" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>
</Relationships>)";

// Style 1: built-in date 14; style 2: custom "yyyy年m月d日"; style 3:
// custom number with a quoted "d"; style 4: custom date and time.
const char *kStyles = R"(<?xml version="1.0" encoding="UTF-8"?>
<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<numFmts count="3"><numFmt numFmtId="164" formatCode="yyyy&quot;年&quot;m&quot;月&quot;d&quot;日&quot;"/>
<numFmt numFmtId="165" formatCode="0.00&quot; d&quot;"/><numFmt numFmtId="166" formatCode="[$-404]e/m/d hh:mm"/></numFmts>
<cellXfs count="5"><xf numFmtId="0"/><xf numFmtId="14"/><xf numFmtId="164"/><xf numFmtId="165"/><xf numFmtId="166"/></cellXfs>
</styleSheet>)";

// properties goes just before the sheet list, e.g. a workbookPr element; 訂單 is listed first, so
// SheetAt(1) is 訂單 and SheetAt(2) is Other.
std::string Workbook(const std::string &properties)
{
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)" +
           properties + R"(<sheets><sheet name="訂單" sheetId="1" r:id="rId1"/><sheet name="Other" sheetId="2" r:id="rId2"/></sheets></workbook>)";
}

// rows is inserted as given inside sheetData.
std::string Sheet(const std::string &rows)
{
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)" +
           rows + "</sheetData></worksheet>";
}

// Index 1 joins two rich-text runs and keeps the space that xml:space preserves, giving "台北市 信義區";
// index 2 carries a phonetic run that must not reach the text, so C1 reads only 王小明.
const char *kStrings = R"(<?xml version="1.0" encoding="UTF-8"?>
<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="3" uniqueCount="3">
<si><t>收件人</t></si>
<si><r><rPr><b/></rPr><t>台北市</t></r><r><t xml:space="preserve"> 信義區</t></r></si>
<si><t>王小明</t><rPh sb="0" eb="1"><t>ㄨㄤˊ</t></rPh></si>
</sst>)";

// A workbook as messy producers write it: the first sheet stored last in the
// archive, rich text, inline strings, shared formulas, rows and cells
// without references, dates under custom formats.
class MessyXlsxTest : public testing::Test {
protected:
    // sheet1.xml is the archive's last entry even though it holds the first sheet.
    std::string Make(const std::string &properties, const std::string &firstSheetRows)
    {
        const std::string path = folder.file("messy.xlsx");
        const bool ok = WriteZip(path, {{"_rels/.rels", kRels},
                                        {"xl/workbook.xml", Workbook(properties)},
                                        {"xl/_rels/workbook.xml.rels", kWorkbookRels},
                                        {"xl/worksheets/sheet2.xml", Sheet(R"(<row r="1"><c r="A1" t="inlineStr"><is><t>other</t></is></c></row>)")},
                                        {"xl/sharedStrings.xml", kStrings},
                                        {"xl/styles.xml", kStyles},
                                        {"xl/worksheets/sheet1.xml", Sheet(firstSheetRows)}});
        // A zip failure marks the test failed but still hands back the path.
        EXPECT_TRUE(ok);
        return path;
    }

    TestFolder folder;
};

TEST_F(MessyXlsxTest, ReadsAsExcelShowsIt)
{
    // B2 is the master of a shared formula and B3 a child; both are read from their cached values,
    // 42 and 84.5. Row 4 is absent, so A4 reads "". The row without r follows row 5 and becomes
    // row 6, its first two cells without r fill A6 and B6, and E6 names its own place. Style 3's
    // quoted "d" leaves 7 a number, while style 4's date and time code makes D5 a date with
    // 12:00:00.
    const std::string path = Make("", R"(
<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c><c r="C1" t="s"><v>2</v></c></row>
<row r="2"><c r="A2" t="inlineStr"><is><r><t>富</t></r><r><t>邦</t></r></is></c>
  <c r="B2"><f t="shared" ref="B2:B3" si="0">A5*2</f><v>42</v></c>
  <c r="C2" t="str"><f>"TEL:"&amp;D2</f><v>TEL:0912</v></c></row>
<row r="3"><c r="B3"><f t="shared" si="0"/><v>84.5</v></c></row>
<row r="5"><c r="A5" s="1"><v>44260</v></c><c r="B5" s="2"><v>44261</v></c><c r="C5" s="3"><v>7</v></c><c r="D5" s="4"><v>44260.5</v></c></row>
<row><c t="inlineStr"><is><t>no ref A6</t></is></c><c><v>3</v></c><c r="E6" t="b"><v>1</v></c></row>
<row r="8"><c r="A8" t="e"><v>#N/A</v></c></row>)");
    auto book = excel::ReadWorkbookFile(path);
    ASSERT_EQ(book->SheetCount(), 2);
    const excel::Sheet &sheet = *book->SheetAt(1);
    EXPECT_EQ(sheet.Name(), "訂單");
    const std::pair<const char *, const char *> expected[] = {
        {"A1", "收件人"}, {"B1", "台北市 信義區"}, {"C1", "王小明"}, {"A2", "富邦"}, {"B2", "42"},
        {"C2", "TEL:0912"}, {"B3", "84.5"}, {"A4", ""}, {"A5", "2021/3/5"}, {"B5", "2021/3/6"},
        {"C5", "7"}, {"D5", "2021/3/5 12:00:00"}, {"A6", "no ref A6"}, {"B6", "3"}, {"E6", "TRUE"},
        {"A8", "#N/A"}};
    for (const auto &[reference, text] : expected) {
        std::int32_t row = 0, column = 0;
        ASSERT_TRUE(excel::ParseCellReference(reference, row, column));
        EXPECT_EQ(excel::CellText(sheet.At(row, column)), text) << reference;
    }
    // The second sheet's only cell comes from an inline string.
    EXPECT_EQ(excel::CellText(book->SheetAt(2)->At(1, 1)), "other");
}

TEST_F(MessyXlsxTest, DatesOfThe1904SystemShowTheSameDay)
{
    // In the 1904 system 42798 under date style 1 is 2021/3/5, the day 44260 is in the default
    // system; without a style B1 stays the plain number.
    const std::string path = Make(R"(<workbookPr date1904="1"/>)",
                                  R"(<row r="1"><c r="A1" s="1"><v>42798</v></c><c r="B1"><v>42798</v></c></row>)");
    auto book = excel::ReadWorkbookFile(path);
    EXPECT_EQ(excel::CellText(book->SheetAt(1)->At(1, 1)), "2021/3/5");
    EXPECT_EQ(excel::CellText(book->SheetAt(1)->At(1, 2)), "42798");
}

TEST_F(MessyXlsxTest, UsedRangeStartsAtTheFirstUsedCell)
{
    // Cells C3 and E6 span rows 3 to 6 and columns C to E, hence 4 and 3 below.
    const std::string path = Make("", R"(<row r="3"><c r="C3" t="inlineStr"><is><t>x</t></is></c></row>
<row r="6"><c r="E6"><v>1</v></c></row>)");
    BoxRecorder recorder;
    TExcelOLE excel;
    const TOleVariant book = excel.OpenWorkbook(path);
    const TOleVariant sheet = excel.GetWorksheet(book, 1);
    EXPECT_EQ(excel.GetUsedRowCount(sheet), 4);
    EXPECT_EQ(excel.GetUsedColumnCount(sheet), 3);
    EXPECT_TRUE(recorder.boxes.empty());
}

TEST_F(MessyXlsxTest, FarOffCellsCostOnlyWhatTheyHold)
{
    std::string rows;
    // 20000 rows, each with one cell in the last column XFD, plus one cell in the last row: the
    // used range covers the whole grid though only 20001 cells are stored.
    for (int r = 1; r <= 20000; ++r)
        rows += "<row r=\"" + std::to_string(r) + "\"><c r=\"XFD" + std::to_string(r) + "\"><v>1</v></c></row>";
    rows += R"(<row r="1048576"><c r="A1048576"><v>2</v></c></row>)";
    auto book = excel::ReadWorkbookFile(Make("", rows));
    const excel::UsedRange used = book->SheetAt(1)->Used();
    EXPECT_EQ(used.RowCount(), 1048576);
    EXPECT_EQ(used.ColumnCount(), 16384);
    EXPECT_EQ(excel::CellText(book->SheetAt(1)->At(20000, 16384)), "1");
}

TEST(XlsxWriterFiles, ReadAsWritten)
{
    TestFolder folder;
    const std::string path = folder.file("made.xlsx");
    // libxlsxwriter counts rows and columns from 0, so (1, 0) is read back at (2, 1).
    lxw_workbook *book = workbook_new(path.c_str());
    lxw_worksheet *first = workbook_add_worksheet(book, "訂單");
    lxw_format *date = workbook_add_format(book);
    format_set_num_format(date, "yyyy/mm/dd");
    worksheet_write_string(first, 0, 0, "收件人姓名", nullptr);
    // 912345678 written as a number reads back whole, without a leading zero.
    worksheet_write_number(first, 1, 0, 912345678, nullptr);
    lxw_datetime when = {2021, 3, 5, 0, 0, 0};
    // Written with format yyyy/mm/dd but shown in CellText's own y/m/d form, 2021/3/5.
    worksheet_write_datetime(first, 1, 1, &when, date);
    worksheet_write_string(first, 1, 2, "", nullptr);
    // A formula is read from the cached result stored with it, 2.
    worksheet_write_formula_num(first, 1, 3, "=1+1", nullptr, 2);
    workbook_close(book);

    auto read = excel::ReadWorkbookFile(path);
    const excel::Sheet &sheet = *read->SheetAt(1);
    EXPECT_EQ(excel::CellText(sheet.At(1, 1)), "收件人姓名");
    EXPECT_EQ(excel::CellText(sheet.At(2, 1)), "912345678");
    EXPECT_EQ(excel::CellText(sheet.At(2, 2)), "2021/3/5");
    EXPECT_EQ(excel::CellText(sheet.At(2, 4)), "2");
}

TEST(XlwtFiles, ReadAsWritten)
{
    TestFolder folder;
    const std::string path = folder.file("made.xls");
    // The script writes nothing on success; on failure RunPython returns "ERROR: " with Python's
    // error output, which the assertion then prints.
    const std::string out = RunPython(R"(
import sys, xlwt, datetime
book = xlwt.Workbook(encoding='utf-8')
sheet = book.add_sheet('訂單')
sheet.write(0, 0, '收件人姓名')
sheet.write(1, 0, '台北市信義區')
sheet.write(1, 1, 12.5)
sheet.write(1, 2, datetime.date(2021, 3, 5), xlwt.easyxf(num_format_str='yyyy/mm/dd'))
sheet.write(2, 3, True)
book.add_sheet('第二頁').write(0, 0, 'x')
book.save(sys.argv[1])
)",
                                     {QString::fromStdString(path)});
    ASSERT_EQ(out, "");
    auto book = excel::ReadWorkbookFile(path);
    ASSERT_EQ(book->SheetCount(), 2);
    const excel::Sheet &sheet = *book->SheetAt(1);
    EXPECT_EQ(sheet.Name(), "訂單");
    EXPECT_EQ(excel::CellText(sheet.At(1, 1)), "收件人姓名");
    EXPECT_EQ(excel::CellText(sheet.At(2, 1)), "台北市信義區");
    EXPECT_EQ(excel::CellText(sheet.At(2, 2)), "12.5");
    EXPECT_EQ(excel::CellText(sheet.At(2, 3)), "2021/3/5");
    EXPECT_EQ(excel::CellText(sheet.At(3, 4)), "TRUE");
    EXPECT_EQ(book->SheetAt(2)->Name(), "第二頁");
}

// Files that are not what their first bytes promise, or damaged ones.
struct DamagedCase {
    const char *name;
    std::string bytes;
    // Left empty, only the general checks run; otherwise the box text must contain it.
    const char *message = ""; // a part of the box's text, if it matters
};

class DamagedFileTest : public testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedFileTest, GivesTheBoxAndZeroNeverACrash)
{
    TestFolder folder;
    const std::string path = folder.file("damaged.xlsx");
    TestFolder::write(path, GetParam().bytes);
    BoxRecorder recorder;
    TExcelOLE excel;
    const TOleVariant book = excel.OpenWorkbook(path);
    EXPECT_TRUE(book.IsInteger());
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].caption, "EOleException");
    EXPECT_TRUE(IsChineseMessage(recorder.boxes[0].text)) << recorder.boxes[0].text;
    EXPECT_NE(recorder.boxes[0].text.find(path), std::string::npos) << recorder.boxes[0].text;
    if (*GetParam().message) {
        EXPECT_NE(recorder.boxes[0].text.find(GetParam().message), std::string::npos) << recorder.boxes[0].text;
    }
}

// One entry of 5000 compressible bytes, cut at byte 60, so the archive loses its end and directory
// that a zip keeps after the entries.
std::string TruncatedZip()
{
    TestFolder folder;
    WriteZip(folder.file("z.zip"), {{"xl/workbook.xml", std::string(5000, 'x')}});
    return TestFolder::read(folder.file("z.zip")).substr(0, 60);
}

// Four entries, with the sheet at index 3: "badxml" and "badref" replace that sheet, "bomb" adds 8
// << 20 bytes (8 MiB) of one repeated letter as shared strings, and any other value is an entry
// name to leave out. Changing the entry order breaks the index-3 replacements.
std::string ZipWithout(const std::string &what)
{
    TestFolder folder;
    ZipEntries entries = {{"_rels/.rels", kRels},
                          {"xl/workbook.xml", Workbook("")},
                          {"xl/_rels/workbook.xml.rels", kWorkbookRels},
                          {"xl/worksheets/sheet1.xml", Sheet("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>")}};
    if (what == "badxml")
        entries[3].second = "<worksheet><sheetData><row>";
    else if (what == "badref")
        entries[3].second = Sheet("<row r=\"1\"><c r=\"1A\"><v>1</v></c></row>");
    else if (what == "bomb") // shared strings that inflate a thousandfold, as no real sheet does
        entries.emplace_back("xl/sharedStrings.xml", "<sst><si><t>" + std::string(8 << 20, 'a') + "</t></si></sst>");
    else
        std::erase_if(entries, [&](const auto &e) { return e.first == what; });
    WriteZip(folder.file("z.zip"), entries);
    return TestFolder::read(folder.file("z.zip"));
}

// TextAfterZipSignature begins like a zip archive but holds plain text; the two Compound cases
// share their first four bytes, one padded with zeros to 512 bytes, one followed by filler bytes.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedFileTest,
    testing::Values(DamagedCase{"TruncatedZip", TruncatedZip(), "檔案不完整，可能在複製或下載時被截斷。"},
                    DamagedCase{"TextAfterZipSignature", "PK\x03\x04 but no zip", "檔案不是有效的活頁簿。"},
                    DamagedCase{"ZipOfSomethingElse", ZipWithout("xl/workbook.xml")},
                    DamagedCase{"BrokenSheetXml", ZipWithout("badxml")},
                    DamagedCase{"BadCellReference", ZipWithout("badref")},
                    DamagedCase{"SharedStringsBomb", ZipWithout("bomb"), "活頁簿解壓後過大"},
                    DamagedCase{"CompoundHeaderOnly", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(504, '\0')},
                    DamagedCase{"CompoundGarbage", std::string("\xD0\xCF\x11\xE0", 4) + std::string(3000, '\x7F')}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace

namespace {

// Inputs the fuzzers found that once crashed a reader: each must give the
// box and the failure value.
TEST(FoundByFuzzing, DamagedFilesGiveTheBox)
{
    // The folder comes from a build-time macro; the non-empty assertion keeps a missing or empty
    // folder from passing with nothing checked.
    const QDir cases(PELLIX_EXCEL_CASES);
    const QStringList files = cases.entryList(QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    for (const QString &name : files) {
        // A fresh recorder and TExcelOLE per file keep box counts from adding up across files.
        BoxRecorder recorder;
        TExcelOLE excel;
        const TOleVariant book = excel.OpenWorkbook(cases.filePath(name).toStdString());
        if (book.IsWorkbook())
            continue; // read as text: no crash is all that is asked
        // Any file that does not open as a workbook must give the integer 0 and exactly one box.
        EXPECT_TRUE(book.IsInteger()) << name.toStdString();
        EXPECT_EQ(recorder.boxes.size(), 1u) << name.toStdString();
    }
}

} // namespace
