// The no-widget work behind the format editor: column hand-out of the
// new-format dialog, format files moving with their side files, and the
// sample workbook.
#include "TestFolder.h"
#include "WorkbookFixtures.h"

#include "import/FieldChoices.h"
#include "import/FormatFiles.h"
#include "import/FormatLibrary.h"
#include "import/SampleWorkbook.h"

#include "foundation/SHA1.h"
#include "platform/excel/ExcelOLE.h"

#include <gtest/gtest.h>

#include <QFile>

#include <string>
#include <vector>

namespace {

// The field number of a caption is its position plus one, giving fields 1 to 31.
const std::vector<std::string> kCaptions = {
    "契客代號", "託運單號", "訂單編號", "收件人姓名", "收件人地址", "收件人五碼郵號", "收件人行動電話",
    "收件人電話", "寄件人姓名", "寄件人地址", "寄件人五碼郵號", "寄件人行動電話", "寄件人電話",
    "代收貨款", "品名", "備註", "會員編號", "尺寸", "溫層", "距離", "易碎", "精密儀器", "出貨日期",
    "預定配達日", "配達時段", "複數件", "單號種類", "進口關稅", "出口關稅", "報值金額", "貨到刷卡"};

// Returns 0 for a caption that is not in the list.
int NumberOf(const std::string &caption)
{
    for (std::size_t i = 0; i < kCaptions.size(); ++i)
        if (kCaptions[i] == caption)
            return int(i) + 1;
    return 0;
}

// ---- Column hand-out -----------------------------------------------------------

struct HandOutCase {
    const char *name;
    std::vector<const char *> toggles; // caption toggled, in order
    bool resort;
    std::vector<std::pair<const char *, const char *>> expected; // caption, reference
};

class FieldChoicesTest : public ::testing::TestWithParam<HandOutCase> {};

// Applies the toggles in order and resorts only when asked. Each expected field must then have its
// reference, with mark "1" exactly when a reference was given and "" otherwise.
TEST_P(FieldChoicesTest, HandsOutColumnsInTickOrder)
{
    const HandOutCase &c = GetParam();
    TFieldChoices choices(kCaptions);
    for (const char *caption : c.toggles)
        choices.Toggle(NumberOf(caption));
    if (c.resort)
        choices.Resort();
    for (const auto &[caption, reference] : c.expected) {
        const auto &field = choices.At(NumberOf(caption));
        EXPECT_EQ(field.reference, reference) << caption;
        EXPECT_EQ(field.mark, *reference ? "1" : "") << caption;
    }
}

// GivenBackIsNextOut unticks field 4, so its B is the next letter handed out and goes to field 15.
// ResortAfterUntick closes that gap, so fields 3, 5 and 15 get A, B and C.
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldChoicesTest,
    ::testing::Values(
        HandOutCase{"TickOrder", {"訂單編號", "收件人姓名", "收件人地址"}, false,
                    {{"訂單編號", "A"}, {"收件人姓名", "B"}, {"收件人地址", "C"}}},
        HandOutCase{"GivenBackIsNextOut", {"訂單編號", "收件人姓名", "收件人地址", "收件人姓名", "品名"}, false,
                    {{"訂單編號", "A"}, {"收件人姓名", ""}, {"收件人地址", "C"}, {"品名", "B"}}},
        HandOutCase{"ResortFollowsFieldOrder", {"品名", "收件人地址", "訂單編號"}, true,
                    {{"訂單編號", "A"}, {"收件人地址", "B"}, {"品名", "C"}}},
        HandOutCase{"ResortAfterUntick", {"訂單編號", "收件人姓名", "收件人地址", "收件人姓名", "品名"}, true,
                    {{"訂單編號", "A"}, {"收件人姓名", ""}, {"收件人地址", "B"}, {"品名", "C"}}}),
    [](const auto &info) { return std::string(info.param.name); });

// The pool starts with 32 letters, A to AF. Ticking the 31 fields in order hands out A to AE, with
// the 27th field getting AA, and AF is left over. Field 32 has no caption.
TEST(FieldChoices, AllUsableFieldsTakeAToAEAndLeaveAF)
{
    TFieldChoices choices(kCaptions);
    EXPECT_EQ(choices.Pool().size(), 32u);
    for (int n = 1; n <= 31; ++n)
        choices.Toggle(n);
    EXPECT_EQ(choices.At(1).reference, "A");
    EXPECT_EQ(choices.At(26).reference, "Z");
    EXPECT_EQ(choices.At(27).reference, "AA");
    EXPECT_EQ(choices.At(31).reference, "AE");
    ASSERT_EQ(choices.Pool().size(), 1u);
    EXPECT_EQ(choices.Pool().front(), "AF");
    EXPECT_EQ(choices.At(32).caption, "");

    // Thirty fields without the card-payment one end at AD.
    TFieldChoices thirty(kCaptions);
    // The 30th letter is AD, which is 26 letters plus four.
    for (int n = 1; n <= 30; ++n)
        thirty.Toggle(n);
    EXPECT_EQ(thirty.At(30).reference, "AD");
}

