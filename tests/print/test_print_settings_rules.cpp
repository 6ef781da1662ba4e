// The save checks of the print options tab and of the payment range tabs,
// and the range keys they store, read back from a real ini file.
#include "print/PaymentRangeChoice.h"
#include "print/PrintOptionsCheck.h"

#include "foundation/IniFile.h"
#include "foundation/Iniconfig.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

namespace {

// The expected refusal texts. The cases below expect the first one for every temperature code
// other than "0001" on paper "2", including an empty code. They expect the second only when direct
// printing is on and the printer name is empty.
constexpr const char *kThermal = "預設溫層為[冷藏]、[冷凍]，則紙張不可為[熱轉印]！";
constexpr const char *kNoPrinter = "請輸入印表機名稱！";

// One save-check case. The name becomes the gtest case name. The case names read the options as
// temperature code, paper code, direct-print flag and printer name. isError is only checked when a
// refusal is expected.
struct OptionsCase {
    const char *name;
    TPrintOptions options;
    const char *refusal; // nullptr: saved
    bool isError;
};

// The last case makes both checks fail at once. It expects the thermal text with isError false, so
// the temperature and paper check must run before the printer check.
const OptionsCase kOptionsCases[] = {
    {"cooled_on_thermal", {"0002", "2", false, ""}, kThermal, false},
    {"frozen_on_thermal", {"0003", "2", false, ""}, kThermal, false},
    {"no_temperature_on_thermal", {"", "2", false, ""}, kThermal, false},
    {"normal_on_thermal", {"0001", "2", false, ""}, nullptr, false},
    {"cooled_on_a4", {"0002", "1", false, ""}, nullptr, false},
    {"direct_without_printer", {"0001", "1", true, ""}, kNoPrinter, true},
    {"direct_with_printer", {"0001", "1", true, "Label-1"}, nullptr, false},
    {"preview_without_printer", {"0001", "1", false, ""}, nullptr, false},
    {"thermal_checked_first", {"0002", "2", true, ""}, kThermal, false},
};

class PrintOptionsTest : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(PrintOptionsTest, SaveCheck)
{
    const OptionsCase &c = GetParam();
    const auto fault = PrintOptionsFault(c.options);
    if (!c.refusal) {
        // The streamed text is only built when the expectation fails, and that is exactly when
        // fault holds a value to read.
        EXPECT_FALSE(fault.has_value()) << fault->text;
        return;
    }
    // ASSERT ends the test on an empty result, so the two dereferences below never run without a
    // value.
    ASSERT_TRUE(fault.has_value());
    EXPECT_EQ(fault->text, c.refusal);
    EXPECT_EQ(fault->isError, c.isError);
}

// Each case name becomes the test's suffix, as in
// Cases/PrintOptionsTest.SaveCheck/cooled_on_thermal. The names must therefore be unique and made
// only of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, PrintOptionsTest, ::testing::ValuesIn(kOptionsCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(TallyModeTest, RadioIndexGivesTheStoredMode)
{
    // Radio indexes 0 to 3 become the same digit as text. No selection (-1) and anything past the
    // last button (4) give an empty mode.
    EXPECT_EQ(TallyModeOfIndex(-1), "");
    EXPECT_EQ(TallyModeOfIndex(0), "0");
    EXPECT_EQ(TallyModeOfIndex(3), "3");
    EXPECT_EQ(TallyModeOfIndex(4), "");
}

// ---- Payment ranges -----------------------------------------------------------------

struct RangeCase {
    const char *name;
    // The cases read the choice as print-all, by-range, above ticked, under ticked and the under
    // amount. For example, {false, true, false, true, 3000} stores below "3000".
    TRangeChoice choice;
    // A non-null cardText means both kinds must refuse with these texts and tags. Null means both
    // must accept, and stored is compared instead.
    const char *cardText, *cardTag, *payText, *payTag; // nullptr: saved
    TPaymentRange stored;
};

// Refusals come in this order: nothing chosen, then range without a side, then a ticked "under"
// with amount 0, even when "above" is also ticked. An "above" tick alone needs no amount. Accepted
// choices store mode "0" or "1", above "5001" whenever it is ticked, and below as the amount in
// decimal.
const RangeCase kRangeCases[] = {
    {"nothing_chosen", {}, "貨到刷卡列印方式未選擇！", "12623", "OmbrioPay列印方式未選擇！", "12961", {}},
    {"range_without_side", {false, true, false, false, 0}, "需至少勾選以上/以下任一選項！", "12634",
     "需至少勾選以上/以下任一選項！", "12972", {}},
    {"under_without_amount", {false, true, false, true, 0}, "需至少選取任一金額選項！", "12652",
     "需至少選取任一金額選項！", "12990", {}},
    {"above_and_under_without_amount", {false, true, true, true, 0}, "需至少選取任一金額選項！",
     "12652", "需至少選取任一金額選項！", "12990", {}},
    {"print_all", {true, false, false, false, 0}, nullptr, nullptr, nullptr, nullptr, {"0", "", ""}},
    {"only_above", {false, true, true, false, 0}, nullptr, nullptr, nullptr, nullptr,
     {"1", "5001", ""}},
    {"only_under_3000", {false, true, false, true, 3000}, nullptr, nullptr, nullptr, nullptr,
     {"1", "", "3000"}},
    {"both_sides", {false, true, true, true, 1000}, nullptr, nullptr, nullptr, nullptr,
     {"1", "5001", "1000"}},
    // Ticks left under "全部都印" are stored as they stand.
    {"print_all_keeps_ticks", {true, false, true, true, 5000}, nullptr, nullptr, nullptr, nullptr,
     {"0", "5001", "5000"}},
};

class RangeChoiceTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(RangeChoiceTest, ChecksAndStoredKeys)
{
    const RangeCase &c = GetParam();
    const auto card = RangeChoiceFault(c.choice, TPaymentKind::Card);
    const auto pay = RangeChoiceFault(c.choice, TPaymentKind::Mobile);
    if (c.cardText) {
        ASSERT_TRUE(card && pay);
        EXPECT_EQ(card->text, c.cardText);
        // The tags are compared by content with STREQ, not by pointer.
        EXPECT_STREQ(card->tag, c.cardTag);
        EXPECT_EQ(pay->text, c.payText);
        EXPECT_STREQ(pay->tag, c.payTag);
        return;
    }
    EXPECT_FALSE(card.has_value());
    EXPECT_FALSE(pay.has_value());
    // StoredRange is only checked for choices that both kinds accept.
    const TPaymentRange stored = StoredRange(c.choice);
    EXPECT_EQ(stored.mode, c.stored.mode);
    EXPECT_EQ(stored.above, c.stored.above);
    EXPECT_EQ(stored.below, c.stored.below);
}

INSTANTIATE_TEST_SUITE_P(Cases, RangeChoiceTest, ::testing::ValuesIn(kRangeCases),
                         [](const auto &info) { return std::string(info.param.name); });

// What a page saves, written to default.ini and read back, shows the same ticks
// on the page, for both kinds and their own keys.
TEST(RangeKeysTest, SavedChoiceShowsAgainFromTheFile)
{
    // Every under amount here is one that ShownChoice ticks again. An unknown amount such as 2500
    // would read back as 0 and break the round trip.
    const TRangeChoice choices[] = {{false, true, true, true, 2000},
                                    {false, true, false, true, 4000},
                                    {false, true, true, false, 0},
                                    {true, false, false, false, 0}};
    // Each kind and choice gets a fresh folder and file, so nothing written by one pass is seen by
    // the next.
    for (const TPaymentKind kind : {TPaymentKind::Card, TPaymentKind::Mobile}) {
        for (const TRangeChoice &choice : choices) {
            TestFolder folder;
            const std::string path = folder.file("default.ini");
            // Each section is seeded with only its mode key set to 0. Where Write goes to a seeded
            // section, a count of 3 means the mode key was overwritten, not added a second time,
            // beside the above and below keys.
            TestFolder::write(path, "[rangevisa_mode]\nrangevisa_mode=0\n"
                                    "[rangepay_mode]\nrangepay_mode=0\n");
            const std::string prefix = RangePrefix(kind);
            TIniFile ini(path);
            TIniConfig section(&ini, prefix + "_mode");
            StoredRange(choice).Write(section, prefix);
            EXPECT_EQ(section.Count(), 3);

            // A second TIniFile opens the same path, so the comparison only passes if Write
            // reached the file itself.
            TIniFile reread(path);
            const TIniConfig saved(&reread, prefix + "_mode");
            EXPECT_EQ(ShownChoice(TPaymentRange::Read(saved, prefix)), choice);
        }
    }
}

TEST(RangeKeysTest, ShownChoiceOfUnusualStoredValues)
{
    // Any mode other than "0", even an empty one, shows "by range". Any non-empty above value
    // ticks "above". A below value ticks "under" but fills the amount only when it is a known one.
    struct {
        const char *name;
        TPaymentRange stored;
        TRangeChoice shown;
    } cases[] = {
        {"empty_mode_is_by_range", {"", "", ""}, {false, true, false, false, 0}},
        {"other_mode_is_by_range", {"2", "", "1000"}, {false, true, false, true, 1000}},
        {"unknown_amount_ticks_none", {"1", "", "2500"}, {false, true, false, true, 0}},
        {"any_above_value_ticks_above", {"1", "9000", ""}, {false, true, true, false, 0}},
    };
    for (const auto &c : cases) {
        // The loop is not parameterized, so the trace names the case in any failure message.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ShownChoice(c.stored), c.shown);
    }
}

} // namespace
