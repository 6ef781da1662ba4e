// Defaults that complete a waybill before it is stored or printed.
#include "AppFolderFixture.h"

#include "foundation/IniFile.h"
#include "store/Waybill.h"

#include <map>

namespace {

using Fields = std::map<std::string, std::string>;

// Sets the fields in the map's key order on an empty waybill.
TWaybill MakeWaybill(const Fields &fields)
{
    TWaybill waybill;
    for (const auto &[key, value] : fields)
        waybill.Set(key, value);
    return waybill;
}

} // namespace

class WaybillDefaultsTest : public AppFolderFixture {
protected:
    // [current] holds exactly these keys when the window is made.
    std::unique_ptr<TMainForm> MakeFormWithCurrent(const Fields &current)
    {
        TIniFile ini(PathOf(MainIniName()).string());
        ini.EraseSection("current");
        for (const auto &[key, value] : current)
            ini.WriteString("current", key, value);
        ini.UpdateFile();
        return MakeMainForm({"-t"});
    }

    // OffDates is fixture state that the cases here set, so it is cleared before the base
    // tear-down.
    void TearDown() override
    {
        OffDates.clear();
        AppFolderFixture::TearDown();
    }
};

// send_date gets 2024-03-15. Delivery is the next day, 2024-03-16, but that is a day off, so it
// moves on to 2024-03-17.
TEST_F(WaybillDefaultsTest, NewRecordGetsSettingsDatesAndNumbers)
{
    auto form = MakeFormWithCurrent({{"account_id", "8012345678"}, {"sender_name", "寄件人"}});
    OffDates = {"20240316"};
    TWaybill waybill;
    form->FillWaybillDefaults(waybill);

    EXPECT_EQ(waybill.Get("account_id"), "8012345678");
    EXPECT_EQ(waybill.Get("sender_name"), "寄件人");
    EXPECT_EQ(waybill.Get("send_date"), "2024-03-15");
    EXPECT_EQ(waybill.Get("delivery_date"), "2024-03-17") << "the day off is skipped";
    EXPECT_EQ(waybill.Get("asap_print"), "N");
    // Number fields left unset become "0", except quantity, which becomes "1".
    for (const char *key : {"product_price", "taxin", "taxout", "insurance", "piece_count",
                            "piece_index"})
        EXPECT_EQ(waybill.Get(key), "0") << key;
    EXPECT_EQ(waybill.Get("quantity"), "1");
    // Empty settings remove their keys.
    EXPECT_EQ(waybill.IndexOfName("comment"), -1);
    EXPECT_EQ(waybill.IndexOfName("sender_base"), -1);
}

TEST_F(WaybillDefaultsTest, DeliveryDateCountsFromTheSendDate)
{
    auto form = MakeFormWithCurrent({});
    // An empty delivery date asks for one to be worked out. Any other value, including "''", is
    // kept as given.
    const struct {
        const char *sendDate;
        const char *delivery;
        std::vector<std::string> offDates;
        const char *expected;
    } cases[] = {
        {"2021-05-07", "", {"20210508", "20210509"}, "2021-05-10"},
        // Sundays are left to the print step; only days off are skipped here.
        {"2024-03-16", "", {}, "2024-03-17"},
        // An unreadable send date counts from today and stays as given.
        {"07/05/2021", "", {}, "2024-03-16"},
        {"''", "", {}, "2024-03-16"},
        {"2021-05-07", "2021-06-01", {}, "2021-06-01"},
        {"2021-05-07", "''", {}, "''"},
    };
    // OffDates is replaced in every case, so the days off of one case never carry over to the
    // next.
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.sendDate) + " " + c.delivery);
        OffDates = c.offDates;
        TWaybill waybill = MakeWaybill({{"send_date", c.sendDate}, {"delivery_date", c.delivery}});
        form->FillWaybillDefaults(waybill);
        EXPECT_EQ(waybill.Get("send_date"), c.sendDate);
        EXPECT_EQ(waybill.Get("delivery_date"), c.expected);
    }
}

