/*
 * Tests TImportRules, which checks each converted waybill against a context. The context holds the
 * days off, the temperature and size sections, a hotline, the current time and the two payment
 * permissions. CheckWaybill returns whether the waybill passes, writes a refusal message starting
 * with "檔案 : <path>", and rewrites some fields in place even on refusal. Check runs over a list,
 * calling the callback for each waybill that passes, and stops at the first refusal.
 * IsDocumentProduct is also tested on its own.
 */
#include "TestFolder.h"

#include "import/ImportRules.h"

#include "foundation/IniFile.h"
#include "foundation/Iniconfig.h"
#include "foundation/TypedList.h"
#include "store/Waybill.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using Values = std::map<std::string, std::string>;

const std::string kPath = "C:/訂單/0305.xls";
const std::string kHead = "檔案 : " + kPath;

// Given values are laid over the defaults from Waybill; the after values are checked whether or
// not the waybill passes.
struct RuleCase {
    const char *name;
    Values given;
    bool fast;
    // The refusal after "檔案 : <path>", or "" when the waybill passes.
    std::string refusal;
    Values after;
};

// The temperatures and sizes of default.ini, the days off around
// 2024-03-16 and the installation's limits.
class ImportRulesTest : public testing::Test {
protected:
    // The context keeps pointers to offDates and to the two config sections, so those members must
    // outlive it. The clock is set to 2024-03-15 09:00, the day before the first day off.
    void SetUp() override
    {
        TestFolder::write(folder.file("default.ini"), "[temperature]\r\n常溫=0001\r\n冷藏=0002\r\n冷凍=0003\r\n"
                                                      "[package_size]\r\n60cm=0001\r\n90cm=0002\r\n"
                                                      "120cm=0003\r\n150cm=0004\r\n");
        ini = std::make_unique<TIniFile>(folder.file("default.ini"));
        temperatures = std::make_unique<TIniConfig>(ini.get(), "temperature");
        sizes = std::make_unique<TIniConfig>(ini.get(), "package_size");
        context.offDates = &offDates;
        context.temperatures = temperatures.get();
        context.packageSizes = sizes.get();
        context.hotline = "0800-111-222";
        context.now = QDateTime(QDate(2024, 3, 15), QTime(9, 0));
    }

    // A converted waybill as the row conversion leaves it, with the given keys.
    static std::unique_ptr<TWaybill> Waybill(const Values &values)
    {
        // The defaults are set first so that the given values override them: price 0, insurance 0,
        // and both flags N.
        auto waybill = std::make_unique<TWaybill>();
        for (const auto &[key, value] : Values{{"product_price", "0"}, {"insurance", "0"},
                                              {"is_delivepay", "N"}, {"is_insurance", "N"}})
            waybill->Set(key, value);
        for (const auto &[key, value] : values)
            waybill->Set(key, value);
        return waybill;
    }

    TestFolder folder;
    std::unique_ptr<TIniFile> ini;
    std::unique_ptr<TIniConfig> temperatures, sizes;
    // Two consecutive days off, so a delivery on 16 March moves to the 18th.
    std::vector<std::string> offDates{"20240316", "20240317"};
    TImportRuleContext context;
};

