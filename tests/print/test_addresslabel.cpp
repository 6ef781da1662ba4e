// The template code of a paper choice and its caption.
#include "print/Addresslabel.h"
#include "store/NameValueList.h"

#include <gtest/gtest.h>

namespace {

// One paper choice and the code and number need the label must report for it.
struct CodeCase {
    const char *name;
    int kind;
    bool cool, collect;
    int code;
    bool needsNumbers;
};

class AddressLabelCode : public ::testing::TestWithParam<CodeCase> {};

TEST_P(AddressLabelCode, FollowsTheKindAndTheFlags)
{
    TAddressLabel label;
    label.Kind = GetParam().kind;
    label.IsCool = GetParam().cool;
    label.IsCollect = GetParam().collect;
    EXPECT_EQ(label.GetCode(), GetParam().code);
    EXPECT_EQ(label.NeedsTrackingNumbers(), GetParam().needsNumbers);
}

// The codes follow 32 × kind + 2 for IsCool + 1 for IsCollect, with 8 more for kinds 2 and 4 and
// 24 more for kind 3; for example, kind 2 with both flags gives 64 + 8 + 3 = 75. Kind 10 gives 64,
// without kind 2's extra 8, and -3 with IsCollect gives 161, like kind 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, AddressLabelCode,
    ::testing::Values(
        CodeCase{"Kind0Plain", 0, false, false, 0, true},
        CodeCase{"Kind0CoolCollect", 0, true, true, 3, true},
        CodeCase{"Kind1Plain", 1, false, false, 32, true},
        CodeCase{"Kind1Cool", 1, true, false, 34, true},
        CodeCase{"Kind2Collect", 2, false, true, 73, true},
        CodeCase{"Kind2CoolCollect", 2, true, true, 75, true},
        CodeCase{"Kind3Plain", 3, false, false, 120, false},
        CodeCase{"Kind3CoolCollect", 3, true, true, 123, false},
        CodeCase{"Kind4CoolCollect", 4, true, true, 139, true},
        CodeCase{"Kind5Plain", 5, false, false, 160, true},
        CodeCase{"Kind5CoolCollect", 5, true, true, 163, true},
        CodeCase{"Kind6Collect", 6, false, true, 193, true},
        CodeCase{"Kind7Cool", 7, true, false, 226, true},
        CodeCase{"Kind7Collect", 7, false, true, 225, true},
        CodeCase{"Kind10TakesItsLowBits", 10, false, false, 64, true},
        CodeCase{"Kind10CoolCollect", 10, true, true, 67, true},
        CodeCase{"NegativeKind", -1, false, false, 224, true},
        CodeCase{"NegativeKindCollect", -3, false, true, 161, true}),
    [](const auto &info) { return std::string(info.param.name); });

// Texts is filled through Add with code=caption lines, and the caption follows the current code
// each time GetText is called.
TEST(AddressLabelText, IsTheCaptionOfTheCodeOrEmpty)
{
    TAddressLabel label;
    label.Texts->Add("34=一般紙張(A4)-低溫");
    label.Texts->Add("340=other");
    // Kind 2 with IsCollect gives code 73, so this entry is the one expected after the flags
    // change.
    label.Texts->Add("73=熱轉印-常溫代收");
    label.Kind = 1;
    label.IsCool = true;
    EXPECT_EQ(label.GetText(), "一般紙張(A4)-低溫");
    label.Kind = 2;
    label.IsCool = false;
    label.IsCollect = true;
    EXPECT_EQ(label.GetText(), "熱轉印-常溫代收");
    // Kind 5 with IsCollect gives 161, which has no entry, so the caption is empty.
    label.Kind = 5;
    EXPECT_EQ(label.GetText(), "");
}

// A default label has kind 0 and no flags, so its code is 0, and an empty Texts gives an empty
// caption.
TEST(AddressLabelText, StartsEmptyAndPlain)
{
    const TAddressLabel label;
    EXPECT_EQ(label.Kind, 0);
    EXPECT_FALSE(label.IsCool);
    EXPECT_FALSE(label.IsCollect);
    EXPECT_EQ(label.Texts->Count(), 0);
    EXPECT_EQ(label.GetText(), "");
}

} // namespace
