/*
 * Tests the UTF-8 and code page 950 helpers. Each table row runs one text through conversion, byte
 * counting and cutting, so all three must agree on how wide each character is. Other tests cover
 * the way back to UTF-8, the UTF-8 validity check, and whether converting character by character
 * gives the same bytes as iconv converting the whole text. Characters the code page lacks, and
 * bytes that are no valid input, become a single "?" in both directions, and AppendCp950 reports
 * how many it wrote.
 */
#include "platform/Cp950.h"
#include <gtest/gtest.h>

#include <iconv.h>

#include <cstdint>
#include <vector>

namespace {

// One table row. It holds the UTF-8 input, its code page 950 bytes, the byte count of those, and
// the UTF-8 prefix expected when the text is cut to cutAt code-page bytes.
struct Case {
    const char *name;
    std::string utf8;
    std::string cp950;
    // A lost character counts as the one byte of its "?".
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

// A cut never splits a character. In cutInsideCharacter, 3 bytes hold the first two-byte character
// and half of the second, so only the first is kept. In the missing-character row the lost
// character counts as one byte, so a cut at 2 keeps it whole.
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
    // This holds only for text whose every character exists in code page 950; a lost one would
    // come back as "?".
    EXPECT_EQ(Cp950ToUtf8(Utf8ToCp950("臺北市信義區")), "臺北市信義區");
}

TEST(Cp950Text, InvalidBig5ByteBecomesQuestionMark)
{
    // A byte that starts no pair gives one "?", and the following ASCII byte is still read as
    // itself.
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

// The boundary rows pin the UTF-8 rules. Surrogates ED A0 80 to ED BF BF are refused, and so are
// overlong forms. A lead of E0 needs a second byte of at least A0, F0 needs at least 90, and F4
// allows at most 8F. F5 and above never lead a sequence.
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

namespace {

// The whole text through iconv at once, each refused character as "?": what
// the character-by-character conversion must give byte for byte.
std::string WholeTextReference(const std::string &utf8)
{
    iconv_t cd = iconv_open("CP950", "UTF-8");
    // Code page 950 needs at most two bytes per character, and each UTF-8 character takes at least
    // one byte, so this room is never exhausted.
    std::string out(utf8.size() * 2 + 8, '\0');
    char *src = const_cast<char *>(utf8.data());
    std::size_t srcLeft = utf8.size(), done = 0;
    while (srcLeft > 0) {
        char *dst = out.data() + done;
        std::size_t dstLeft = out.size() - done;
        const std::size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        done = out.size() - dstLeft;
        // Any other result means the whole rest of the input was converted. On -1, iconv stopped
        // at a refused character or a cut sequence, with src pointing at it.
        if (rc != static_cast<std::size_t>(-1))
            break;
        // Skip the refused character as the converter does: its lead byte
        // and the continuation bytes it asks for.
        const auto lead = static_cast<unsigned char>(*src);
        // This is the sequence length read from the lead byte. A stray continuation byte, or a
        // lead of F8 and above, counts as one byte.
        const std::size_t want = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3
                                                : (lead & 0xF8) == 0xF0 ? 4 : 1;
        std::size_t skip = 1;
        // The skip stops at the first byte that is no continuation, so the next character
        // survives. For E4 B8 41 only E4 B8 are skipped and 41 is converted next. At the end of
        // the text, srcLeft bounds the skip.
        while (skip < want && skip < srcLeft && (static_cast<unsigned char>(src[skip]) & 0xC0) == 0x80)
            ++skip;
        src += skip;
        srcLeft -= skip;
        out[done++] = '?';
        // Resets the shift state, so the next call starts fresh after the "?".
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    iconv_close(cd);
    out.resize(done);
    return out;
}

TEST(Cp950Text, CharacterByCharacterEqualsTheWholeText)
{
    // The pieces mix characters the code page has and lacks, malformed and cut sequences, and lone
    // bytes. Random neighbours then form boundaries such as a cut lead followed by another
    // character's bytes.
    const std::vector<std::string> pieces = {"a", " ", "中", "堃", "€", "é", "\xF0\x9F\x98\x80", "\xC0\x80",
                                             "\xED\xA0\x80", "\xE4\xB8", "\xFF", "\x80", "?", "臺", "\xEF\xBC\x9F",
                                             "\xC2\xA0", "\xF4\x90\x80\x80", "\xE2\x80\x94",
                                             // a character and its overlong forms
                                             "\xC2\xA7", "\xE0\x82\xA7", "\xE0\x80\xA7"};
    // A fixed seed makes the 2000 texts the same on every run. The upper bits of the linear
    // congruential step are used because its low bits cycle quickly.
    std::uint32_t seed = 12345;
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        for (int i = 0; i < 12; ++i) {
            seed = seed * 1103515245 + 12345;
            text += pieces[(seed >> 16) % pieces.size()];
        }
        ASSERT_EQ(Utf8ToCp950(text), WholeTextReference(text)) << ::testing::PrintToString(text);
    }
}

// Characters that code page 950 lacks, and bytes that are no UTF-8, are
// counted as they become "?"; a "?" of the text itself is no loss.
TEST(Cp950Text, AppendingCountsTheCharactersWrittenAsQuestionMarks)
{
    struct Case {
        const char *text;
        const char *bytes;
        std::size_t lost;
    };
    // lost counts only the "?" the conversion wrote, not one already in the text. The third row
    // loses a character and the byte FF, 2 in all.
    const Case cases[] = {{"王小明", "\xA4\xFD\xA4\x70\xA9\xFA", 0},
                          {"陳堃?", "\xB3\xAF??", 1},
                          {"a\xF0\x9F\x98\x80" "b\xFF", "a?b?", 2},
                          {"", "", 0}};
    for (const Case &c : cases) {
        // Starting out non-empty checks that bytes are appended after "x" and nothing is replaced.
        std::string out = "x";
        EXPECT_EQ(AppendCp950(c.text, out), c.lost) << c.text;
        EXPECT_EQ(out, std::string("x") + c.bytes) << c.text;
    }
}

} // namespace
