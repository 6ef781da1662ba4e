#include "foundation/Cp950.h"
#include <gtest/gtest.h>

namespace {

struct Case {
    const char *name;
    std::string utf8;
    std::string cp950;
    std::size_t length;
    std::size_t cutAt;
    std::string cut;
};

// Result lines name the case, not its bytes.
void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

class Cp950Text : public ::testing::TestWithParam<Case> {};

TEST_P(Cp950Text, ConvertsCountsAndCuts)
{
    const Case &c = GetParam();
    EXPECT_EQ(Utf8ToCp950(c.utf8), c.cp950);
    EXPECT_EQ(Cp950Length(c.utf8), c.length);
    EXPECT_EQ(Cp950Cut(c.utf8, c.cutAt), c.cut);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Cp950Text,
    ::testing::Values(
        Case{"ascii", "Pellix 42", "Pellix 42", 9, 6, "Pellix"},
        Case{"chinese", "中文", "\xA4\xA4\xA4\xE5", 4, 4, "中文"},
        Case{"mixed", "A中B", "A\xA4\xA4" "B", 4, 3, "A中"},
        Case{"cutInsideCharacter", "中文字", "\xA4\xA4\xA4\xE5\xA6\x72", 6, 3, "中"},
        Case{"cutBeforeFirstCharacter", "中", "\xA4\xA4", 2, 1, ""},
        Case{"missingCharacterBecomesQuestionMark", "a\xF0\x9F\x98\x80" "b", "a?b", 3, 2, "a\xF0\x9F\x98\x80"},
        Case{"empty", "", "", 0, 5, ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Cp950Text, RoundTripsBackToUtf8)
{
    EXPECT_EQ(Cp950ToUtf8("\xA4\xA4\xA4\xE5" "ab"), "中文ab");
    EXPECT_EQ(Cp950ToUtf8(Utf8ToCp950("臺北市信義區")), "臺北市信義區");
}

TEST(Cp950Text, InvalidBig5ByteBecomesQuestionMark)
{
    EXPECT_EQ(Cp950ToUtf8("a\xFF" "b"), "a?b");
}

struct Utf8Case {
    const char *name;
    std::string text;
    bool valid;
};

// Result lines name the case, not its bytes.
void PrintTo(const Utf8Case &c, std::ostream *os) { *os << c.name; }

class Utf8Validity : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Validity, AcceptsOnlyWellFormedSequences)
{
    EXPECT_EQ(IsValidUtf8(GetParam().text), GetParam().valid);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Utf8Validity,
    ::testing::Values(
        Utf8Case{"chineseAndAscii", "中文abc", true},
        Utf8Case{"empty", "", true},
        Utf8Case{"big5", "\xA4\xA4", false},
        Utf8Case{"cutSequence", "a\xE4\xB8", false},
        Utf8Case{"strayContinuation", "a\x80", false},
        Utf8Case{"highestBelowSurrogates", "\xED\x9F\xBF", true},
        Utf8Case{"firstSurrogate", "\xED\xA0\x80", false},
        Utf8Case{"lastSurrogate", "\xED\xBF\xBF", false},
        Utf8Case{"firstAfterSurrogates", "\xEE\x80\x80", true},
        Utf8Case{"overlongTwoBytes", "\xC0\x80", false},
        Utf8Case{"overlongTwoBytesHigh", "\xC1\xBF", false},
        Utf8Case{"overlongThreeBytes", "\xE0\x80\x80", false},
        Utf8Case{"overlongThreeBytesHigh", "\xE0\x9F\xBF", false},
        Utf8Case{"shortestThreeBytes", "\xE0\xA0\x80", true},
        Utf8Case{"overlongFourBytes", "\xF0\x8F\xBF\xBF", false},
        Utf8Case{"shortestFourBytes", "\xF0\x90\x80\x80", true},
        Utf8Case{"lastCodePoint", "\xF4\x8F\xBF\xBF", true},
        Utf8Case{"aboveLastCodePoint", "\xF4\x90\x80\x80", false},
        Utf8Case{"leadF5", "\xF5\x80\x80\x80", false},
        Utf8Case{"badThirdByte", "\xE4\xB8\x41", false},
        Utf8Case{"surrogateAmongAscii", "\xED\xB9\x85\x7F", false}), // found by the fuzz target
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
