/*
 * Checks the order import's date conversions against a table of cases. It then checks the date
 * settings read back through DateSeparator and ShortDateFormat after a Gregorian conversion, and
 * the lookup of an order's text in a code list read from an ini file. Each case pairs a layout
 * with a value and the text that value must turn into.
 */
#include "TestFolder.h"

#include "import/OrderDates.h"

#include "foundation/Datetimeex.h"
#include "foundation/IniFile.h"
#include "foundation/Iniconfig.h"

#include <gtest/gtest.h>

namespace {

struct DateCase {
    const char *name;
    bool roc;
    const char *pattern;
    const char *value;
    const char *result; // empty: fails
};

class OrderDateTest : public testing::TestWithParam<DateCase> {};

TEST_P(OrderDateTest, Converts)
{
    const DateCase &c = GetParam();
    std::string value = c.value;
    // The ROC cases pass four-digit years and expect them back unchanged, so at this level both
    // conversions read a western year and the ROC layout only picks the separators. YYYY layouts
    // are refused under ROC, and YYY layouts are refused under Gregorian.
    const bool ok = c.roc ? ConvertRocDate(c.pattern, value) : ConvertGregorianDate(c.pattern, value);
    EXPECT_EQ(ok, *c.result != '\0');
    // The result is compared even on failure, so a failed conversion must also leave the value
    // empty.
    EXPECT_EQ(value, c.result);
}

INSTANTIATE_TEST_SUITE_P(
    Dates, OrderDateTest,
    testing::Values(
        DateCase{"Compact", false, "YYYYMMDD", "20210305", "2021-03-05"},
        DateCase{"CompactIgnoresTail", false, "YYYYMMDD", "20210305 下午", "2021-03-05"},
        DateCase{"CompactFebruary30", false, "YYYYMMDD", "20210230", ""},
        DateCase{"CompactSevenDigits", false, "YYYYMMDD", "2021035", ""},
        DateCase{"CompactLetters", false, "YYYYMMDD", "2021O305", ""},
        DateCase{"CompactLeapDay", false, "yyyymmdd", "20240229", "2024-02-29"},
        DateCase{"CompactNoLeapDay", false, "YYYYMMDD", "20230229", ""},
        DateCase{"CompactCenturyNoLeap", false, "YYYYMMDD", "19000229", ""},
        DateCase{"CompactYearZero", false, "YYYYMMDD", "00000101", ""},
        DateCase{"HyphenShortParts", false, "YYYY-MM-DD", "2021-3-5", "2021-03-05"},
        DateCase{"HyphenRefusesSlash", false, "YYYY-MM-DD", "2021/03/05", ""},
        DateCase{"SlashShortParts", false, "YYYY/MM/DD", "2021/3/5", "2021-03-05"},
        DateCase{"SlashRefusesHyphen", false, "YYYY/MM/DD", "2021-03-05", ""},
        DateCase{"SlashWithTime", false, "YYYY/MM/DD", "2021/3/5 12:00:00", ""},
        DateCase{"SlashInvalidDay", false, "YYYY/MM/DD", "2021/4/31", ""},
        DateCase{"UnknownLayout", false, "DD/MM/YYYY", "05/03/2021", ""},
        DateCase{"UnsetLayout", false, "", "2021-03-05", ""},
        DateCase{"RocLayoutForWestern", false, "YYY-MM-DD", "2021-03-05", ""},
        DateCase{"RocCompact", true, "YYYMMDD", "20210305", "2021-03-05"},
        DateCase{"RocHyphen", true, "YYY-MM-DD", "2021-03-05", "2021-03-05"},
        DateCase{"RocSlash", true, "YYY/MM/DD", "2021/3/5", "2021-03-05"},
        DateCase{"RocLeapDay", true, "YYY-MM-DD", "2020-02-29", "2020-02-29"},
        DateCase{"RocInvalid", true, "YYY-MM-DD", "2021-02-29", ""},
        DateCase{"RocWesternLayout", true, "YYYY-MM-DD", "2021-03-05", ""}),
    [](const auto &info) { return std::string(info.param.name); });

// The settings are read back after each call, so the second conversion must overwrite the
// separator and layout that the first one set.
TEST(OrderDates, LeaveTheDateSettingsTheyChose)
{
    std::string value = "2021/3/5";
    ASSERT_TRUE(ConvertGregorianDate("YYYY/MM/DD", value));
    EXPECT_EQ(DateSeparator(), '/');
    EXPECT_EQ(ShortDateFormat(), "YYYY/MM/DD");
    value = "2021-3-5";
    ASSERT_TRUE(ConvertGregorianDate("YYYY-MM-DD", value));
    EXPECT_EQ(DateSeparator(), '-');
    EXPECT_EQ(ShortDateFormat(), "YYYY-MM-DD");
}

TEST(CodeConversion, LooksUpTheOrderTextAsName)
{
    TestFolder folder;
    // Keys are matched as names and case is not compared: "COLD" finds "Cold". The code after the
    // equals sign replaces the order text.
    TestFolder::write(folder.file("code.ini"), "[temperature]\r\n常溫=0001\r\nCold=0002\r\n");
    TIniFile ini(folder.file("code.ini"));
    const TIniConfig list(&ini, "temperature");
    std::string value = "常溫";
    EXPECT_TRUE(LookupCodeConversion(&list, value));
    EXPECT_EQ(value, "0001");
    value = "COLD";
    EXPECT_TRUE(LookupCodeConversion(&list, value));
    EXPECT_EQ(value, "0002");
    value = "冷藏";
    // A miss and a null list both return false and leave the value as it was.
    EXPECT_FALSE(LookupCodeConversion(&list, value));
    EXPECT_EQ(value, "冷藏");
    EXPECT_FALSE(LookupCodeConversion(nullptr, value));
    EXPECT_EQ(value, "冷藏");
}

} // namespace
