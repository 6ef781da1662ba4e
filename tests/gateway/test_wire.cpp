// The form encoding of requests and the reading of answers.
#include "gateway/KestrinWire.h"
#include "gateway/Kestrin_api_a.h"

#include <gtest/gtest.h>

#include <string_view>

using namespace kestrin;
using Items = std::vector<std::string>;

namespace {

// A test name made of a case's description: every run of other characters
// than ASCII letters and digits becomes one "_".
std::string CaseName(std::string_view what)
{
    // Example: "%00 and a non-hex pair yield nothing" gives "00_and_a_non_hex_pair_yield_nothing";
    // the leading "%" adds nothing because the name is still empty.
    std::string name;
    for (const char c : what) {
        // The bytes of non-ASCII text fail these tests too, so "台4567893" becomes "4567893".
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (plain)
            name += c;
        else if (!name.empty() && name.back() != '_')
            name += '_';
    }
    while (!name.empty() && name.back() == '_')
        name.pop_back();
    // Names made only of other characters would be empty, which Google Test rejects as a parameter
    // name.
    return name.empty() ? "empty" : name;
}

struct EncodeCase {
    const char *what;
    std::string value;
    std::string encoded;
};

// TAB, double quote, slash and backslash are dropped; &, =, +, the eight listed characters and
// CR/LF are percent-escaped; 0x7F and a 0x80 byte pass unescaped, so in "一" only E4 and B8 are
// escaped; "%09" comes out as "%2509" because "%" is escaped.
const EncodeCase kEncodeCases[] = {
    {"empty", "", ""},
    {"plain", "Abc-123_.~", "Abc-123_.~"},
    {"blank", "a b", "a%20b"},
    {"TAB dropped", "a\tb", "ab"},
    {"double quote dropped", "a\"b", "ab"},
    {"slash dropped", "a/b", "ab"},
    {"backslash dropped", "a\\b", "ab"},
    {"ampersand escaped", "a&b", "a%26b"},
    {"equals escaped", "a=b", "a%3Db"},
    {"plus escaped", "a+b", "a%2Bb"},
    {"the eight characters", " #%*<>[]", "%20%23%25%2A%3C%3E%5B%5D"},
    {"CR LF kept encoded", "a\r\nb", "a%0D%0Ab"},
    {"0x7F passes", "a\x7F", "a\x7F"},
    {"Chinese", "台北", "%E5%8F%B0%E5%8C%97"},
    {"0x80 of a UTF-8 character passes", "一", "%E4%B8\x80"},
    {"percent-0-9 text is no TAB", "%09", "%2509"},
};

// Lets Google Test print a failing case by its description rather than by raw bytes.
void PrintTo(const EncodeCase &c, std::ostream *os) { *os << c.what; }

class EncodeTest : public testing::TestWithParam<EncodeCase> {};

TEST_P(EncodeTest, EncodesValue)
{
    EXPECT_EQ(EncodeValue(GetParam().value), GetParam().encoded);
}

INSTANTIATE_TEST_SUITE_P(Values, EncodeTest, testing::ValuesIn(kEncodeCases),
                         [](const auto &info) { return CaseName(info.param.what); });

TEST(AddParam, FirstFieldHasNoAmpersandLaterOnesHave)
{
    std::string body;
    TKestrinApi::AddParam(body, "cmd", "x");
    TKestrinApi::AddParam(body, "empty", "");
    TKestrinApi::AddParam(body, "v", "a&b=c");
    // Fields after the first are joined with "&", an empty value still appears as "empty=", and
    // the value's "&" and "=" are escaped.
    EXPECT_EQ(body, "cmd=x&empty=&v=a%26b%3Dc");
}

struct SplitCase {
    const char *what;
    std::string raw; // as received, before decoding
    Items items;
};

// The raw answer is decoded before it is split, so a decoded %26, blank or line break ends an item
// unless it sits inside double quotes, which are then removed. Any invalid UTF-8 empties the whole
// answer, and each character CP950 lacks becomes one "?".
const SplitCase kSplitCases[] = {
    {"two items", "status=OK&message=hi", {"status=OK", "message=hi"}},
    {"double ampersand gives an empty item", "a=1&&b=2", {"a=1", "", "b=2"}},
    {"trailing ampersand gives an empty item", "a=1&", {"a=1", ""}},
    {"a decoded blank ends a value", "message=a%20b&x=1", {"message=a", "b", "x=1"}},
    {"a line break ends a value", "message=a%0D%0Ab", {"message=a", "b"}},
    {"quoted item keeps blanks and breaks", "%22message=a b%0D%0Ac%22&x=1",
     {"message=a b\r\nc", "x=1"}},
    {"doubled quote inside quotes", "%22a=%22%22q%22%22%22", {"a=\"q\""}},
    {"%26 splits a value", "a=x%26y=1", {"a=x", "y=1"}},
    {"plus is no blank", "a=1+2", {"a=1+2"}},
    {"leading blanks skipped", "%20%20a=1", {"a=1"}},
    {"empty answer", "", {}},
    {"%00 and a non-hex pair yield nothing", "a=1%002%zz3", {"a=123"}},
    {"lower-case hex", "a=%e5%8f%b0", {"a=台"}},
    {"invalid UTF-8 gives no item at all", "status=OK&x=%FF", {}},
    {"cut UTF-8 sequence gives no item", "status=OK&x=%E5%8F", {}},
    {"a surrogate gives no item", "status=OK&x=%ED%A0%80", {}},
    {"an overlong form gives no item", "status=OK&x=%E0%80%80", {}},
    {"a code point above U+10FFFF gives no item", "status=OK&x=%F4%90%80%80", {}},
    {"a raw NUL ends the answer", std::string("a=1&b=2\0&c=3", 12), {"a=1", "b=2"}},
    {"what CP950 lacks becomes ?", "a=%F0%9F%98%80%ED%95%9C%E5%8F%B0b", {"a=??台b"}},
};

void PrintTo(const SplitCase &c, std::ostream *os) { *os << c.what; }

class SplitTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitTest, SplitsDecodedAnswer)
{
    // Decoding runs first, which is why %26 splits exactly like a literal "&".
    EXPECT_EQ(SplitDelimited(DecodeAnswer(GetParam().raw), '&'), GetParam().items)
        << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Answers, SplitTest, testing::ValuesIn(kSplitCases),
                         [](const auto &info) { return CaseName(info.param.what); });