// 2024-03-17 is a Sunday. FillWaybillDefaults keeps it, and only FormatDeliveryDate moves it to
// Monday 2024-03-18.
TEST_F(WaybillDefaultsTest, SundayDeliveryMovesToMondayWhenPrinted)
{
    auto form = MakeFormWithCurrent({});
    TWaybill waybill = MakeWaybill({{"send_date", "2024-03-16"}});
    form->FillWaybillDefaults(waybill);
    ASSERT_EQ(waybill.Get("delivery_date"), "2024-03-17");
    waybill.FormatDeliveryDate();
    EXPECT_EQ(waybill.Get("delivery_date"), "2024-03-18");
}

// The setting "2" is the fallback code for any zone that is not kept. 2017-08-28 is the first day
// on which "3" is no longer kept.
TEST_F(WaybillDefaultsTest, DeliveryTimezoneCodes)
{
    auto form = MakeFormWithCurrent({{"delivery_timezone", "2"}});
    const struct {
        QDate today;
        const char *asap;
        const char *zone;
        const char *expected;
    } cases[] = {
        {QDate(2024, 3, 15), "", "", "2"},
        {QDate(2024, 3, 15), "", "3", "2"},
        {QDate(2024, 3, 15), "", "5", "2"},
        {QDate(2024, 3, 15), "", "4", "4"},
        {QDate(2017, 8, 28), "", "3", "2"},
        // Before the cut-over "3" is a code of its own; "5" is not.
        {QDate(2017, 8, 27), "", "3", "3"},
        {QDate(2017, 8, 27), "", "5", "2"},
        // Fast delivery keeps only its own codes, "9" otherwise.
        {QDate(2024, 3, 15), "y", "", "9"},
        {QDate(2024, 3, 15), "Y", "7", "7"},
        {QDate(2024, 3, 15), "Y", "2", "9"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.today.toString().toStdString() + " asap=" + c.asap + " zone=" + c.zone);
        // The clock is set to midnight of each case's date, because the cut-over depends on the
        // current day.
        Now = QDateTime(c.today, QTime(0, 0));
        TWaybill waybill = MakeWaybill({{"asap_print", c.asap}, {"delivery_timezone", c.zone}});
        // A lowercase "y" also counts as fast delivery.
        form->FillWaybillDefaults(waybill);
        EXPECT_EQ(waybill.Get("delivery_timezone"), c.expected);
    }
}

// sender_name and comment given on the waybill win over the settings. sender_base is replaced by
// its empty setting, which removes the key. product_name comes from the product_name_no setting.
TEST_F(WaybillDefaultsTest, GivenValuesStayExceptSenderBaseAndBadQuantities)
{
    auto form = MakeFormWithCurrent({{"sender_name", "設定"}, {"comment", "預設備註"},
                                     {"product_name_no", "0001-其它"}});
    const struct {
        const char *quantity;
        const char *expected;
    } quantities[] = {{"0", "1"}, {"abc", "1"}, {"3x", "1"}, {"", "1"}, {"7", "7"}, {"-2", "-2"}};
    for (const auto &q : quantities) {
        SCOPED_TRACE(q.quantity);
        TWaybill waybill = MakeWaybill({{"quantity", q.quantity}, {"sender_name", "自填"},
                                        {"sender_base", "XX"}, {"comment", "留言"}});
        form->FillWaybillDefaults(waybill);
        EXPECT_EQ(waybill.Get("quantity"), q.expected);
        EXPECT_EQ(waybill.Get("sender_name"), "自填");
        EXPECT_EQ(waybill.Get("comment"), "留言");
        EXPECT_EQ(waybill.Get("product_name"), "0001-其它");
        EXPECT_EQ(waybill.IndexOfName("sender_base"), -1) << "replaced by the empty setting";

        TWaybill numbers = MakeWaybill({{"quantity", q.quantity}, {"taxin", "5"}});
        // The number pass fills only number fields. It keeps a given taxin, adds insurance and
        // leaves send_date unset.
        form->FillWaybillNumberDefaults(numbers);
        EXPECT_EQ(numbers.Get("quantity"), q.expected);
        EXPECT_EQ(numbers.Get("taxin"), "5");
        EXPECT_EQ(numbers.Get("insurance"), "0");
        EXPECT_TRUE(numbers.IsEmpty("send_date")) << "numbers only";
    }
    EXPECT_FALSE(form->IsAsapDeliveryArea("10001", "10001"));
}
