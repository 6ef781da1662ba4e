// Defaults that complete a waybill before it is stored or printed, from the
// settings files of an installation and a set clock.
#include "entry/WaybillDefaults.h"

#include "foundation/IniFile.h"
#include "foundation/Iniconfig.h"
#include "store/Waybill.h"
#include "TestFolder.h"
#include "TimeSlotCases.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>

namespace {

using Fields = std::map<std::string, std::string>;

// Sets the fields in key order, empty values included, so a case can hand over an empty
// delivery_date.
TWaybill MakeWaybill(const Fields &fields)
{
    TWaybill waybill;
    for (const auto &[key, value] : fields)
        waybill.Set(key, value);
    return waybill;
}

} // namespace

// The sources the program fills from: [current] of the main ini, the fast
// delivery time slots of the installed default.ini and the days off.
class WaybillDefaultsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The installed default.ini is copied into the test folder so its fast delivery time slot
        // section is read without touching the installation; pellix.ini in the same folder holds
        // [current].
        const std::filesystem::path folder = m_dir.dir();
        std::filesystem::copy_file(std::filesystem::path(PELLIX_INSTALL_DIR) / "default.ini",
                                   folder / "default.ini");
        m_defaultIni = std::make_unique<TIniFile>((folder / "default.ini").string());
        m_asap = std::make_unique<TIniConfig>(m_defaultIni.get(), "asap_delivery_timezone");
        m_mainIni = std::make_unique<TIniFile>((folder / "pellix.ini").string());
        m_current = std::make_unique<TIniConfig>(m_mainIni.get(), "current");
    }

    // [current] holds exactly these keys.
    void SetCurrent(const Fields &current)
    {
        // Erasing first means keys from an earlier call do not linger.
        m_mainIni->EraseSection("current");
        for (const auto &[key, value] : current)
            m_mainIni->WriteString("current", key, value);
    }

    void FillDefaults(TWaybill &waybill) const
    {
        // The fixed date 2017-08-28 is the time slot cut-over that DeliveryTimezoneCodes tests on
        // either side of.
        FillWaybillDefaults(waybill, {*m_current, *m_asap, OffDates, QDate(2017, 8, 28)}, Now);
    }

    // The clock the fill reads; tests that need another moment change it.
    QDateTime Now{QDate(2024, 3, 15), QTime(10, 30, 0)};
    std::vector<std::string> OffDates;

private:
    TestFolder m_dir;
    std::unique_ptr<TIniFile> m_defaultIni, m_mainIni;
    std::unique_ptr<TIniConfig> m_asap, m_current;
};

TEST_F(WaybillDefaultsTest, NewRecordGetsSettingsDatesAndNumbers)
{
    SetCurrent({{"account_id", "8012345678"}, {"sender_name", "寄件人"}});
    // With Now on 2024-03-15, delivery counts one day to the 16th, which is off, so it lands on
    // the 17th.
    OffDates = {"20240316"};
    TWaybill waybill;
    FillDefaults(waybill);

    EXPECT_EQ(waybill.Get("account_id"), "8012345678");
    EXPECT_EQ(waybill.Get("sender_name"), "寄件人");
    EXPECT_EQ(waybill.Get("send_date"), "2024-03-15");
    EXPECT_EQ(waybill.Get("delivery_date"), "2024-03-17") << "the day off is skipped";
    EXPECT_EQ(waybill.Get("asap_print"), "N");
    // Missing number fields get 0, while quantity gets 1.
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
    SetCurrent({});
    // First case: 2021-05-07 plus one day is the 8th, which is off, as is the 9th, so the 10th.
    // Unreadable send dates, "''" among them, count from Now's 2024-03-15 to the 16th. A given
    // delivery date, even "''", is kept.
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
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.sendDate) + " " + c.delivery);
        OffDates = c.offDates;
        TWaybill waybill = MakeWaybill({{"send_date", c.sendDate}, {"delivery_date", c.delivery}});
        FillDefaults(waybill);
        // The send date always comes back as given.
        EXPECT_EQ(waybill.Get("send_date"), c.sendDate);
        EXPECT_EQ(waybill.Get("delivery_date"), c.expected);
    }
}

TEST_F(WaybillDefaultsTest, SundayDeliveryMovesToMondayWhenPrinted)
{
    SetCurrent({});
    TWaybill waybill = MakeWaybill({{"send_date", "2024-03-16"}});
    FillDefaults(waybill);
    ASSERT_EQ(waybill.Get("delivery_date"), "2024-03-17");
    // The fill leaves Sunday the 17th; FormatDeliveryDate then moves it to Monday the 18th.
    waybill.FormatDeliveryDate();
    EXPECT_EQ(waybill.Get("delivery_date"), "2024-03-18");
}

TEST_F(WaybillDefaultsTest, DeliveryTimezoneCodes)
{
    SetCurrent({{"delivery_timezone", "2"}});
    // Each row is the clock's date, the fast delivery flag, the given code and the expected code.
    // The lambda moves Now to the row's time, so the date column decides which side of the
    // cut-over applies. On or after it, an empty code takes the setting's "2", "3" and "5" become
    // "2", and "4" stays; a lowercase "y" also counts as fast delivery.
    ExpectTimeSlots(
        {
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
        },
        [&](TWaybill &waybill, const QDateTime &at) {
            Now = at;
            FillDefaults(waybill);
        });
}

TEST_F(WaybillDefaultsTest, GivenValuesStayExceptSenderBaseAndBadQuantities)
{
    // The settings hold a sender name, a comment and product_name_no, but no sender_base.
    SetCurrent({{"sender_name", "設定"}, {"comment", "預設備註"},
                {"product_name_no", "0001-其它"}});
    const struct {
        const char *quantity;
        const char *expected;
    } quantities[] = {{"0", "1"}, {"abc", "1"}, {"3x", "1"}, {"", "1"}, {"7", "7"}, {"-2", "-2"}};
    for (const auto &q : quantities) {
        SCOPED_TRACE(q.quantity);
        TWaybill waybill = MakeWaybill({{"quantity", q.quantity}, {"sender_name", "自填"},
                                        {"sender_base", "XX"}, {"comment", "留言"}});
        FillDefaults(waybill);
        EXPECT_EQ(waybill.Get("quantity"), q.expected);
        EXPECT_EQ(waybill.Get("sender_name"), "自填");
        EXPECT_EQ(waybill.Get("comment"), "留言");
        // product_name is filled from the product_name_no setting even though other fields were
        // given.
        EXPECT_EQ(waybill.Get("product_name"), "0001-其它");
        EXPECT_EQ(waybill.IndexOfName("sender_base"), -1) << "replaced by the empty setting";

        TWaybill numbers = MakeWaybill({{"quantity", q.quantity}, {"taxin", "5"}});
        // FillWaybillNumberDefaults fixes only the number fields: given ones stay, missing ones
        // get 0, and dates are not touched.
        FillWaybillNumberDefaults(numbers);
        EXPECT_EQ(numbers.Get("quantity"), q.expected);
        EXPECT_EQ(numbers.Get("taxin"), "5");
        EXPECT_EQ(numbers.Get("insurance"), "0");
        EXPECT_TRUE(numbers.IsEmpty("send_date")) << "numbers only";
    }
    // IsAsapDeliveryArea answers false for these two equal codes.
    EXPECT_FALSE(IsAsapDeliveryArea("10001", "10001"));
}
