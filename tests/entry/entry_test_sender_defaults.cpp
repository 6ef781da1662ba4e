// The rules the sender-defaults sheet checks before it saves.
#include "entry/SenderDefaultsRules.h"

#include <gtest/gtest.h>

// SenderDefaultsFault returns either empty text or the first broken rule. The rules are checked in
// this order: the required fields, then thermal paper with a chilled or frozen temperature, then
// chilled or frozen with 150cm. The cases show that a blank counts as filled and that either phone
// or mobile is enough. A missing field hides the later rules, and an empty temperature caption is
// treated as cold.
TEST(SenderDefaultsRulesTest, FirstBrokenRuleInOrder)
{
    const char *const required = "寄件人姓名、地址、電話或行動電話必填！";
    const char *const thermal = "預設紙張為[熱轉印]，則溫層不可為[冷藏]、[冷凍]！";
    const char *const cold = "溫層為[冷藏]、[冷凍]，則規格不可為[150cm]！";
    const struct {
        const char *name;
        TSenderDefaultsInput input;
        const char *fault;
    } cases[] = {
        {"complete with mobile only", {"王", "台北", "0912", "", "0001", "0001", "1"}, ""},
        {"complete with phone only", {"王", "台北", "", "02", "0001", "0001", "1"}, ""},
        {"blanks count as text", {" ", " ", " ", "", "0001", "0001", "1"}, ""},
        {"no name", {"", "台北", "0912", "02", "0001", "0001", "1"}, required},
        {"no address", {"王", "", "0912", "02", "0001", "0001", "1"}, required},
        {"neither number", {"王", "台北", "", "", "0001", "0001", "1"}, required},
        {"missing field before cold rules", {"", "台北", "0912", "", "0003", "0004", "2"}, required},
        {"thermal paper and cold", {"王", "台北", "0912", "", "0002", "0001", "2"}, thermal},
        {"thermal paper before size", {"王", "台北", "0912", "", "0003", "0004", "2"}, thermal},
        {"thermal paper and normal", {"王", "台北", "0912", "", "0001", "0004", "2"}, ""},
        {"frozen 150 cm", {"王", "台北", "0912", "", "0003", "0004", "1"}, cold},
        {"normal 150 cm", {"王", "台北", "0912", "", "0001", "0004", "1"}, ""},
        {"unknown caption counts as cold", {"王", "台北", "0912", "", "", "0004", "1"}, cold},
        {"unknown caption on thermal", {"王", "台北", "0912", "", "", "0001", "2"}, thermal},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // An empty fault means the input passes every rule.
        EXPECT_EQ(SenderDefaultsFault(c.input), c.fault);
    }
}