// ---- Format files and side files -----------------------------------------------

class FormatLibraryTest : public ::testing::Test {
protected:
    TestFolder folder;
    // The library is rooted at the template folder, and every format file and side file it touches
    // lives there.
    TFormatLibrary library{folder.path() + "template"};
    std::string blank;

    void SetUp() override
    {
        // The template folder is made before any test writes format or side files into it; blank
        // is the one-section source that Create copies.
        QDir().mkpath(QString::fromStdString(folder.path() + "template"));
        blank = folder.file("template.ini");
        TestFolder::write(blank, "[order_no]\r\nvalue=訂單編號\r\nexpress=\r\ncode=不轉換\r\n");
    }
    // Gives the side file path derived from the path of the format file for that format name.
    std::string Side(const std::string &name) const { return HeaderSideFilePath(library.PathOfName(name)); }
};

// A format file's name is the SHA-1 hex digest of the format name. PathOfFile takes a file name as
// it stands.
TEST_F(FormatLibraryTest, FileNamesAreTheDigestInTheTemplateFolder)
{
    EXPECT_EQ(library.PathOfName("網購"), folder.path() + "template/" + Sha1Hex("網購"));
    EXPECT_EQ(library.PathOfFile("ABC"), folder.path() + "template/ABC");
}

// A side file left under the name is removed by Create, so reading it back gives false.
TEST_F(FormatLibraryTest, ANewFormatNeverInheritsAnOldSideFile)
{
    // A format of that name was deleted by an earlier version that left its side file.
    TestFolder::write(Side("網購"), "-1\r\n");
    ASSERT_TRUE(library.Create(blank, "網購"));
    EXPECT_EQ(TestFolder::read(library.PathOfName("網購")), TestFolder::read(blank));
    EXPECT_FALSE(TestFolder::exists(Side("網購")));
    EXPECT_FALSE(ReadHeaderSideFile(Side("網購")));
}

// Create overwrites an existing file of that name. When the source is missing, it returns false
// and writes nothing.
TEST_F(FormatLibraryTest, CreateReplacesAFileOfThatNameAndFailsWithoutSource)
{
    TestFolder::write(library.PathOfName("網購"), "old");
    ASSERT_TRUE(library.Create(blank, "網購"));
    EXPECT_EQ(TestFolder::read(library.PathOfName("網購")), TestFolder::read(blank));
    EXPECT_FALSE(library.Create(folder.file("missing.ini"), "另一個"));
    EXPECT_FALSE(TestFolder::exists(library.PathOfName("另一個")));
}

// Rename takes the old file name, which is the digest, and the new format name. The old side file
// moves with it and replaces the stale "0\r\n" one, which is why it reads back true.
TEST_F(FormatLibraryTest, SideFileFollowsRename)
{
    ASSERT_TRUE(library.Create(blank, "舊名"));
    ASSERT_TRUE(WriteHeaderSideFile(Side("舊名"), true));
    // A stale side file under the new name must not win.
    TestFolder::write(Side("新名"), "0\r\n");
    ASSERT_TRUE(library.Rename(Sha1Hex("舊名"), "新名"));
    EXPECT_FALSE(TestFolder::exists(library.PathOfName("舊名")));
    EXPECT_FALSE(TestFolder::exists(Side("舊名")));
    EXPECT_EQ(TestFolder::read(library.PathOfName("新名")), TestFolder::read(blank));
    EXPECT_TRUE(ReadHeaderSideFile(Side("新名")));
}

// If the old format has no side file, any side file under the new name is removed. Renaming a
// missing file returns false and creates nothing.
TEST_F(FormatLibraryTest, RenameWithoutSideFileLeavesNoneAndAMissingFileFails)
{
    ASSERT_TRUE(library.Create(blank, "舊名"));
    TestFolder::write(Side("新名"), "-1\r\n");
    ASSERT_TRUE(library.Rename(Sha1Hex("舊名"), "新名"));
    EXPECT_FALSE(TestFolder::exists(Side("新名")));
    EXPECT_FALSE(library.Rename(Sha1Hex("沒有"), "別名"));
    EXPECT_FALSE(TestFolder::exists(library.PathOfName("別名")));
}

// Remove deletes both files. When the format file is missing, it returns false and leaves the
// orphan side file in place.
TEST_F(FormatLibraryTest, SideFileGoesWithDelete)
{
    ASSERT_TRUE(library.Create(blank, "網購"));
    ASSERT_TRUE(WriteHeaderSideFile(Side("網購"), true));
    ASSERT_TRUE(library.Remove("網購"));
    EXPECT_FALSE(TestFolder::exists(library.PathOfName("網購")));
    EXPECT_FALSE(TestFolder::exists(Side("網購")));
    // Without the format file nothing is deleted, the side file included.
    TestFolder::write(Side("孤兒"), "-1\r\n");
    EXPECT_FALSE(library.Remove("孤兒"));
    EXPECT_TRUE(TestFolder::exists(Side("孤兒")));
}

// ---- Sample workbook -------------------------------------------------------------

