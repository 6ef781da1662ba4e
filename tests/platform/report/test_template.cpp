// Template files: what parses into which model, and what is refused.
#include "platform/report/Report.h"

#include <gtest/gtest.h>

namespace {

using report::Report;

TEST(ReportTemplate, ReadsPageBandsAndObjectsInMillimetres)
{
    Report r;
    ASSERT_TRUE(r.LoadFromBytes(R"(<report name="demo">
      <page width="100" height="150" margin-left="5" printer="Zebra"/>
      <band kind="master-data" name="MasterData1" dataset="Rows" height="50">
        <text name="Title" left="10" top="2.5" width="40" height="6" size="12" bold="true"
              align="right" valign="center" wrap="true">Hello [name]</text>
        <barcode name="Code" left="0" top="10" width="50" height="12" human-readable="false">[number]</barcode>
        <shape name="Mark" left="1" top="1" width="5" height="5" shape="ellipse" visible="false"/>
        <checkbox name="Box" left="1" top="1" width="3" height="3"/>
      </band>
    </report>)"));
    EXPECT_EQ(r.name, "demo");
    // Every length in the template is in millimetres and is stored multiplied by UnitsPerMm.
    EXPECT_NEAR(r.Page().width, 100 * report::UnitsPerMm, 1e-9);
    EXPECT_NEAR(r.Page().marginLeft, 5 * report::UnitsPerMm, 1e-9);
    EXPECT_EQ(r.Page().printerName, "Zebra");
    const report::ReportBand *band = r.FindBand("MasterData1");
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(band->dataSetName, "Rows");
    ASSERT_EQ(band->objects.size(), 4u);

    const report::ReportObject *title = r.FindObject("Title");
    ASSERT_NE(title, nullptr);
    // 1 cm is 37.795275590551 units.
    EXPECT_NEAR(title->left, 37.795275590551, 1e-9);
    // top="2.5" is 0.25 cm, about 9.449 units.
    EXPECT_NEAR(title->top, 0.25 * 37.795275590551, 1e-9);
    EXPECT_EQ(title->text, "Hello [name]");
    EXPECT_TRUE(title->bold);
    EXPECT_TRUE(title->wrap);
    EXPECT_EQ(title->hAlign, report::HAlign::Right);
    // human-readable="false" turns into showText false.
    EXPECT_FALSE(r.FindObject("Code")->showText);
    EXPECT_EQ(r.FindObject("Mark")->shape, report::ShapeKind::Ellipse);
    EXPECT_FALSE(r.FindObject("Mark")->visible);
    // An unknown name gives nullptr rather than an error.
    EXPECT_EQ(r.FindObject("Nothing"), nullptr);
}

struct BadTemplate {
    const char *name;
    const char *xml;
    const char *reason;
};

class ReportTemplateRefusal : public ::testing::TestWithParam<BadTemplate> {};

TEST_P(ReportTemplateRefusal, LeavesTheReportEmptyAndSaysWhy)
{
    Report r;
    // A valid template with a band named Old is loaded first. A failed load must clear it instead
    // of keeping the old model.
    ASSERT_TRUE(r.LoadFromBytes(R"(<report><band name="Old" height="5"/></report>)"));
    std::string error;
    // Each case's reason only has to appear somewhere in the message written through the error
    // pointer.
    EXPECT_FALSE(r.LoadFromBytes(GetParam().xml, &error));
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
    EXPECT_TRUE(r.Bands().empty());
    EXPECT_EQ(r.FindBand("Old"), nullptr);
}

// NameTwice reuses the band's name for a text, so names must be unique across bands and objects
// alike. BadFlag shows that "yes" is not accepted as a flag.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReportTemplateRefusal,
    ::testing::Values(
        BadTemplate{"NotXml", "this is not a template", "line"},
        BadTemplate{"WrongRoot", "<html/>", "root"},
        BadTemplate{"Unclosed", "<report><band name=\"B\" height=\"5\">", "line"},
        BadTemplate{"UnknownObject", "<report><band name=\"B\"><video name=\"V\"/></band></report>", "video"},
        BadTemplate{"NoName", "<report><band name=\"B\"><text left=\"1\"/></band></report>", "no name"},
        BadTemplate{"NameTwice", "<report><band name=\"B\"><text name=\"B\"/></band></report>", "twice"},
        BadTemplate{"BadNumber", "<report><band name=\"B\" height=\"tall\"/></report>", "height"},
        BadTemplate{"BadFlag", "<report><band name=\"B\"><text name=\"T\" bold=\"yes\"/></band></report>", "bold"},
        BadTemplate{"BadChoice", "<report><band name=\"B\" kind=\"sidebar\"/></report>", "kind"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
