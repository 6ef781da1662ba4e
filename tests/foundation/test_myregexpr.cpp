/*
 * Checks TMyRegExpr. Its Exec runs the regular expression held in Expression over a text and calls
 * OnMatch once per match, in order, with a 1-based byte position, the byte length, the two caller
 * pointers, the whole text and the matched text. Exec returns whether anything matched. matchesOf
 * records those calls and runs each text twice to check that the repeat agrees. The table splits
 * format strings into %name% references and the plain text between them. The single tests cover
 * handler-less runs, expression changes, bad expressions, throwing handlers, empty matches and
 * bytes that are no UTF-8.
 */
#include "foundation/Myregexpr.h"
#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// Matches either a %…% reference with at least one character inside, or a run of characters other
// than %, so a lone or doubled % matches neither and is skipped.
const char *const kFormatExpression = "(%[^%]+%)|[^%]+";

// Position is 1-based and both it and length count bytes; the defaulted == lets whole vectors of
// matches be compared.
struct Match {
    std::int32_t position;
    std::int32_t length;
    std::string text;
    bool operator==(const Match &) const = default;
};

std::ostream &operator<<(std::ostream &os, const Match &m)
{
    return os << "{" << m.position << "," << m.length << ",\"" << m.text << "\"}";
}

// Runs the expression and records what the handler saw.
std::vector<Match> matchesOf(const std::string &expression, const std::string &input,
                             bool *matched = nullptr)
{
    std::vector<Match> seen;
    TMyRegExpr rx;
    rx.Expression = expression;
    rx.OnMatch = [&](std::int32_t pos, std::int32_t len, void *, void *, const std::string &in,
                     const std::string &match) {
        EXPECT_EQ(in, input);
        seen.push_back({pos, len, match});
    };
    const bool result = rx.Exec(input, nullptr, nullptr);
    if (matched)
        *matched = result;
    // Again: a text the matcher ran over before gives the same matches.
    const std::vector<Match> first = std::exchange(seen, {});
    // seen was emptied by std::exchange, so the second run's records are compared against the
    // first's alone.
    EXPECT_EQ(rx.Exec(input, nullptr, nullptr), result);
    EXPECT_EQ(seen, first);
    return first;
}

struct Case {
    const char *name;
    std::string input;
    std::vector<Match> matches;
};

// Result lines name the case, not its bytes.
void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

class FormatMatcher : public ::testing::TestWithParam<Case> {};

TEST_P(FormatMatcher, SplitsReferencesFromText)
{
    bool matched = false;
    EXPECT_EQ(matchesOf(kFormatExpression, GetParam().input, &matched), GetParam().matches);
    // The table expects Exec to return true just for inputs that gave at least one match.
    EXPECT_EQ(matched, !GetParam().matches.empty());
}

// In the last case each Chinese character is three UTF-8 bytes, so "%收件人%" is 1+9+1 = 11 bytes at
// position 1, and "(" follows at 12.
INSTANTIATE_TEST_SUITE_P(
    Table, FormatMatcher,
    ::testing::Values(
        Case{"twoReferences", "%A%-%B%", {{1, 3, "%A%"}, {4, 1, "-"}, {5, 3, "%B%"}}},
        Case{"loneTrailingPercent", "50%", {{1, 2, "50"}}},
        Case{"doublePercent", "a%%b", {{1, 1, "a"}, {4, 1, "b"}}},
        Case{"empty", "", {}},
        Case{"percentsOnly", "%%%", {}},
        Case{"chineseColumnBytePositions", "%收件人%(%電話%)",
             {{1, 11, "%收件人%"}, {12, 1, "("}, {13, 8, "%電話%"}, {21, 1, ")"}}}),
    [](const auto &info) { return std::string(info.param.name); });

// Exec's second and third arguments reach the handler unchanged: here an int to compare and a
// string the handler appends each match to.
TEST(MyRegExpr, PassesUserArgumentAndOutputThrough)
{
    TMyRegExpr rx;
    rx.Expression = kFormatExpression;
    int user = 7;
    std::string output;
    rx.OnMatch = [&](std::int32_t, std::int32_t, void *arg, void *out, const std::string &,
                     const std::string &match) {
        EXPECT_EQ(arg, &user);
        *static_cast<std::string *>(out) += "[" + match + "]";
    };
    EXPECT_TRUE(rx.Exec("%A%x", &user, &output));
    EXPECT_EQ(output, "[%A%][x]");
}

