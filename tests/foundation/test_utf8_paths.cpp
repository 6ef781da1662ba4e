// The shared text conversions and folder joins of the platform layer.
#include "platform/FolderPath.h"
#include "platform/Utf8.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf8Test, RoundTripsChineseTextAndKeepsEveryByte)
{
    const std::string text = "臺北市中正區重慶南路一段122號";
    EXPECT_EQ(Q(text), QStringLiteral(u"臺北市中正區重慶南路一段122號"));
    EXPECT_EQ(S(Q(text)), text);
    EXPECT_EQ(Q("託運單"), QStringLiteral(u"託運單"));
    // Q and S keep all 3 bytes of a string with an embedded NUL, so they use the full length
    // rather than stopping at the first NUL.
    const std::string withNul("a\0b", 3);
    EXPECT_EQ(Q(withNul).size(), 3);
    EXPECT_EQ(S(Q(withNul)), withNul);
    EXPECT_TRUE(Q(std::string_view()).isEmpty());
}

TEST(WithSlashTest, EndsEveryFolderWithOneSlash)
{
    // One slash is added only when the last character is not "/". A trailing backslash still gets
    // one, and an empty folder becomes "/".
    const std::pair<const char *, const char *> cases[] = {
        {"", "/"}, {"/", "/"}, {"data", "data/"}, {"data/", "data/"}, {"/a/b", "/a/b/"},
        {"a\\", "a\\/"}};
    for (const auto &[folder, joined] : cases)
        EXPECT_EQ(WithSlash(folder), joined) << '"' << folder << '"';
}

} // namespace