// The collect limit scales with the number of pieces: 250,000 passes with 3 pieces, under 300,000,
// but is refused with 2, over 200,000. A missing quantity counts as 1 and is written back. "-5" is
// shown as 4,294,967,291, which is 2^32−5, and "1,500" reads only the 1 before the comma.
TEST_F(ImportRulesTest, EachRuleWithItsBox)
{
    const std::string pay = "此客代無法使用";
    // Moved dates keep their separator, and the slash form is zero-padded, while a dotted date
    // becomes "''". Fast delivery fills temperature and size with 0001 and refuses 0002 cold and
    // the 0003 size. The declared value must lie between 20,001 and 100,000 and must equal the
    // collect amount; when it is empty, it is filled from that amount or else set to 0.
    const RuleCase cases[] = {
        // Collect limit.
        {"collect_at_limit", {{"product_price", "100000"}}, false, "", {}},
        {"collect_spread_over_enough_pieces", {{"product_price", "250000"}, {"quantity", "3"}}, false, "", {}},
        {"collect_over_two_pieces", {{"product_price", "250000"}, {"quantity", "2"}}, false,
         "\n\n有一筆訂單的代收金額 250,000 元(複數件 2) 超過代收金額上限，\n\n單筆代收金額上限 100,000 元，請修改金額後重新匯入。", {}},
        {"collect_without_quantity", {{"product_price", "250000"}}, false,
         "\n\n有一筆訂單的代收金額 250,000 元(複數件 1) 超過代收金額上限，\n\n單筆代收金額上限 100,000 元，請修改金額後重新匯入。",
         {{"quantity", "1"}}},
        {"negative_amount_is_above_every_limit", {{"product_price", "-5"}, {"quantity", "1"}}, false,
         "\n\n有一筆訂單的代收金額 4,294,967,291 元(複數件 1) 超過代收金額上限，\n\n單筆代收金額上限 100,000 元，請修改金額後重新匯入。", {}},
        {"thousands_separator_reads_its_head", {{"product_price", "1,500"}}, false, "", {}},
        // Delivery dates and days off.
        {"day_off_hyphens", {{"delivery_date", "2024-03-16"}}, false, "", {{"delivery_date", "2024-03-18"}}},
        {"day_off_slashes", {{"delivery_date", "2024/3/16"}}, false, "", {{"delivery_date", "2024/03/18"}}},
        {"working_day_kept", {{"delivery_date", "2024-03-19"}}, false, "", {{"delivery_date", "2024-03-19"}}},
        {"dotted_date_becomes_blank", {{"delivery_date", "2024.03.19"}}, false, "", {{"delivery_date", "''"}}},
        {"delivery_before_sending", {{"send_date", "2024-03-20"}, {"delivery_date", "2024-03-19"}}, false,
         "\n\n有一筆訂單的[配達日期] 早於 [出貨日期]，\n\n請修改日期後重新匯入。", {}},
        {"delivery_on_sending_day", {{"send_date", "2024-03-19"}, {"delivery_date", "2024-03-19"}}, false, "", {}},
        {"no_send_date_no_comparison", {{"delivery_date", "2020-01-01"}}, false, "", {}},
        // Fast delivery.
        {"fast_fills_temperature_and_size", {}, true, "", {{"temperature", "0001"}, {"package_size", "0001"}}},
        {"fast_refuses_cold", {{"temperature", "0002"}}, true,
         "\n\n有一筆快速到貨訂單的[溫層]非[常溫]，\n\n請修改溫層後重新匯入。", {}},
        {"fast_refuses_120cm", {{"package_size", "0003"}}, true,
         "\n\n有一筆快速到貨訂單的[包裹尺寸]非[60cm 或 90cm]，\n\n請修改尺寸後重新匯入。", {}},
        {"fast_takes_90cm", {{"package_size", "0002"}}, true, "", {{"temperature", "0001"}}},
        // Receiver pays.
        {"receiver_pays_with_amount", {{"is_delivepay", "y"}, {"product_price", "100"}}, false,
         "\n\n有一筆到付訂單，不符合到付服務規定，\n\n到付訂單不可有代收金額，請修改後重新匯入。", {}},
        {"receiver_pays_with_declared_value", {{"is_delivepay", "Y"}, {"insurance", "500"}}, false,
         "\n\n有一筆到付訂單，不符合到付服務規定，\n\n到付訂單不可報值，請修改後重新匯入。", {}},
        {"receiver_pays_plain", {{"is_delivepay", "Y"}}, false, "", {{"insurance", "0"}}},
        // Declared value.
        {"declared_value_filled_from_amount", {{"is_insurance", "Y"}, {"product_price", "30000"}, {"insurance", ""}},
         false, "", {{"insurance", "30000"}}},
        {"declared_value_equal_to_amount", {{"is_insurance", "Y"}, {"product_price", "30000"}, {"insurance", "30000"}},
         false, "", {}},
        {"declared_value_other_than_amount",
         {{"is_insurance", "Y"}, {"product_price", "30000"}, {"insurance", "25000"}}, false,
         "\n\n有一筆代收貨款訂單，不符合報值服務規定，\n\n訂單報值金額需等於代收貨款金額，請修改後重新匯入。", {}},
        {"declared_value_amount_below_minimum", {{"is_insurance", "Y"}, {"product_price", "20000"}}, false,
         "\n\n有一筆代收貨款訂單，不符合報值服務規定，\n\n代收貨款訂單金額上限 100,000 元、下限 20,001 元，才可申請報值，請修改後重新匯入。",
         {}},
        {"declared_value_amount_at_minimum", {{"is_insurance", "Y"}, {"product_price", "20001"}}, false, "",
         {{"insurance", "20001"}}},
        {"declared_value_above_maximum", {{"is_insurance", "Y"}, {"insurance", "100001"}}, false,
         "\n\n有一筆訂單的報值金額 100,001 元 不符合報值服務規定，\n\n單筆報值金額上限 100,000 元、下限 20,001 元，請修改金額後重新匯入。",
         {}},
        {"declared_value_at_maximum", {{"is_insurance", "Y"}, {"insurance", "100000"}}, false, "", {}},
        {"declared_value_not_asked", {{"insurance", "300"}}, false,
         "\n\n有一筆訂單，不符合報值服務規定，\n\n有報值金額，但未設定是否報值，請修改後重新匯入。", {}},
        {"declared_value_empty_becomes_zero", {{"insurance", ""}}, false, "", {{"insurance", "0"}}},
        // Cold chain and size.
        {"frozen_150cm", {{"temperature", "0003"}, {"package_size", "0004"}}, false,
         "\n訂單指定的溫層若為冷藏或冷凍則尺寸不可為150cm。\n\n請修改檔案內容後重新匯入。", {}},
        {"ambient_150cm", {{"temperature", "0001"}, {"package_size", "0004"}}, false, "", {}},
        // Payment options with both permissions off.
        {"card_lower_case", {{"visa_print", "n"}}, false, "", {{"visa_print", "N"}, {"pay_print", "N"}}},
        {"card_other_letter", {{"visa_print", "X"}}, false,
         "\n貨到刷卡欄位值僅能輸入 Y、N 或 留空。\n\n請修改檔案內容後重新匯入。", {}},
        {"card_without_permission", {{"visa_print", "y"}}, false,
         "\n此客代無法使用貨到刷卡功能，若要使用列印『貨到刷卡』請洽叫修專線：0800-111-222\n\n請修改檔案內容後重新匯入。",
         {{"visa_print", "Y"}}},
        {"mobile_without_permission", {{"pay_print", "Y"}}, false,
         "\n此客代無法使用OmbrioPay功能，若要使用列印『手機支付』請洽叫修專線：0800-111-222\n\n請修改檔案內容後重新匯入。",
         {}},
        {"mobile_other_text_passes", {{"pay_print", "x"}}, false, "", {{"pay_print", "x"}}},
        // Documents.
        {"machine_parts", {{"product_desc", "機 械 零 件"}}, false, "", {}},
        {"document_folder_with_spaces", {{"product_desc", "文 件 夾"}}, false,
         "\n\n有一筆訂單的[品名描述]含有文件、標單、明信片、郵簡、信函、資料、發票、訴訟文件、公文、身分證明文件、"
         "報名表、申請書、帳單、訂單、報價單、繳費單、通知單、保險單、文書、檢體，\n\n請修改內容後重新匯入。",
         {}},
    };
    // One set of rules serves every case, and each case gets a fresh waybill. The message is
    // compared only on refusal, with the head in front.
    const TImportRules rules(context);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto waybill = Waybill(c.given);
        std::string message;
        const bool passed = rules.CheckWaybill(*waybill, kPath, c.fast, message);
        EXPECT_EQ(passed, c.refusal.empty());
        if (!c.refusal.empty()) {
            EXPECT_EQ(message, kHead + c.refusal);
        }
        for (const auto &[key, value] : c.after)
            EXPECT_EQ(waybill->Get(key), value) << key;
    }
}