TEST(MyRegExpr, ReportsAMatchWithoutAHandler)
{
    TMyRegExpr rx;
    rx.Expression = kFormatExpression;
    EXPECT_TRUE(rx.Exec("abc", nullptr, nullptr));
    EXPECT_FALSE(rx.Exec("", nullptr, nullptr));
}

TEST(MyRegExpr, TakesTheExpressionAnewOnEveryCall)
{
    TMyRegExpr rx;
    rx.Expression = "b";
    EXPECT_TRUE(rx.Exec("abc", nullptr, nullptr));
    rx.Expression = "z";
    // Expression is read at each Exec, so the same object under "z" now finds nothing in "abc".
    EXPECT_FALSE(rx.Exec("abc", nullptr, nullptr));
}

TEST(MyRegExpr, EmptyMatchesMoveOnOneCharacter)
{
    // Each empty match of "x*" advances one whole character: 'a' is one byte and '中' three, giving
    // positions 1, 2 and 5, the last at the end of the 4-byte text.
    EXPECT_EQ(matchesOf("x*", "a中"), (std::vector<Match>{{1, 0, ""}, {2, 0, ""}, {5, 0, ""}}));
}

TEST(MyRegExpr, BadExpressionThrowsWithoutCallingTheHandler)
{
    TMyRegExpr rx;
    rx.Expression = "(unclosed";
    bool called = false;
    rx.OnMatch = [&](auto, auto, auto, auto, const auto &, const auto &) { called = true; };
    // The malformed expression fails before any matching, so the handler is never reached.
    EXPECT_THROW(rx.Exec("unclosed", nullptr, nullptr), ERegExpr);
    EXPECT_FALSE(called);
}

TEST(MyRegExpr, HandlerExceptionEndsTheRun)
{
    TMyRegExpr rx;
    rx.Expression = kFormatExpression;
    int calls = 0;
    rx.OnMatch = [&](auto, auto, auto, auto, const auto &, const auto &) {
        ++calls;
        throw std::runtime_error("stop");
    };
    EXPECT_THROW(rx.Exec("%A%-%B%", nullptr, nullptr), std::runtime_error);
    // The handler's exception leaves Exec, so the later matches of "%A%-%B%" are never reported.
    EXPECT_EQ(calls, 1);
}

TEST(MyRegExpr, BytesThatAreNoUtf8NeverMatchButDoNotStopTheSearch)
{
    // The two leading bytes give no match yet still count in positions, so the reference starts at
    // byte 3.
    EXPECT_EQ(matchesOf(kFormatExpression, "\xA4\xA4%A%b"),
              (std::vector<Match>{{3, 3, "%A%"}, {6, 1, "b"}}));
}

TEST(MyRegExpr, AChangedExpressionMatchesAKnownTextAnew)
{
    TMyRegExpr rx;
    std::vector<std::string> seen;
    rx.OnMatch = [&](auto, auto, auto, auto, const auto &, const std::string &match) { seen.push_back(match); };
    rx.Expression = kFormatExpression;
    EXPECT_TRUE(rx.Exec("%A%-b", nullptr, nullptr));
    rx.Expression = "[a-z]";
    EXPECT_TRUE(rx.Exec("%A%-b", nullptr, nullptr));
    rx.Expression = "x";
    EXPECT_FALSE(rx.Exec("%A%-b", nullptr, nullptr));
    // Under "[a-z]" only "b" matches, since the uppercase A is outside the class; "x" adds
    // nothing.
    EXPECT_EQ(seen, (std::vector<std::string>{"%A%", "-b", "b"}));
}

TEST(MyRegExpr, ARunWhoseHandlerSwitchedTheExpressionIsNotReplayed)
{
    TMyRegExpr rx;
    std::vector<std::string> seen;
    bool switched = false;
    rx.Expression = kFormatExpression;
    rx.OnMatch = [&](auto, auto, auto, auto, const auto &, const std::string &match) {
        seen.push_back(match);
        // On the first match the handler switches to "[a-z]" and runs a nested Exec over "q",
        // which reports "q" once because switched is already set.
        if (!switched) {
            switched = true;
            rx.Expression = "[a-z]";
            rx.Exec("q", nullptr, nullptr);
        }
    };
    EXPECT_TRUE(rx.Exec("%A%-b", nullptr, nullptr));
    seen.clear();
    // The text again, now under the expression the handler left.
    EXPECT_TRUE(rx.Exec("%A%-b", nullptr, nullptr));
    // The single "b" shows the second run matched afresh under "[a-z]" rather than repeating what
    // the first run reported.
    EXPECT_EQ(seen, std::vector<std::string>{"b"});
}

} // namespace
