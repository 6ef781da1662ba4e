/*
 * Checks SHA-1 two ways: Sha1Hex turns a text straight into an uppercase hex digest, and CSHA1 is
 * fed by Update in any number of pieces, closed by Final, then read with FormatDigest or
 * FormatDigestString in a chosen form. Published FIPS 180-1 vectors pin the algorithm, and digests
 * at block edges check padding. Further tests cover Chinese text, zero bytes, refused formats and
 * Reset.
 */
#include "platform/Cp950.h"
#include "foundation/SHA1.h"
#include <gtest/gtest.h>

#include <vector>

namespace {

struct Vector {
    const char *name;
    std::string message;
    const char *digest;
};

// Result lines name the case, not its bytes.
void PrintTo(const Vector &c, std::ostream *os) { *os << c.name; }

class Sha1Vectors : public ::testing::TestWithParam<Vector> {};

TEST_P(Sha1Vectors, GiveThePublishedDigest)
{
    EXPECT_EQ(Sha1Hex(GetParam().message), GetParam().digest);
}

INSTANTIATE_TEST_SUITE_P(
    Fips180_1, Sha1Vectors,
    ::testing::Values(
        Vector{"empty", "", "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709"},
        Vector{"abc", "abc", "A9993E364706816ABA3E25717850C26C9CD0D89D"},
        Vector{"bits448", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
               "84983E441C3BD26EBAAE4AA1F95129E5E54670F1"},
        Vector{"millionA", std::string(1000000, 'a'), "34AA973CD4C4DAA4F61EEB2BDBAD27316534016F"}),
    [](const auto &info) { return std::string(info.param.name); });

// Feeds the bytes in pieces of piece bytes with a shorter last piece, so 1000 bytes in pieces of
// 64 go in as 15 full pieces and one of 40; piece must be above zero or the loop never advances.
std::string digestOf(const std::vector<std::uint8_t> &bytes, std::size_t piece)
{
    CSHA1 sha;
    for (std::size_t at = 0; at < bytes.size(); at += piece)
        sha.Update(bytes.data() + at, std::uint32_t(std::min(piece, bytes.size() - at)));
    sha.Final();
    std::string hex;
    EXPECT_TRUE(sha.FormatDigestString(hex, CSHA1::DigestHex));
    return hex;
}

TEST(Sha1, BlockBoundariesGiveTheSameDigestWholeOrInPieces)
{
    // 55 bytes leave room in one 64-byte block for the 0x80 pad byte and the 8-byte length, 56
    // push them into a second block, and 63 to 65 straddle the block edge itself.
    const struct { std::size_t length; const char *digest; } cases[] = {
        {55, "DDF57317EF34BFEE3B6DF83D359098930EB278BC"},
        {56, "A0D492BB0FC889D0ECA3BC137066AB6F4F74F369"},
        {63, "C55856749BEF509BDFE6BFEBFC7BF4E793E82132"},
        {64, "BEDE92BE29C3874E1B54DDC77988D606FC857A8E"},
        {65, "B05A80522B053D6DC7E0A517D0E70212C7DAD11F"},
        {1000, "4231A8A50A10FA9758DB8EC71FDEF855B751048A"},
    };
    for (const auto &c : cases) {
        std::vector<std::uint8_t> bytes(c.length);
        for (std::size_t i = 0; i < c.length; ++i)
            bytes[i] = std::uint8_t((i * 7 + 3) % 256);
        for (std::size_t piece : {c.length, std::size_t(1), std::size_t(13), std::size_t(64)})
            EXPECT_EQ(digestOf(bytes, piece), c.digest) << c.length << " bytes in pieces of " << piece;
    }
}

TEST(Sha1, ChineseNameHashesItsBig5Bytes)
{
    // The conversion is asserted first, so a wrong code-page result stops the test before any
    // digest is compared.
    ASSERT_EQ(Utf8ToCp950("預設格式"), "\xB9\x77\xB3\x5D\xAE\xE6\xA6\xA1");
    EXPECT_EQ(Sha1Hex("預設格式"), "2DD4322E170DEB017D2E2382E050B9FAD571F4BC");
    EXPECT_EQ(Sha1Hex("臺北ａ"), "257D6BAC9BE05EA65C81FEAE706CC841FB981A8D");
}

TEST(Sha1, NamesDifferingInCaseGetDifferentDigests)
{
    EXPECT_EQ(Sha1Hex("IsAccountFree"), "5983E0EB3ADFBAF743BBECF93598E6FC85381A47");
    EXPECT_NE(Sha1Hex("IsAccountFree"), Sha1Hex("isaccountfree"));
}

TEST(Sha1, StopsAtAZeroByte)
{
    // Sha1Hex ends the message at the first zero byte, so "def" is never hashed.
    EXPECT_EQ(Sha1Hex(std::string("abc\0def", 7)), Sha1Hex("abc"));
}

TEST(Sha1, FormatsTheDigestInEachForm)
{
    CSHA1 sha;
    sha.Update(reinterpret_cast<const std::uint8_t *>("abc"), 3);
    sha.Final();
    std::string text;
    ASSERT_TRUE(sha.FormatDigestString(text, CSHA1::DigestHexSpaced));
    EXPECT_EQ(text, "A9 99 3E 36 47 06 81 6A BA 3E 25 71 78 50 C2 6C 9C D0 D8 9D");
    // The decimal form writes each byte in base ten without padding, A9 becoming 169 and 06
    // becoming 6.
    ASSERT_TRUE(sha.FormatDigestString(text, CSHA1::DigestDecimal));
    EXPECT_EQ(text, "169 153 62 54 71 6 129 106 186 62 37 113 120 80 194 108 156 208 216 157");

    char buffer[80] = "unchanged";
    // Form 3 is refused and leaves the buffer as it was; a null buffer is refused too.
    EXPECT_FALSE(sha.FormatDigest(buffer, 3));
    EXPECT_STREQ(buffer, "unchanged");
    EXPECT_FALSE(sha.FormatDigest(nullptr, CSHA1::DigestHex));
    std::string kept = "kept";
    EXPECT_FALSE(sha.FormatDigestString(kept, 3));
    EXPECT_EQ(kept, "kept");
}

TEST(Sha1, ResetAllowsASecondMessage)
{
    CSHA1 sha;
    sha.Update(reinterpret_cast<const std::uint8_t *>("xyz"), 3);
    sha.Final();
    // Reset after Final starts over, so the digest equals that of "abc" with no trace of "xyz".
    sha.Reset();
    sha.Update(reinterpret_cast<const std::uint8_t *>("abc"), 3);
    sha.Final();
    std::string text;
    sha.FormatDigestString(text, CSHA1::DigestHex);
    EXPECT_EQ(text, "A9993E364706816ABA3E25717850C26C9CD0D89D");
}

} // namespace
