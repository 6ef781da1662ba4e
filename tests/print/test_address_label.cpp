// The label-template code of a paper choice, its caption and whether the
// paper needs tracking numbers from the program.
#include "print/Addresslabel.h"

#include <gtest/gtest.h>

namespace {

// One paper choice (kind plus the Cool and Collect flags) and what the label must report for it.
struct LabelCase {
    const char *name;
    int kind;
    bool cool;
    bool collect;
    int code;
    bool needsNumbers;
};

// gtest prints a case by its name in failure messages instead of dumping its bytes.
void PrintTo(const LabelCase &c, std::ostream *out) { *out << c.name; }

// The expected codes are 32 per kind value with 2 added for Cool and 1 for Collect, and kinds 2, 3
// and 4 add a further 8, 24 and 8; for example, kind 4 with both flags is 128 + 8 + 3 = 139. Kind
// 10 gives 66 with Cool, the 64 of its low bits without the 8 of kind 2, and kind -1 gives 224,
// like kind 7.
const LabelCase kLabelCases[] = {
    {"KindZeroPlain", 0, false, false, 0, true},
    {"KindZeroCoolCollect", 0, true, true, 3, true},
    {"PlainPaperCool", 1, true, false, 34, true},
    {"ThermalCollect", 2, false, true, 73, true},
    {"PreNumberedBoth", 3, true, true, 123, false},
    {"PreNumberedPlain", 3, false, false, 120, false},
    {"DotMatrixBoth", 4, true, true, 139, true},
    {"KindFiveKeepsBitThreeClear", 5, false, false, 160, true},
    {"KindSevenCollect", 7, false, true, 225, true},
    {"KindTenTakesLowBitsOnly", 10, true, false, 66, true},
    {"NegativeKind", -1, false, false, 224, true},
};

class AddressLabelCode : public ::testing::TestWithParam<LabelCase> {};

TEST_P(AddressLabelCode, CodeAndNumberNeed)
{
    const LabelCase &c = GetParam();
    TAddressLabel label;
    label.Kind = c.kind;
    label.Cool = c.cool;
    label.Collect = c.collect;
    EXPECT_EQ(label.GetCode(), c.code);
    // Only kind 3 is expected not to need tracking numbers.
    EXPECT_EQ(label.NeedsTrackingNumbers(), c.needsNumbers);
}

INSTANTIATE_TEST_SUITE_P(Cases, AddressLabelCode, ::testing::ValuesIn(kLabelCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(AddressLabelText, CaptionOfTheCodeOrEmpty)
{
    TAddressLabel label;
    // Each entry is code=caption; the 340 entry checks that code 34 matches only its exact own
    // code, not a longer code that begins with 34.
    label.Texts = {"32=一般紙張(A4)-常溫", "34=一般紙張(A4)-低溫", "340=other"};
    label.Kind = 1;
    label.Cool = true;
    EXPECT_EQ(label.GetText(), "一般紙張(A4)-低溫");
    label.Collect = true;
    // With Collect set the code becomes 35, which has no entry, so the caption is empty.
    EXPECT_EQ(label.GetText(), "");
}

} // namespace
