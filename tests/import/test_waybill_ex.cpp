/*
 * Exercises TWaybillEx, a catalogue of 78 waybill fields, each holding a caption (value), an
 * express pattern and a code. The tests also cover the helpers that store a format on disk. They
 * check the catalogue's defaults and bounds, how SetField and SetFilter change one field, and how
 * SaveToIni and LoadFromIni move fields through an ini file. They also check the four consistency
 * checks over a whole format, the one-line .IsHeader side file, and how a format's display name
 * becomes its file name.
 */
#include "TestFolder.h"

#include "import/FormatFiles.h"
#include "import/WaybillEx.h"

#include "foundation/IniFile.h"
#include "foundation/SHA1.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// A fresh format starts with every code at "不轉換" and every express empty, and only 35 of its 78
// fields carry a caption.
TEST(WaybillEx, CatalogueHoldsTheFieldsInOrder)
{
    const TWaybillEx format;
    ASSERT_EQ(format.Count(), 78);
    EXPECT_EQ(format.Names(0), "account_id");
    EXPECT_EQ(format.Names(77), "product_desc");
    int captioned = 0;
    for (int i = 0; i < format.Count(); ++i) {
        captioned += format.ValueFromIndex(i).empty() ? 0 : 1;
        EXPECT_EQ(format.GetCode(i), "不轉換");
        EXPECT_EQ(format.GetExpress(i), "");
    }
    EXPECT_EQ(captioned, 35);
    // Lookup by key ignores letter case: the upper-case key finds receiver_name's caption, while
    // an unknown key yields an empty string.
    EXPECT_EQ(format.GetValue("RECEIVER_NAME"), "收件人姓名");
    EXPECT_EQ(format.GetValue("no_such_key"), "");
    // paper_type, which is saved with an empty caption, answers true; the captioned receiver_name
    // and an unknown key answer false.
    EXPECT_TRUE(format.GetBool("paper_type"));
    EXPECT_FALSE(format.GetBool("receiver_name"));
    EXPECT_FALSE(format.GetBool("no_such_key"));
    // Index 78 is one past the last field and -1 is before the first; both give empty strings
    // instead of failing.
    EXPECT_EQ(format.GetExpress(78), "");
    EXPECT_EQ(format.GetCode(-1), "");
}

TEST(WaybillEx, SetFieldNeedsACaption)
{
    TWaybillEx format;
    // An empty caption is refused and nothing is stored, so the field still counts as unmapped.
    EXPECT_FALSE(format.SetField("receiver_name", "", "%B%", "文字取代"));
    EXPECT_TRUE(format.IsFieldUnmapped("receiver_name"));
    EXPECT_TRUE(format.SetField("receiver_name", "收件人", "%B%", "文字取代"));
    // Index 6 is where receiver_name sits in the catalogue, so the express and code just set are
    // read back there.
    EXPECT_EQ(format.GetExpress(6), "%B%");
    EXPECT_EQ(format.GetCode(6), "文字取代");
    EXPECT_EQ(format.GetValue("receiver_name"), "收件人");
    format.SetFilter(78, "%Z%", "x"); // outside: nothing
    format.SetFilter(1, "%A%", "不轉換");
    EXPECT_EQ(format.GetExpress(1), "%A%");
}

