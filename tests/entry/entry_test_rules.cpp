// The closing checks of the single-waybill form without a window: the rule
// table in its order with the exact texts, the collect limits, non-delivery
// days, the test order number and the declared-value rule.
#include "entry/InputOrderRules.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// This is the full refusal text for a forbidden product description, shared by the three cases
// that hit that rule.
const std::string kForbidden =
    "[品名描述] 內容不得為文件、標單、明信片、郵簡、信函、資料、發票、訴訟文件、公文、"
    "身分證明文件、報名表、申請書、帳單、訂單、報價單、繳費單、通知單、保險單、文書、檢體。";

// These values pass every rule, and each case changes only what its name says, so any refusal
// comes from that change.
TInputOrderValues Passing()
{
    TInputOrderValues v;
    v.name = "王小明";
    v.address = "台北市中正區重慶南路一段122號";
    v.productName = "其它";
    v.productDesc = "衣服";
    v.quantity = "1";
    v.account = "8012345678";
    v.temperature = "常溫";
    v.packageSize = "60cm";
    v.declaredValue = "0";
    v.sendDate = QDate(2024, 3, 15);
    v.deliveryDate = QDate(2024, 3, 16);
    return v;
}

} // namespace

// FirstFailedRule returns only the first refusal, so the cases also fix the order of the rules and
// which field gets the focus.
TEST(EntryRules, EachRuleWithItsTextFocusAndOrder)
{
    using F = TEntryFocus;
    // The cases show several things. A forbidden word split by a space is still refused, while a
    // description of blanks passes. An empty quantity counts as 0. Delivery may fall from the send
    // date to 7 days after it. Codes of 10 or 12 characters pass. Fast-delivery refusals leave the
    // focus unchanged, and the size check ignores case. Declared values of 0 or from 20,001 to
    // 100,000 pass. 150cm is refused only when chilled or frozen.
    const struct {
        const char *name;
        std::function<void(TInputOrderValues &)> change;
        const char *message;  // empty: passes
        F focus;
    } cases[] = {
        {"all_pass", [](auto &) {}, "", F::Unchanged},
        {"no_name", [](auto &v) { v.name.clear(); }, "[收件人姓名] 不能空白。", F::Name},
        {"no_name_first_of_many", [](auto &v) { v.name.clear(); v.address.clear(); v.quantity = "0"; },
         "[收件人姓名] 不能空白。", F::Name},
        {"no_address", [](auto &v) { v.address.clear(); }, "[收件人地址] 不能空白。", F::Address},
        {"no_product", [](auto &v) { v.productName.clear(); }, "[品名(品類)] 不能空白。",
         F::ProductName},
        {"forbidden_word", [](auto &v) { v.productDesc = "重要發票一張"; }, kForbidden.c_str(),
         F::ProductDesc},
        {"forbidden_split_by_space", [](auto &v) { v.productDesc = "文 件"; }, kForbidden.c_str(),
         F::ProductDesc},
        {"forbidden_last_word", [](auto &v) { v.productDesc = "檢體"; }, kForbidden.c_str(),
         F::ProductDesc},
        {"spaces_only_pass", [](auto &v) { v.productDesc = "   "; }, "", F::Unchanged},
        {"quantity_zero", [](auto &v) { v.quantity = "0"; }, "[託運單張數] 不能為 0。", F::Quantity},
        {"quantity_empty", [](auto &v) { v.quantity = ""; }, "[託運單張數] 不能為 0。", F::Quantity},
        {"delivery_same_day", [](auto &v) { v.deliveryDate = v.sendDate; }, "", F::Unchanged},
        {"delivery_before_send", [](auto &v) { v.deliveryDate = v.sendDate.addDays(-1); },
         "[配達日期] 不可早於 [出貨日期]。", F::DeliveryDate},
        {"delivery_plus_7", [](auto &v) { v.deliveryDate = v.sendDate.addDays(7); }, "", F::Unchanged},
        {"delivery_plus_8", [](auto &v) { v.deliveryDate = v.sendDate.addDays(8); },
         "[配達日期] 必須在出貨日期7日內。", F::DeliveryDate},
        {"account_12", [](auto &v) { v.account = "801234567890"; }, "", F::Unchanged},
        {"account_11", [](auto &v) { v.account = "80123456789"; }, "契客代號字串長度錯誤。", F::Account},
        {"account_empty", [](auto &v) { v.account.clear(); }, "契客代號字串長度錯誤。", F::Account},
        {"asap_chilled", [](auto &v) { v.asap = true; v.asapAllowed = true; v.temperature = "冷藏"; },
         "快速到貨 [溫層] 僅支援 [常溫]。", F::Unchanged},
        {"asap_120cm", [](auto &v) { v.asap = true; v.asapAllowed = true; v.packageSize = "120cm"; },
         "快速到貨 [包裹尺寸] 僅支援 [60cm 或 90cm]。", F::Unchanged},
        {"asap_90CM_case", [](auto &v) { v.asap = true; v.asapAllowed = true; v.packageSize = "90CM"; },
         "", F::Unchanged},
        {"asap_not_allowed", [](auto &v) { v.asap = true; }, "收件人地址不支援快速到貨服務。",
         F::Unchanged},
        {"declared_20000", [](auto &v) { v.declaredValue = "20000"; },
         "訂單的報值金額 20,000 元 不符合報值服務規定，\n\n單筆報值金額上限 100,000 元、下限 20,001 "
         "元，請修改金額。",
         F::DeclaredValue},
        {"declared_20001", [](auto &v) { v.declaredValue = "20001"; }, "", F::Unchanged},
        {"declared_100000", [](auto &v) { v.declaredValue = "100000"; }, "", F::Unchanged},
        {"declared_100001", [](auto &v) { v.declaredValue = "100001"; },
         "訂單的報值金額 100,001 元 不符合報值服務規定，\n\n單筆報值金額上限 100,000 元、下限 "
         "20,001 元，請修改金額。",
         F::DeclaredValue},
        {"chilled_150", [](auto &v) { v.temperature = "冷藏"; v.packageSize = "150cm"; },
         "[冷藏]或[冷凍]尺寸不可為 150cm!", F::PackageSize},
        {"frozen_150", [](auto &v) { v.temperature = "冷凍"; v.packageSize = "150cm"; },
         "[冷藏]或[冷凍]尺寸不可為 150cm!", F::PackageSize},
        {"ambient_150", [](auto &v) { v.packageSize = "150cm"; }, "", F::Unchanged},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TInputOrderValues values = Passing();
        c.change(values);
        // Default-constructed limits give the 20,001 and 100,000 bounds that the declared-value
        // messages show.
        const auto refusal = FirstFailedRule(values, TInputOrderLimits{});
        if (std::string(c.message).empty()) {
            // gtest streams the message only when the check fails, that is, only when refusal
            // holds a value.
            EXPECT_FALSE(refusal.has_value()) << refusal->message;
            continue;
        }
        ASSERT_TRUE(refusal.has_value());
        EXPECT_EQ(refusal->message, c.message);
        EXPECT_EQ(refusal->focus, c.focus);
    }
}

