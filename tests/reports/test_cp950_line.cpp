/*
 * Checks that TCp950Line turns text pieces and quoted fields into code page 950 bytes. Each case
 * writes "a", the separator, one field and CRLF, then compares the result with converting the same
 * line in one go, with the field already quoted by hand. The cases also fix when quotes appear,
 * how inner quotes double, where a prefix goes and how many characters count as lost. A last test
 * shows that Clear resets both the bytes and the lost count.
 */
#include "reports/Cp950Line.h"

#include "platform/Cp950.h"

#include <gtest/gtest.h>

namespace {

struct LineCase {
    const char *name;
    char separator;
    std::string prefix, value;
    std::string utf8; // the field as written, before the code page
    // How many characters the conversion is expected to replace. Each unrepresentable character
    // counts once, so "陳堃 😀" gives 2 and a cut-off UTF-8 sequence gives 1.
    std::size_t lost;
};

class Cp950LineField : public ::testing::TestWithParam<LineCase> {};

// The field's bytes are those of its UTF-8 text converted as a whole.
TEST_P(Cp950LineField, GivesTheBytesOfTheConvertedText)
{
    TCp950Line line(GetParam().separator);
    line.Text("a");
    line.Text(GetParam().separator);
    line.Field(GetParam().value, GetParam().prefix);
    line.Text("\r\n");
    // The whole line is built in UTF-8 and converted once, so the check shows that TCp950Line's
    // piece-by-piece conversion gives the same bytes.
    const std::string whole = std::string("a") + GetParam().separator + GetParam().utf8 + "\r\n";
    EXPECT_EQ(line.Bytes(), Utf8ToCp950(whole));
    EXPECT_EQ(line.Lost(), GetParam().lost);
}

// Embedded NULs need the std::string(pointer, length) form, because a plain literal ends at the
// first NUL. The NUL cases expect no quotes, while control byte 0x01 gets them.
INSTANTIATE_TEST_SUITE_P(
    Cases, Cp950LineField,
    ::testing::Values(LineCase{"Ascii", '|', "", "A1", "A1", 0},
                      LineCase{"Chinese", '|', "", "台北市", "台北市", 0},
                      LineCase{"BlankQuotes", ',', "", "王 小明", "\"王 小明\"", 0},
                      LineCase{"OwnSeparatorQuotes", '|', "", "a|b", "\"a|b\"", 0},
                      LineCase{"OtherSeparatorDoesNot", '|', "", "a,b", "a,b", 0},
                      LineCase{"ControlByteQuotes", ',', "", "a\x01z", "\"a\x01z\"", 0},
                      LineCase{"NulByteDoesNot", ',', "", std::string("a\0z", 3), std::string("a\0z", 3), 0},
                      LineCase{"InnerQuotesDoubled", ',', "", "書\"本\"", "\"書\"\"本\"\"\"", 0},
                      LineCase{"PrefixInsideTheQuotes", ',', "'", "+886 台北", "\"'+886 台北\"", 0},
                      LineCase{"PrefixAlone", ',', "'", "", "'", 0},
                      LineCase{"TrailByteLikeABar", '|', "", "四樓", "四樓", 0},
                      LineCase{"LostCharactersCounted", ',', "", "陳堃 😀", "\"陳堃 😀\"", 2},
                      LineCase{"BrokenUtf8BeforeAQuote", ',', "", "\xE4\xB8\"x", "\"\xE4\xB8\"\"x\"", 1},
                      LineCase{"Empty", '|', "", "", "", 0},
                      // fields past eight bytes, what needs quotes early, late and at the end
                      LineCase{"LongAscii", '|', "", "ABCDEFGHIJKLMNOPQ", "ABCDEFGHIJKLMNOPQ", 0},
                      LineCase{"SeparatorLate", '|', "", "ABCDEFGHIJ|K", "\"ABCDEFGHIJ|K\"", 0},
                      LineCase{"BlankLast", ',', "", "ABCDEFGHIJKLMNOP ", "\"ABCDEFGHIJKLMNOP \"", 0},
                      LineCase{"QuoteInTheSecondWord", ',', "", "ABCDEFGH\"IJ", "\"ABCDEFGH\"\"IJ\"", 0},
                      LineCase{"NulsInALongField", ',', "", std::string("ABCDEFGH\0\0IJ", 12),
                               std::string("ABCDEFGH\0\0IJ", 12), 0},
                      LineCase{"LongChineseWithATab", ',', "", "台北市信義區\t松仁路", "\"台北市信義區\t松仁路\"", 0},
                      LineCase{"FullWidthCommaIsNoSeparator", ',', "", "全形，逗號測試", "全形，逗號測試", 0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Cp950Line, ClearStartsANewLine)
{
    TCp950Line line(',');
    line.Field("堃");
    // Without the reset, Lost would still count the earlier field's 堃, a character the
    // lost-character case shows the code page lacks, and the bytes would still hold that field.
    line.Clear();
    line.Field("好");
    EXPECT_EQ(line.Bytes(), Utf8ToCp950("好"));
    EXPECT_EQ(line.Lost(), 0u);
}

} // namespace
