// The halves of a "name=value" line, as the lists of the gateway and the ini
// sections give them.
#include "foundation/NameValueLine.h"

#include <gtest/gtest.h>

namespace {

TEST(NameValueLineTest, SplitsAtTheFirstEqualsSign)
{
    struct Case {
        const char *line, *name, *value;
    };
    const Case cases[] = {{"a=b", "a", "b"},        {"a=b=c", "a", "b=c"}, {"a=", "a", ""},
                          {"=b", "", "b"},          {"nameless", "nameless", ""},
                          {"", "", ""},             {"臺北=10048", "臺北", "10048"}};
    for (const Case &c : cases) {
        EXPECT_EQ(LineName(c.line), c.name) << '"' << c.line << '"';
        EXPECT_EQ(LineValue(c.line), c.value) << '"' << c.line << '"';
        EXPECT_EQ(SplitLine(c.line), std::make_pair(std::string(c.name), std::string(c.value)));
    }
}

} // namespace