// A single sheet over the limit gets the per-sheet message. More sheets must number at least
// collect divided by limit, rounded up: 250000 at 100000 a sheet needs 3, so 2 is refused while 3
// passes, and 200000 on 2 passes. A zero limit refuses any collect amount.
TEST(EntryRules, CollectLimitsAndTheLeastQuantity)
{
    const struct {
        const char *name;
        int quantity;
        std::uint32_t collect, limit;
        const char *message;
    } cases[] = {
        {"one_at_limit", 1, 100000, 100000, ""},
        {"one_over_limit", 1, 100001, 100000, "單張託運單代收金額不能超過 100,000。"},
        {"two_for_two_and_a_half", 2, 250000, 100000, "託運單張數不能小於 3 張。"},
        {"three_for_two_and_a_half", 3, 250000, 100000, ""},
        {"many_without_collect", 5, 0, 100000, ""},
        {"exact_multiple", 2, 200000, 100000, ""},
        {"no_limit_refuses_collect", 3, 10, 0, "單張託運單代收金額不能超過 0。"},
        {"no_limit_no_collect", 3, 0, 0, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto refusal = CollectLimitRefusal(c.quantity, c.collect, c.limit);
        // value_or turns the lack of a refusal into the empty text of the passing cases.
        EXPECT_EQ(refusal.value_or(""), c.message);
    }
}

// 2024-03-16 is a Saturday. Starting there, each listed day is skipped: the 16th, 17th and 18th
// are off, giving the 19th. The 20th is off and the 21st is not. With no list a Saturday stays and
// a Sunday moves to Monday. Sunday the 24th moves past the listed 25th to the 26th.
TEST(EntryRules, NonDeliveryDaysAndSundaysMoveTheDateOn)
{
    const std::vector<std::string> off{"20240316", "20240317", "20240318", "20240320"};
    EXPECT_EQ(NextDeliveryDay(QDate(2024, 3, 16), off), QDate(2024, 3, 19));
    EXPECT_EQ(NextDeliveryDay(QDate(2024, 3, 19), off), QDate(2024, 3, 19));
    EXPECT_EQ(NextDeliveryDay(QDate(2024, 3, 20), off), QDate(2024, 3, 21));
    EXPECT_EQ(NextDeliveryDay(QDate(2024, 3, 16), {}), QDate(2024, 3, 16)) << "a Saturday stays";
    EXPECT_EQ(NextDeliveryDay(QDate(2024, 3, 17), {}), QDate(2024, 3, 18)) << "a Sunday moves to Monday";
    EXPECT_EQ(NextDeliveryDay(QDate(2024, 3, 23), {"20240325"}), QDate(2024, 3, 23));
    EXPECT_EQ(NextDeliveryDay(QDate(2024, 3, 24), {"20240325"}), QDate(2024, 3, 26))
        << "a Sunday before a non-delivery day";
}

// The number is the two-digit year, the unpadded month, the weekday, then a dash and the count
// padded to five digits. Thursday 2026-12-10 with count 1 gives 26125-00001, and a six-digit count
// is kept whole.
TEST(EntryRules, TestOrderNumbersCountOnWithYearMonthAndWeekday)
{
    const QDateTime thursday(QDate(2026, 12, 10), QTime(9, 0));
    EXPECT_EQ(TestOrderNumber(thursday, 1), "26125-00001");
    EXPECT_EQ(TestOrderNumber(thursday, 2), "26125-00002");
    // Sunday counts 1, Saturday 7.
    EXPECT_EQ(TestOrderNumber(QDateTime(QDate(2024, 3, 17), QTime()), 12), "2431-00012");
    EXPECT_EQ(TestOrderNumber(QDateTime(QDate(2024, 3, 16), QTime()), 123456), "2437-123456");
}

// A declared value inside the limits is kept with Y whatever the box says. Zero with the box takes
// the collect amount. Zero without the box, a value above the maximum and a non-number all give N;
// the value is kept above the maximum and becomes 0 otherwise.
TEST(EntryRules, DeclaredValueDecidesTheInsuranceKeys)
{
    const struct {
        const char *name;
        const char *declared, *collect;
        bool box;
        const char *insurance, *isInsurance;
    } cases[] = {
        {"inside_limits_any_box", "30000", "0", false, "30000", "Y"},
        {"at_minimum", "20001", "0", false, "20001", "Y"},
        {"zero_with_box_takes_collect", "0", "25000", true, "25000", "Y"},
        {"zero_without_box", "0", "25000", false, "0", "N"},
        {"above_maximum_without_box", "100001", "0", false, "100001", "N"},
        {"not_a_number", "abc", "0", false, "0", "N"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const TDeclaredValue v = ResolveDeclaredValue(c.declared, c.collect, c.box, TInputOrderLimits{});
        EXPECT_EQ(v.insurance, c.insurance);
        EXPECT_EQ(v.isInsurance, c.isInsurance);
    }
}

TEST(EntryRules, NumbersAndAccountCodes)
{
    // WholeNumber gives the fallback, 0 by default, unless the whole text is digits, so 12abc
    // gives 7, not 12.
    EXPECT_EQ(WholeNumber("abc"), 0);
    EXPECT_EQ(WholeNumber("", 1), 1);
    EXPECT_EQ(WholeNumber("12abc", 7), 7);
    EXPECT_EQ(WholeNumber("250000"), 250000);
    // "-1" comes back as 4294967295, the largest 32-bit unsigned value.
    EXPECT_EQ(Amount("-1"), 4294967295u);

    // Account codes have 10 or 12 characters and may start with a letter. Quotes, inner or
    // trailing spaces and an 11-character length are refused.
    for (const char *good : {"8012345678", "801234567890", "A012345678"})
        EXPECT_TRUE(LooksLikeAccountCode(good)) << good;
    for (const char *bad : {"", "80123456789", "80123'5678", "8012 45678", "8012345678 "})
        EXPECT_FALSE(LooksLikeAccountCode(bad)) << bad;
}

// NextListedAccount returns the text before the first '=' of the entry at position and moves
// position on, wrapping around. Three entries read four times leave position at 1.
TEST(EntryRules, ListedAccountsGoRoundAndSurviveAShorterList)
{
    const std::vector<std::string> list = {"8012345678=1", "801234567890", "A012345678=0=x"};
    int position = 0;
    std::vector<std::string> codes;
    for (int i = 0; i < 4; ++i)
        codes.push_back(NextListedAccount(list, position));
    EXPECT_EQ(codes, (std::vector<std::string>{"8012345678", "801234567890", "A012345678", "8012345678"}));
    EXPECT_EQ(position, 1);

    // A list given again with fewer lines starts over instead of reading past its end.
    position = 3;
    // Position 3 is past the end of the one-line list, so reading restarts at entry 0 and position
    // ends at 1.
    EXPECT_EQ(NextListedAccount({"8023456789=0"}, position), "8023456789");
    EXPECT_EQ(position, 1);
}
