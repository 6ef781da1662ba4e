// The defaults of a per-receiver waybill, from a real [current] section.
#include "entry/CustomerOrderDefaults.h"

#include "foundation/IniFile.h"
#include "foundation/Iniconfig.h"
#include "store/Waybill.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

// Written into the fixture's ini file as the [current] section. Each value here is what
// LoadDefaultValue is expected to put into an empty waybill.
const char *kCurrent = "[current]\n"
                       "account_id=8012345678\nwaybill_type=A\nsender_base=SB\n"
                       "sender_name=寄件商店\nsender_tovrel5=10651\nsender_address=台北市\n"
                       "sender_phone=02-1\nsender_mobile=0911\ncomment=易碎\n"
                       "temperature=0001\ndistance=00\nfragileness=N\nprecision=N\n"
                       "package_size=0002\ndelivery_timezone=5\n";

} // namespace

// Each test gets a fresh folder holding pellix.ini, and Current reads its [current] section
// through the TIniFile that SetUp builds over that file.
class CustomerDefaultsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string path = m_dir.file("pellix.ini");
        TestFolder::write(path, kCurrent);
        m_ini = std::make_unique<TIniFile>(path);
        Current = std::make_unique<TIniConfig>(m_ini.get(), "current");
    }

    // Saturday.
    const QDateTime Now{QDate(2024, 3, 16), QTime(9, 0)};
    std::unique_ptr<TIniConfig> Current;

private:
    TestFolder m_dir;
    std::unique_ptr<TIniFile> m_ini;
};

TEST_F(CustomerDefaultsTest, AnEmptyRecordTakesEveryDefault)
{
    TWaybill waybill;
    // A preset sender_base shows that a filled field is still replaced. The expected value is SB
    // from [current], not OLD.
    waybill.Set("sender_base", "OLD");
    LoadDefaultValue(waybill, *Current, Now);
    const std::map<std::string, std::string> expected = {
        {"waybill_type", "A"}, {"account_id", "8012345678"}, {"sender_base", "SB"},
        {"send_date", "2024-03-16"}, {"delivery_date", "2024-03-18"}, {"sender_name", "寄件商店"},
        {"sender_tovrel5", "10651"}, {"sender_address", "台北市"}, {"sender_phone", "02-1"},
        {"sender_mobile", "0911"}, {"comment", "易碎"}, {"temperature", "0001"},
        {"distance", "00"}, {"fragileness", "N"}, {"precision", "N"}, {"package_size", "0002"},
        // An empty code takes [current] unchanged, even a retired one.
        {"delivery_timezone", "5"}, {"product_price", "0"}, {"insurance", "0"},
        {"quantity", "1"}, {"piece_count", "0"}, {"piece_index", "0"}, {"taxin", "0"},
        {"taxout", "0"}, {"asap_print", "N"},
    };
    // Keys that [current] never names still get fixed values, such as quantity 1 and asap_print N.
    // The key is streamed so that a failure names the field.
    for (const auto &[key, value] : expected)
        EXPECT_EQ(waybill.Get(key), value) << key;
}

TEST_F(CustomerDefaultsTest, DatesQuantitiesAndTimeZonesOfAFilledRecord)
{
    // Each case sets a few fields on an empty waybill, runs LoadDefaultValue and checks only its
    // listed keys. An invalid now selects the fixture's Saturday clock.
    const struct {
        const char *name;
        std::map<std::string, std::string> fields;
        // Worked example: send_date 2024-03-23 is a Saturday, and the expected delivery_date is
        // 2024-03-25, the Monday after it. An unreadable 2024/03/20 or a quoted '' send date is
        // kept as text, and delivery is counted from the fixture's Saturday instead, giving
        // 2024-03-18.
        std::map<std::string, std::string> expected;
        // The zone cases depend on the clock. At 2017-08-27 23:59, zone 5 becomes 3 and zone 3
        // stays. At the 2024 clock, both 3 and 5 become 2, while 4 stays.
        QDateTime now;
    } cases[] = {
        {"saturday_send_gives_monday", {{"send_date", "2024-03-23"}},
         {{"send_date", "2024-03-23"}, {"delivery_date", "2024-03-25"}}, {}},
        {"unreadable_send_counts_from_today", {{"send_date", "2024/03/20"}},
         {{"send_date", "2024/03/20"}, {"delivery_date", "2024-03-18"}}, {}},
        {"quoted_empty_send_stays", {{"send_date", "''"}},
         {{"send_date", "''"}, {"delivery_date", "2024-03-18"}}, {}},
        {"sunday_delivery_stays", {{"delivery_date", "2024-03-17"}},
         {{"delivery_date", "2024-03-17"}}, {}},
        {"quantity_zero", {{"quantity", "0"}}, {{"quantity", "1"}}, {}},
        {"quantity_text", {{"quantity", "abc"}}, {{"quantity", "1"}}, {}},
        {"quantity_negative", {{"quantity", "-3"}}, {{"quantity", "-3"}}, {}},
        {"quantity_two", {{"quantity", "2"}}, {{"quantity", "2"}}, {}},
        {"own_values_stay", {{"account_id", "8023456789"}, {"sender_name", "別家"}},
         {{"account_id", "8023456789"}, {"sender_name", "別家"}}, {}},
        {"zone_3_after_rule", {{"delivery_timezone", "3"}}, {{"delivery_timezone", "2"}}, {}},
        {"zone_5_after_rule", {{"delivery_timezone", "5"}}, {{"delivery_timezone", "2"}}, {}},
        {"zone_4_stays", {{"delivery_timezone", "4"}}, {{"delivery_timezone", "4"}}, {}},
        {"zone_5_before_rule", {{"delivery_timezone", "5"}}, {{"delivery_timezone", "3"}},
         QDateTime(QDate(2017, 8, 27), QTime(23, 59))},
        {"zone_3_before_rule", {{"delivery_timezone", "3"}}, {{"delivery_timezone", "3"}},
         QDateTime(QDate(2017, 8, 27), QTime(23, 59))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TWaybill waybill;
        for (const auto &[key, value] : c.fields)
            waybill.Set(key, value);
        // A default-constructed QDateTime is invalid, so every case written with {} as now runs at
        // Saturday 2024-03-16 09:00.
        LoadDefaultValue(waybill, *Current, c.now.isValid() ? c.now : Now);
        for (const auto &[key, value] : c.expected)
            EXPECT_EQ(waybill.Get(key), value) << key;
    }
}