// With both permissions on, "y" becomes "Y" and passes. Empty options are left empty, whereas with
// the permissions off an "n" becomes "N" and pay_print is filled with N.
TEST_F(ImportRulesTest, PermissionsOnLeaveEmptyOptionsAlone)
{
    context.visaEnabled = true;
    context.payEnabled = true;
    const TImportRules rules(context);
    auto waybill = Waybill({{"visa_print", "y"}, {"pay_print", "Y"}});
    auto empty = Waybill({});
    std::string message;
    EXPECT_TRUE(rules.CheckWaybill(*waybill, kPath, false, message)) << message;
    EXPECT_TRUE(rules.CheckWaybill(*empty, kPath, false, message)) << message;
    EXPECT_EQ(waybill->Get("visa_print"), "Y");
    EXPECT_EQ(empty->Get("visa_print"), "");
    EXPECT_EQ(empty->Get("pay_print"), "");
}

TEST_F(ImportRulesTest, DaysOffApplyOnlyFromTheRuleDate)
{
    // With the clock at 2017-08-27 23:59, days off are not applied, so the date stays on the 16th.
    context.now = QDateTime(QDate(2017, 8, 27), QTime(23, 59));
    auto waybill = Waybill({{"delivery_date", "2024-03-16"}});
    std::string message;
    EXPECT_TRUE(TImportRules(context).CheckWaybill(*waybill, kPath, false, message));
    EXPECT_EQ(waybill->Get("delivery_date"), "2024-03-16");
}

