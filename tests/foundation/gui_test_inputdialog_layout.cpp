/*
 * Checks the pure layout arithmetic of the input dialogs without showing any window. The client
 * width is the prompt width plus 32, never below 332, and capped at six tenths of the screen width
 * rounded up. The two buttons are laid out symmetrically about the centre of that width.
 */
#include "gui/widgets/Extinputquery.h"

#include <gtest/gtest.h>

namespace {

using namespace extinput;

struct WidthCase {
    int promptWidth;
    int screenWidth;
    int clientWidth;
};

TEST(InputDialogLayout, ClientWidthFollowsPromptWithinScreenCap)
{
    // Each row traces the rule. For example, 301 plus 32 is 333. The row {120, 552} gives a cap of
    // 331.2 rounded up to 332. The row {120, 500} gives a cap of 300, so the cap wins even over
    // the 332 minimum.
    const WidthCase cases[] = {
        {0, 1024, 332},    {300, 1024, 332}, {301, 1024, 333}, {120, 552, 332},
        {120, 500, 300},   {450, 1024, 482}, {700, 1024, 615}, {700, 1366, 732},
        {1000, 1366, 820}, {900, 1280, 768}, {2000, 1920, 1152},
    };
    for (const WidthCase &c : cases)
        EXPECT_EQ(ClientWidth(c.promptWidth, c.screenWidth), c.clientWidth)
            << "prompt " << c.promptWidth << " on screen " << c.screenWidth;
}

TEST(InputDialogLayout, CapIsSixTenthsRoundedUp)
{
    const std::pair<int, int> cases[] = {{1024, 615}, {1366, 820}, {1920, 1152}, {1280, 768}, {500, 300}, {801, 481}};
    for (const auto &[screen, cap] : cases)
        EXPECT_EQ(WidthCap(screen), cap) << screen;
}

TEST(InputDialogLayout, ButtonsOfNarrowestDialogLeaveEqualGaps)
{
    EXPECT_EQ(kButtonWidth, 118);
    EXPECT_EQ(kButtonExtraHeight, 12);
    // In the 332 width, the margins and the gap between the buttons are all 32: OK spans 32 to
    // 150, and Cancel spans 182 to 300.
    EXPECT_EQ(OkButtonLeft(332), 32);
    EXPECT_EQ(OkButtonLeft(332) + kButtonWidth, 150);
    EXPECT_EQ(CancelButtonLeft(332), 182);
    EXPECT_EQ(CancelButtonLeft(332) + kButtonWidth, 300);
    // Wider dialogs keep the pair centred.
    EXPECT_EQ(615 / 2 - (OkButtonLeft(615) + kButtonWidth), CancelButtonLeft(615) - 615 / 2);
}

} // namespace
