/*
 * Checks Tokenize against a table: each Case gives a text, a delimiter and the fields expected
 * back, and the suite runs one test per row, named by that row's name.
 */
#include "foundation/Tokenize.h"
#include <gtest/gtest.h>

namespace {

struct Case {
    const char *name;
    std::string text;
    std::string delimiter;
    std::vector<std::string> fields;
};

// Result lines name the case, not its bytes.
void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

class TokenizeCases : public ::testing::TestWithParam<Case> {};

TEST_P(TokenizeCases, KeepsEveryField)
{
    EXPECT_EQ(Tokenize(GetParam().text, GetParam().delimiter), GetParam().fields);
}

// Empty text still yields one empty field, and an empty delimiter returns the text whole. Matching
// runs from the left, so "a:::b" split on "::" gives "a" and ":b".
INSTANTIATE_TEST_SUITE_P(
    Table, TokenizeCases,
    ::testing::Values(
        Case{"emptyText", "", ",", {""}},
        Case{"emptyMiddle", "a,,b", ",", {"a", "", "b"}},
        Case{"emptyEnds", ",a,", ",", {"", "a", ""}},
        Case{"delimiterAlone", ",", ",", {"", ""}},
        Case{"noDelimiter", "收件人", ",", {"收件人"}},
        Case{"fieldsNotTrimmed", " a , b ", ",", {" a ", " b "}},
        Case{"longDelimiterFromTheLeft", "a:::b", "::", {"a", ":b"}},
        Case{"caseMatters", "aXbxc", "x", {"aXb", "c"}},
        Case{"chineseFields", "託運單號,收件人,,電話", ",", {"託運單號", "收件人", "", "電話"}},
        Case{"emptyDelimiterSplitsNothing", "a,b", "", {"a,b"}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