TEST(CommaList, SplitsAsTheGatewayListsAre)
{
    // Empty items are kept, including a trailing one; quotes protect a comma; blanks around an
    // item are dropped.
    EXPECT_EQ(SplitDelimited("100,200,,300,", ','), (Items{"100", "200", "", "300", ""}));
    EXPECT_EQ(SplitDelimited("\"a,b\",c", ','), (Items{"a,b", "c"}));
    EXPECT_EQ(SplitDelimited("", ','), Items{});
    EXPECT_EQ(SplitDelimited(" x , y", ','), (Items{"x", "y"}));
}

TEST(Answer, NamesMatchWithoutCaseAndTheFirstWins)
{
    // Names match without regard to case and the first match wins, so "k" gives "1=2" rather than
    // "3"; the value is everything after the first "=", and an item without "=" has no name.
    const TKestrinAnswer answer(Items{"Status=ok", "nameless", "k=1=2", "K=3"});
    EXPECT_TRUE(answer.Has("status"));
    EXPECT_EQ(answer.Value("STATUS"), "ok");
    EXPECT_EQ(answer.Value("k"), "1=2");
    EXPECT_FALSE(answer.Has("nameless"));
    EXPECT_EQ(answer.Value("missing"), "");
}

TEST(Answer, ListLinesReadAsTheAnswerReadsThem)
{
    const Items lines{"Status=ok", "nameless", "k= 1=2 ", "K=3", "10048=\tAB \r"};
    EXPECT_EQ(ValueOfLine(lines, "STATUS"), "ok");
    // ValueOfLine keeps surrounding blanks, while the trimmed form also strips TAB and CR.
    EXPECT_EQ(ValueOfLine(lines, "k"), " 1=2 ");
    EXPECT_EQ(ValueOfLine(lines, "nameless"), "");
    EXPECT_EQ(TrimmedValueOfLine(lines, "k"), "1=2");
    EXPECT_EQ(TrimmedValueOfLine(lines, "10048"), "AB");
    EXPECT_EQ(TrimmedValueOfLine(Items{}, "k"), "");
}

TEST(Lines, SplitAtAnyLineBreak)
{
    // CRLF, CR and LF each count as one break, and a final break adds no empty item.
    EXPECT_EQ(SplitLines("a\r\nb\rc\nd\r\n"), (Items{"a", "b", "c", "d"}));
    EXPECT_EQ(SplitLines("a\n\nb"), (Items{"a", "", "b"}));
    EXPECT_EQ(SplitLines(""), Items{});
    // OneLine turns CRLF into a comma but leaves a lone LF in place.
    EXPECT_EQ(OneLine("a\r\nb\nc"), "a,b\nc");
}

struct TrackingCase {
    std::string number;
    bool valid;
};

// Only 10- or 12-digit numbers with the right check digit pass: "1234567893" passes where
// "1234567890" fails, and lengths 11 and 14, blanks and letters all fail.
const TrackingCase kTrackingCases[] = {
    {"1234567893", true},    {"1234567890", false},   {"123456789014", true},
    {"12345678901", false},  {"", false},             {"12345a7893", false},
    {"1234 67893", false},   {"0000000007", false},   {"0000000000", true},
    {"1111111117", false},   {"台4567893", false},      {"12345678901234", false},
};

void PrintTo(const TrackingCase &c, std::ostream *os) { *os << '"' << c.number << '"'; }

class TrackingTest : public testing::TestWithParam<TrackingCase> {};

TEST_P(TrackingTest, ChecksTheDigit)
{
    EXPECT_EQ(IsValidTrackingNumber(GetParam().number), GetParam().valid) << GetParam().number;
}

INSTANTIATE_TEST_SUITE_P(Numbers, TrackingTest, testing::ValuesIn(kTrackingCases),
                         [](const auto &info) {
                             // The prefix keeps names distinct by outcome, for example
                             // "Valid_1234567893", and the empty number becomes "Invalid_empty".
                             return (info.param.valid ? "Valid_" : "Invalid_")
                                    + CaseName(info.param.number);
                         });

} // namespace
