// The defaults of an imported or stored waybill, from real settings
// sections and a fixed moment.
#include "entry/WaybillDefaults.h"

#include "foundation/IniFile.h"
#include "foundation/Iniconfig.h"
#include "store/Waybill.h"
#include "TestFolder.h"
#include "TimeSlotCases.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// These are the settings the defaults draw from: account, sender, delivery_timezone 2 and product
// in the current section, plus am and pm values in the asap section.
const char *kSettings = "[current]\naccount_id=8012345678\nsender_name=寄件人\n"
                        "delivery_timezone=2\nproduct_name_no=0001-其它\n"
                        "[asap]\nam=7\npm=8\n";

} // namespace

// The fixture writes the settings to a file in a test folder and opens the two sections over that
// file.
class WaybillDefaultsServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string path = m_dir.file("pellix.ini");
        TestFolder::write(path, kSettings);
        m_ini = std::make_unique<TIniFile>(path);
        m_current = std::make_unique<TIniConfig>(m_ini.get(), "current");
        m_asap = std::make_unique<TIniConfig>(m_ini.get(), "asap");
    }

    TWaybillDefaultSources Sources() const
    {
        // OffDates is read on each call, so a test sets it before filling. 2017-08-28 is the date
        // the time-slot cases straddle with 2017-08-27.
        return {*m_current, *m_asap, OffDates, QDate(2017, 8, 28)};
    }

    std::vector<std::string> OffDates;

private:
    TestFolder m_dir;
    std::unique_ptr<TIniFile> m_ini;
    std::unique_ptr<TIniConfig> m_current, m_asap;
};

TEST_F(WaybillDefaultsServiceTest, AnEmptyRecordTakesSettingsDatesAndNumbers)
{
    OffDates = {"20240316"};
    TWaybill waybill;
    // The send date comes from the moment, 2024-03-15. The next day is off, so delivery becomes
    // the 17th, a Sunday, which is kept.
    FillWaybillDefaults(waybill, Sources(), QDateTime(QDate(2024, 3, 15), QTime(9, 0)));
    EXPECT_EQ(waybill.Get("account_id"), "8012345678");
    EXPECT_EQ(waybill.Get("sender_name"), "寄件人");
    EXPECT_EQ(waybill.Get("product_name"), "0001-其它");
    EXPECT_EQ(waybill.Get("send_date"), "2024-03-15");
    EXPECT_EQ(waybill.Get("delivery_date"), "2024-03-17") << "the day off is skipped";
    EXPECT_EQ(waybill.Get("delivery_timezone"), "2");
    EXPECT_EQ(waybill.Get("asap_print"), "N");
    EXPECT_EQ(waybill.Get("quantity"), "1");
    for (const char *key :
         {"product_price", "taxin", "taxout", "insurance", "piece_count", "piece_index"})
        EXPECT_EQ(waybill.Get(key), "0") << key;
}

// A Saturday send is followed by Sunday the 17th, which is kept. From the Sunday, the 18th is off,
// so delivery goes to the 19th. Unlike NextDeliveryDay, these defaults never move a Sunday.
TEST_F(WaybillDefaultsServiceTest, DeliverySkipsDaysOffButLeavesSundaysToThePrint)
{
    OffDates = {"20240318"};
    const QDateTime friday(QDate(2024, 3, 15), QTime(9, 0));
    TWaybill saturday;
    saturday.Set("send_date", "2024-03-16");
    FillWaybillDefaults(saturday, Sources(), friday);
    EXPECT_EQ(saturday.Get("delivery_date"), "2024-03-17");
    TWaybill sunday;
    sunday.Set("send_date", "2024-03-17");
    FillWaybillDefaults(sunday, Sources(), friday);
    EXPECT_EQ(sunday.Get("delivery_date"), "2024-03-19");
}

TEST_F(WaybillDefaultsServiceTest, TimeSlotsFollowTheCutOverAndTheFastDeliverySlots)
{
    // Each row gives a date, a fast-delivery flag and two slot values; FillWaybillDefaults is the
    // action run on each.
    ExpectTimeSlots(
        {
            {QDate(2024, 3, 15), "", "3", "2"},
            {QDate(2024, 3, 15), "", "4", "4"},
            {QDate(2017, 8, 27), "", "3", "3"},
            {QDate(2017, 8, 27), "", "5", "2"},
            {QDate(2024, 3, 15), "Y", "8", "8"},
            {QDate(2024, 3, 15), "Y", "2", "9"},
            {QDate(2024, 3, 15), "y", "", "9"},
        },
        [&](TWaybill &waybill, const QDateTime &at) { FillWaybillDefaults(waybill, Sources(), at); });
}

TEST_F(WaybillDefaultsServiceTest, NumberDefaultsTouchOnlyTheNumbers)
{
    TWaybill waybill;
    waybill.Set("quantity", "0");
    waybill.Set("insurance", "500");
    // Only number fields are filled. A zero quantity becomes 1, a set insurance stays, a missing
    // taxin becomes 0, and text fields such as send_date stay empty.
    FillWaybillNumberDefaults(waybill);
    EXPECT_EQ(waybill.Get("quantity"), "1");
    EXPECT_EQ(waybill.Get("insurance"), "500");
    EXPECT_EQ(waybill.Get("taxin"), "0");
    EXPECT_TRUE(waybill.IsEmpty("send_date"));
    EXPECT_TRUE(waybill.IsEmpty("account_id"));
}