struct ColumnCase {
    const char *express;
    int column;
};

class SampleColumnTest : public ::testing::TestWithParam<ColumnCase> {};

TEST_P(SampleColumnTest, ExpressionNamesAColumn)
{
    // The column number counts from 1 and the letters are case-insensitive, with or without
    // percents: %AB% is 1×26+2=28 and %ZZ% is 26×26+26=702. Three letters, digits, literals or
    // added text all give 0.
    EXPECT_EQ(SampleColumnOf(GetParam().express), GetParam().column) << GetParam().express;
}

INSTANTIATE_TEST_SUITE_P(Cases, SampleColumnTest,
                         ::testing::Values(ColumnCase{"%A%", 1}, ColumnCase{"%c%", 3}, ColumnCase{"B", 2},
                                           ColumnCase{"%Z%", 26}, ColumnCase{"%AA%", 27},
                                           ColumnCase{"%AB%", 28}, ColumnCase{"%af%", 32},
                                           ColumnCase{"%ZZ%", 702}, ColumnCase{"", 0}, ColumnCase{"%%", 0},
                                           ColumnCase{"台北", 0}, ColumnCase{"1", 0}, ColumnCase{"%A1%", 0},
                                           ColumnCase{"%ABC%", 0}, ColumnCase{"TEL:%D%", 0}));

struct PathCase {
    const char *folder;
    const char *account;
    const char *format;
    const char *expected;
};

class SamplePathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(SamplePathTest, NameStaysInsideTheFolder)
{
    const PathCase &c = GetParam();
    EXPECT_EQ(SampleWorkbookPath(c.folder, c.account, c.format), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SamplePathTest,
    ::testing::Values(PathCase{"/out", "1234567890", "網購", "/out/1234567890_網購.xls"},
                      PathCase{"/out/", "1234567890", "網購", "/out/1234567890_網購.xls"},
                      PathCase{"/out", "1234567890", "", "/out/1234567890_.xls"},
                      PathCase{"", "1", "a", "/1_a.xls"},
                      PathCase{"/out", "1", "../../etc/x", "/out/1_____etc_x.xls"},
                      PathCase{"/out", "..", "a", "/out/__a.xls"},
                      PathCase{"/out", "1", "a:b*c?d\"e<f>g|h\\i'j", "/out/1_a_b_c_d_e_f_g_h_i_j.xls"},
                      PathCase{"/out", "1", "tab\there\nx", "/out/1_tab_here_x.xls"}));

class SampleWorkbookTest : public ::testing::Test {
protected:
    TestFolder folder;
    // Records every message box; a successful write is expected to show none.
    BoxRecorder boxes;
};

TEST_F(SampleWorkbookTest, CaptionsReadBackAtTheirColumns)
{
    const std::string path = folder.file("1234567890_網購.xls");
    // Only expressions that name a column write their caption into row 1. "台北", "1" and "" give
    // column 0 and are skipped, and "%c%" lands in C.
    const std::vector<TSampleColumn> rows = {
        {"訂單編號", "%A%"}, {"收件人姓名", "%B%"}, {"收件人地址", "%c%"}, {"品名", "%AB%"},
        {"備註", "台北"},    {"溫層", "1"},         {"尺寸", ""},           {"距離", "%B%"}};
    TExcelOLE excel;
    ASSERT_TRUE(WriteSampleWorkbook(excel, rows, path));
    EXPECT_TRUE(boxes.boxes.empty());

    // The later row that reads the same column wins.
    EXPECT_EQ(XlrdDump(path), "Sheet1!A1=訂單編號\nSheet1!B1=距離\nSheet1!C1=收件人地址\nSheet1!AB1=品名\n");

    TExcelOLE reader;
    const excel::TOleVariant book = reader.OpenWorkbook(path);
    const excel::TOleVariant sheet = reader.GetWorksheet(book, 1);
    EXPECT_EQ(reader.GetCellValue(1, 1, sheet), "訂單編號");
    EXPECT_EQ(reader.GetCellValue(3, 1, sheet), "收件人地址");
    EXPECT_EQ(reader.GetCellValue(28, 1, sheet), "品名");
    EXPECT_EQ(reader.GetUsedRowCount(sheet), 1);
}

TEST_F(SampleWorkbookTest, AnEmptyGridGivesAnEmptySheet)
{
    const std::string path = folder.file("1_.xls");
    TExcelOLE excel;
    // A single row with an empty caption and an empty expression writes a workbook with no cells.
    ASSERT_TRUE(WriteSampleWorkbook(excel, {{"", ""}}, path));
    EXPECT_EQ(XlrdDump(path), "");
}

TEST_F(SampleWorkbookTest, AFailedSaveIsReported)
{
    TExcelOLE excel;
    // When the save fails, the result is false and no file is left at the path.
    EXPECT_FALSE(WriteSampleWorkbook(excel, {{"訂單編號", "%A%"}}, folder.file("no/such/folder/x.xls")));
    EXPECT_FALSE(TestFolder::exists(folder.file("no/such/folder/x.xls")));
}

} // namespace