TEST(WaybillEx, ANewFormatSavedGivesEverySectionInOrder)
{
    TestFolder folder;
    const std::string path = folder.file(FormatFileName("新格式"));
    {
        TIniFile ini(path);
        TWaybillEx().SaveToIni(ini);
    }
    const TIniFile saved(path);
    const auto sections = saved.ReadSections();
    const TWaybillEx format;
    ASSERT_EQ(sections.size(), 78u);
    for (int i = 0; i < format.Count(); ++i)
        EXPECT_EQ(sections[std::size_t(i)], format.Names(i));
    const std::string bytes = TestFolder::read(path);
    // Each section holds value, express and code in that order, with CRLF line ends and the
    // caption as plain stored text.
    EXPECT_NE(bytes.find("[paper_type]\r\nvalue=\r\nexpress=\r\ncode=不轉換\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("[receiver_name]\r\nvalue=收件人姓名\r\nexpress=\r\ncode=不轉換\r\n"), std::string::npos);
}

TEST(WaybillEx, LoadingKeepsFieldsWhoseCaptionIsMissing)
{
    TestFolder folder;
    const std::string path = folder.file("format");
    // receiver_phone and paper_type have an empty caption, paper_type also lacks a code, and
    // custom is unknown to the catalogue.
    TestFolder::write(path, "[receiver_name]\r\nvalue=收件人\r\nexpress=%C%\r\ncode=不轉換\r\n"
                            "[receiver_phone]\r\nvalue=\r\nexpress=%D%\r\ncode=指定空白\r\n"
                            "[paper_type]\r\nvalue=\r\nexpress=%E%\r\n"
                            "[custom]\r\nvalue=kept\r\n");
    TWaybillEx format;
    format.SetField("receiver_address", "收件人地址", "%B%", "文字取代");
    format.LoadFromIni(TIniFile(path));
    EXPECT_EQ(format.GetValue("receiver_name"), "收件人");
    EXPECT_EQ(format.GetExpress(format.IndexOfName("receiver_name")), "%C%");
    // A section with an empty value is ignored as a whole: neither receiver_phone's express nor
    // its "指定空白" code is taken.
    EXPECT_EQ(format.GetExpress(format.IndexOfName("receiver_phone")), "");
    EXPECT_EQ(format.GetCode(format.IndexOfName("receiver_phone")), "不轉換");
    EXPECT_EQ(format.GetExpress(format.IndexOfName("receiver_address")), "%B%");
    EXPECT_EQ(format.GetCode(format.IndexOfName("receiver_address")), "文字取代");
    EXPECT_TRUE(format.IsFieldUnmapped("paper_type"));
    // The unknown custom section adds no field, and paper_type stays unmapped despite its express.
    EXPECT_EQ(format.Count(), 78);

    // Sections the catalogue does not know survive a save.
    TIniFile ini(path);
    format.SaveToIni(ini);
    EXPECT_EQ(TIniFile(path).ReadString("custom", "value"), "kept");
}

struct CheckCase {
    const char *name;
    std::vector<std::array<const char *, 3>> fields; // key, express, code
    // Expected results of CheckReceiverFields, CheckTrackingQuantity, FindBlankWithText and
    // CheckBlankDates, in that order.
    bool receivers, trackingQuantity, noBlankWithText, blankDates;
    const char *caption; // of the first failing blank check
};

class FormatCheckTest : public testing::TestWithParam<CheckCase> {};

TEST_P(FormatCheckTest, Checks)
{
    TWaybillEx format;
    for (const auto &[key, express, code] : GetParam().fields)
        format.SetFilter(format.IndexOfName(key), express, code);
    // Per the table, the receiver check passes only once both receiver_name and receiver_address
    // have an express, and the tracking check fails only when tracking_number and quantity are
    // both mapped.
    EXPECT_EQ(format.CheckReceiverFields(), GetParam().receivers);
    EXPECT_EQ(format.CheckTrackingQuantity(), GetParam().trackingQuantity);
    std::string caption, express;
    // A "指定空白" code together with a non-empty express fails here and names that field's caption:
    // send_date with "%E%" gives "出貨日期".
    EXPECT_EQ(format.FindBlankWithText(caption, express), GetParam().noBlankWithText);
    std::string blankCaption;
    // Blanking send_date and DELIVERY_DATE passes, while "指定空白" on receiver_phone fails and names
    // "收件人電話".
    EXPECT_EQ(format.CheckBlankDates(blankCaption), GetParam().blankDates);
    if (!GetParam().blankDates) {
        EXPECT_EQ(blankCaption, GetParam().caption);
    }
    if (!GetParam().noBlankWithText) {
        EXPECT_EQ(caption, GetParam().caption);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Formats, FormatCheckTest,
    testing::Values(
        CheckCase{"Empty", {}, false, true, true, true, ""},
        CheckCase{"ReceiverNameOnly", {{"receiver_name", "%A%", "不轉換"}}, false, true, true, true, ""},
        CheckCase{"BothReceivers", {{"receiver_name", "%A%", "不轉換"}, {"receiver_address", "%B%", "不轉換"}},
                  true, true, true, true, ""},
        CheckCase{"TrackingOnly", {{"tracking_number", "%C%", "不轉換"}}, false, true, true, true, ""},
        CheckCase{"QuantityOnly", {{"quantity", "%C%", "不轉換"}}, false, true, true, true, ""},
        CheckCase{"TrackingAndQuantity", {{"tracking_number", "%C%", "不轉換"}, {"quantity", "%D%", "不轉換"}},
                  false, false, true, true, ""},
        CheckCase{"BlankOnDatesOnly", {{"send_date", "", "指定空白"}, {"DELIVERY_DATE", "", "指定空白"}},
                  false, true, true, true, ""},
        CheckCase{"BlankOnPhone", {{"receiver_phone", "", "指定空白"}}, false, true, true, false, "收件人電話"},
        CheckCase{"BlankWithText", {{"send_date", "%E%", "指定空白"}}, false, true, false, true, "出貨日期"}),
    [](const auto &info) { return std::string(info.param.name); });

struct SideCase {
    const char *name;
    std::string bytes;
    bool header;
};

class SideFileTest : public testing::TestWithParam<SideCase> {};

TEST_P(SideFileTest, OnlyOneLineMinusOneMeansAHeader)
{
    TestFolder folder;
    TestFolder::write(folder.file("f.IsHeader"), GetParam().bytes);
    // Only a single line "-1", ended by CRLF, LF or nothing, reads as true; an extra empty line, a
    // second line, other text or an empty file reads as false.
    EXPECT_EQ(ReadHeaderSideFile(folder.file("f.IsHeader")), GetParam().header);
}

INSTANTIATE_TEST_SUITE_P(
    Files, SideFileTest,
    testing::Values(SideCase{"MinusOneCrLf", "-1\r\n", true}, SideCase{"MinusOne", "-1", true},
                    SideCase{"MinusOneLf", "-1\n", true}, SideCase{"Zero", "0\r\n", false},
                    SideCase{"MinusOneThenEmptyLine", "-1\r\n\r\n", false},
                    SideCase{"True", "true\r\n", false}, SideCase{"TwoLines", "-1\r\n-1\r\n", false},
                    SideCase{"Empty", "", false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(SideFile, WritesMinusOneOrZeroWithCrLf)
{
    TestFolder folder;
    const std::string side = HeaderSideFilePath(folder.file("format"));
    // The side file is the format path with ".IsHeader" appended, and it reads as false before it
    // exists.
    EXPECT_EQ(side, folder.file("format.IsHeader"));
    EXPECT_FALSE(ReadHeaderSideFile(side));
    ASSERT_TRUE(WriteHeaderSideFile(side, true));
    EXPECT_EQ(TestFolder::read(side), "-1\r\n");
    EXPECT_TRUE(ReadHeaderSideFile(side));
    ASSERT_TRUE(WriteHeaderSideFile(side, false));
    EXPECT_EQ(TestFolder::read(side), "0\r\n");
}

TEST(FormatFiles, NamesComeOnlyFromTheDigest)
{
    // The file name is only the 40-character SHA-1 hex of the display name, so separators or ".."
    // in the name never reach the path.
    EXPECT_EQ(FormatFileName("../../etc/passwd"), Sha1Hex("../../etc/passwd"));
    EXPECT_EQ(FormatFileName("預設格式").size(), 40u);
    // FormatFilePath joins folder and name with one slash, dropping any trailing slashes on the
    // folder.
    EXPECT_EQ(FormatFilePath("/app/template//", "ABC"), "/app/template/ABC");
    EXPECT_EQ(FormatFilePath("/app/template", "ABC"), "/app/template/ABC");
}

} // namespace
