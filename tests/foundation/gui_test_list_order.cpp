#include "foundation/Datetimeex.h"
#include "gui/widgets/Listviewex.h"

#include <QStringList>
#include <QTreeWidgetItem>
#include <gtest/gtest.h>

namespace {

struct CompareCase {
    const char *name;
    const char *text1;
    const char *text2;
    int sortCode;
    int expected;
};

std::ostream &operator<<(std::ostream &out, const CompareCase &c) { return out << c.name; }

// Puts the text in the sorted column and decoys that order the other way in
// every other column, so a wrong column shows.
QTreeWidgetItem makeRow(const char *text, int sortCode, const char *decoy)
{
    const int column = (sortCode < 0 ? -sortCode : sortCode) - 1;
    QStringList texts;
    for (int i = 0; i < 3; ++i)
        texts << (i == column ? QString::fromUtf8(text) : QString::fromUtf8(decoy));
    return QTreeWidgetItem(texts);
}

class CompareItemTest : public ::testing::TestWithParam<CompareCase> {
protected:
    // Dates are read in the program-wide form the main window sets at start.
    void SetUp() override { SetIsoDateFormat(); }
};

TEST_P(CompareItemTest, GivesSpecifiedOrder)
{
    const CompareCase &c = GetParam();
    const QTreeWidgetItem row1 = makeRow(c.text1, c.sortCode, "zzz");
    const QTreeWidgetItem row2 = makeRow(c.text2, c.sortCode, "aaa");
    EXPECT_EQ(CompareItem(&row1, &row2, c.sortCode), c.expected);
}

const CompareCase kCompareCases[] = {
    // Dates by value, the direction from the sign.
    {"DateEarlierAscending", "2021-05-03", "2021-12-01", 1, -1},
    {"DateEarlierDescending", "2021-05-03", "2021-12-01", -1, 1},
    {"DateLaterAscending", "2022-01-01", "2021-12-31", 2, 1},
    {"DatesEqualDespiteDigits", "2021-5-3", "2021-05-03", 3, 0},
    {"DateWithBlanks", " 2021-05-03 ", "2021-05-04", 1, -1},
    // An impossible date is text: "2021-02-30" against "2021-03-01" by bytes.
    {"ImpossibleDateIsText", "2021-02-30", "2021-03-01", 1, '2' - '3'},
    // Numbers by value after removing ",".
    {"ThousandsSeparatorRemoved", "1,200", "300", 1, 1},
    {"NumbersNotTextAscending", "7", "10", 2, -1},
    {"NumbersNotTextDescending", "7", "10", -2, 1},
    {"NumbersEqual", "1,000", "1000.0", 1, 0},
    {"NegativeNumber", "-5", "3", 1, -1},
    {"DecimalNumbers", "2.5", "2.45", 1, 1},
    {"ExponentNumber", "1e3", "999", 1, 1},
    {"NumberAgainstDate", "5", "2021-05-03", 1, -1},
    // Numbers stay above texts in both directions.
    {"NumberBeforeNameAscending", "5", "王小明", 1, -1},
    {"NumberBeforeNameDescending", "5", "王小明", -1, -1},
    {"NameAfterNumberAscending", "王小明", "5", 2, 1},
    {"NameAfterNumberDescending", "王小明", "5", -2, 1},
    {"EmptyIsTextAfterNumber", "", "0", 1, 1},
    // Texts by bytes: the difference itself, swapped when descending.
    {"EqualTexts", "abc", "abc", 1, 0},
    {"TextAscending", "abc", "abd", 1, 'c' - 'd'},
    {"TextDescending", "abc", "abd", -1, 'd' - 'c'},
    {"CaseSensitive", "B", "a", 1, 'B' - 'a'},
    {"PrefixFirstByLength", "ab", "abcd", 1, -2},
    {"PrefixLastDescending", "ab", "abcd", -1, 2},
    // Big5 codes: 王 is A4FD and 林 is AA4C (Unicode orders them the other way).
    {"ChineseByBig5Codes", "王", "林", 3, 0xA4 - 0xAA},
    {"ChineseByBig5CodesDescending", "王", "林", -3, 0xAA - 0xA4},
    {"TextWithCommaOnly", ",", "a", 1, ',' - 'a'},
};

INSTANTIATE_TEST_SUITE_P(Table, CompareItemTest, ::testing::ValuesIn(kCompareCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