TEST_F(ImportRulesTest, TheFirstBrokenRuleStopsTheFileAndEarlierChangesStay)
{
    TTypedList<TWaybill> list(true);
    list.Add(Waybill({{"product_price", "250000"}}));
    list.Add(Waybill({{"visa_print", "X"}}));
    list.Add(Waybill({{"insurance", ""}}));
    int passed = 0;
    std::string message;
    // The first waybill is refused before the callback runs, yet the quantity of 1 it was given
    // stays. The third waybill is never reached, so its empty insurance is not set to 0.
    EXPECT_FALSE(TImportRules(context).Check(list, kPath, false, message, [&] { ++passed; }));
    EXPECT_EQ(passed, 0) << "the first waybill breaks the collect limit";
    EXPECT_EQ(list.Items(0)->Get("quantity"), "1");
    EXPECT_EQ(list.Items(2)->Get("insurance"), "") << "waybills after the refusal are not examined";

    list.Items(0)->Set("product_price", "100");
    // Once the first waybill is fixed, it passes and the callback runs once; then the second is
    // refused for its card letter.
    EXPECT_FALSE(TImportRules(context).Check(list, kPath, false, message, [&] { ++passed; }));
    EXPECT_EQ(passed, 1);
    EXPECT_EQ(message, kHead + "\n貨到刷卡欄位值僅能輸入 Y、N 或 留空。\n\n請修改檔案內容後重新匯入。");
}

TEST(DocumentProduct, EveryWordAnywhereOnceSpacesAreGone)
{
    const struct {
        const char *text;
        bool document;
    } cases[] = {
        {"機 械 零 件", false}, {"文 件 夾", true},   {"資料夾", true},      {"一般 明信片", true},
        {"檢體", true},         {"報 價 單x", true},  {"水果禮盒", false},    {"文\t件", false},
        {"", false},            {"ABC 訂 單", true},  {"身分證明文件", true}, {"書", false},
    };
    // Only spaces are removed, not tabs, and any listed word anywhere then counts: "報 價 單x" is a
    // document, but "文\t件" is not.
    for (const auto &c : cases)
        EXPECT_EQ(IsDocumentProduct(c.text), c.document) << c.text;
}

} // namespace
