// Loading a label template from the resource library, and the print offsets.
#include "platform/ResourceLibrary.h"
#include "platform/report/Report.h"
#include "print/LabelTemplate.h"

#include <gtest/gtest.h>

namespace {

// One loader case: the template code, whether loading succeeds, and text that the failure reason
// must contain. The empty reason of the successful case is found in any string, so it checks
// nothing.
struct LoadCase {
    const char *name;
    int code;
    bool loads;
    const char *reason;
};

class LabelTemplateLoad : public ::testing::TestWithParam<LoadCase> {};

TEST_P(LabelTemplateLoad, NeedsAResourceThatParsesWithALabelBand)
{
    // This library holds templates that fail in different ways.
    const platform::ResourceLibrary library(PRINT_BROKEN_RCC);
    ASSERT_TRUE(library.IsLoaded());
    report::Report r;
    std::string reason;
    // The failing cases expect the reason to name what went wrong: the missing band, the parse
    // error's line, or the code itself.
    EXPECT_EQ(LoadLabelTemplate(r, &library, GetParam().code, reason), GetParam().loads);
    EXPECT_NE(reason.find(GetParam().reason), std::string::npos) << reason;
    // A failed load must leave the report without bands, and a successful one must leave at least
    // one.
    EXPECT_EQ(r.Bands().empty(), !GetParam().loads);
}

INSTANTIATE_TEST_SUITE_P(Cases, LabelTemplateLoad,
                         ::testing::Values(LoadCase{"NoLabelBand", 200, false, "MasterData1"},
                                           LoadCase{"DoesNotParse", 201, false, "line"},
                                           LoadCase{"NoSuchResource", 33, false, "33"},
                                           LoadCase{"Fine", 202, true, ""}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(LabelTemplateLoadWithoutLibrary, Fails)
{
    report::Report r;
    std::string reason;
    // A null library fails, and the reason is not checked.
    EXPECT_FALSE(LoadLabelTemplate(r, nullptr, 73, reason));
}

TEST(LabelShift, MovesEveryObjectForOnePrintAndPutsItBack)
{
    report::ReportBand band;
    for (int i = 0; i < 3; ++i) {
        auto object = std::make_unique<report::ReportObject>();
        object->name = "O" + std::to_string(i);
        object->left = 10.0 * i;
        object->top = 5.0 * i;
        object->text = "[v]";
        band.objects.push_back(std::move(object));
    }
    {
        // Offsets are in millimetres, scaled by about 37.795 units per mm. Object 2 moves from
        // left 20 to about 31.34, and from top 10 to about 2.44.
        const TLabelShift shift(band, 0.3, -0.2);
        EXPECT_TRUE(shift.IsShifted());
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(band.objects[i]->left, 10.0 * i + 0.3 * 37.795275590551, 1e-9);
            EXPECT_NEAR(band.objects[i]->top, 5.0 * i - 0.2 * 37.795275590551, 1e-9);
        }
        // What a handler changes during the print goes too.
        band.objects[1]->visible = false;
    }
    // The shift's destructor at the end of the scope restores each position, and also the
    // visibility a handler changed in the meantime.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(band.objects[i]->left, 10.0 * i);
        EXPECT_EQ(band.objects[i]->top, 5.0 * i);
        EXPECT_TRUE(band.objects[i]->visible);
    }
}

TEST(LabelShift, ZeroOffsetsMoveAndSaveNothing)
{
    report::ReportBand band;
    band.objects.push_back(std::make_unique<report::ReportObject>());
    band.objects[0]->left = 7;
    // With both offsets zero nothing is saved or moved, and IsShifted reports false.
    const TLabelShift shift(band, 0, 0);
    EXPECT_FALSE(shift.IsShifted());
    EXPECT_EQ(band.objects[0]->left, 7);
}

} // namespace
