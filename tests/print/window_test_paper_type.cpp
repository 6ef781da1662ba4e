// The paper kind chosen on the waybill page.
#include "AppFolderFixture.h"
#include "ProgramBoxes.h"
#include "ServiceKit.h"

#include "foundation/Iniconfig.h"
#include "print/PaperKind.h"

namespace {

// Name is the test-name suffix, index is the chosen line (-1 chooses none), and kind is the
// expected result, where 0 means failure.
struct PaperTypeCase {
    const char *name;
    int index;
    const char *value; // written for the chosen line; nullptr keeps paper.ini's
    int kind;
};

class PaperType : public AppFolderFixture, public ::testing::WithParamInterface<PaperTypeCase> {};

TEST_P(PaperType, IsTheValueOfTheChosenLineOrZeroWithAMessage)
{
    ServiceKit kit;
    TConfiguration &config = kit.Config;
    // The messages are cleared after the kit is built, so only boxes shown by SelectedPaperKind
    // are counted.
    Messages.clear();
    TIniConfig &section = *config.PaperTypeSection;
    // The paper list shows the section's lines in order; index is the chosen one.
    if (GetParam().value) {
        // The chosen line's value is overwritten, and Reload makes the section read the new value.
        section.WriteString(section.Names(GetParam().index), GetParam().value);
        section.Reload();
    }
    EXPECT_EQ(SelectedPaperKind(section, GetParam().index, ProgramBoxes()), GetParam().kind);
    if (GetParam().kind == 0) {
        ASSERT_EQ(Messages.size(), 1u);
        EXPECT_EQ(Messages[0].text, "無法載入正確的紙張代碼，請重新執行這個步驟。");
        EXPECT_EQ(Messages[0].icon, platform::MsgIcon::Error);
    } else {
        EXPECT_TRUE(Messages.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PaperType,
                         ::testing::Values(PaperTypeCase{"PlainPaper", 0, nullptr, 1},
                                           PaperTypeCase{"Thermal", 1, nullptr, 2},
                                           PaperTypeCase{"DotMatrix", 3, nullptr, 4},
                                           PaperTypeCase{"NothingChosen", -1, nullptr, 0},
                                           PaperTypeCase{"ValueZero", 2, "0", 0},
                                           PaperTypeCase{"ValueNotANumber", 2, "3x", 0}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
