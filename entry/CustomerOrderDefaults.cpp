/*
 * Fills the empty fields of a waybill with defaults. Most come from the current configuration
 * section, some are fixed values, and the delivery date is derived from the send date. A delivery
 * timezone that is already set has its retired codes mapped according to the rule date. Filled
 * fields are kept, except sender_base, which is always overwritten, and a zero quantity.
 */
#include "entry/CustomerOrderDefaults.h"

#include "entry/InputOrderRules.h"
#include "foundation/Datetimeex.h"
#include "foundation/Iniconfig.h"
#include "platform/TextCompare.h"
#include "store/Waybill.h"

namespace {

// From this day on the codes "3" and "5" are gone.
const QDate kTimezoneRuleDate(2017, 8, 28);

void FromCurrent(TWaybill &waybill, const TIniConfig &current, const char *key)
{
    if (waybill.IsEmpty(key))
        waybill.Set(key, current.ReadString(key));
}

void Fixed(TWaybill &waybill, const char *key, const char *value)
{
    if (waybill.IsEmpty(key))
        waybill.Set(key, value);
}

// The send day the delivery date counts from; send_date itself stays.
QDate BaseSendDate(TWaybill &waybill, const QDate &today)
{
    const std::string send = waybill.Get("send_date");
    // The literal "''" counts as today for the date math but stays in send_date, while an empty
    // send_date is set to today.
    if (send == "''")
        return today;
    if (send.empty()) {
        waybill.Set("send_date", IsoDateText(today));
        return today;
    }
    const QDate parsed = ReadWaybillDate(send);
    // An unreadable date also falls back to today.
    return parsed.isValid() ? parsed : today;
}

std::string RetiredTimezone(const std::string &code, bool afterRuleDate)
{
    // On or after the rule date both 3 and 5 become 2; before it only 5 becomes 3, and any other
    // code passes through.
    if (afterRuleDate && (code == "5" || code == "3"))
        return "2";
    if (!afterRuleDate && code == "5")
        return "3";
    return code;
}

} // namespace

void LoadDefaultValue(TWaybill &waybill, const TIniConfig &current, const QDateTime &now)
{
    FromCurrent(waybill, current, "waybill_type");
    FromCurrent(waybill, current, "account_id");
    waybill.Set("sender_base", current.ReadString("sender_base"));

    const QDate base = BaseSendDate(waybill, now.date());
    if (waybill.IsEmpty("delivery_date")) {
        // The delivery date is the day after the base send date, handed through SkipSundays.
        const QDate delivery = SkipSundays(base.addDays(1));
        waybill.Set("delivery_date", IsoDateText(delivery));
    }

    for (const char *key : {"sender_name", "sender_tovrel5", "sender_address", "sender_phone",
                            "sender_mobile", "comment", "temperature", "distance", "fragileness",
                            "precision", "package_size"})
        FromCurrent(waybill, current, key);
    if (waybill.IsEmpty("delivery_timezone"))
        waybill.Set("delivery_timezone", current.ReadString("delivery_timezone"));
    else
        waybill.Set("delivery_timezone",
                    RetiredTimezone(waybill.Get("delivery_timezone"),
                                    now >= kTimezoneRuleDate.startOfDay()));

    Fixed(waybill, "product_price", "0");
    Fixed(waybill, "insurance", "0");
    // A quantity that is empty or reads as 0 under WholeNumber becomes 1.
    if (waybill.IsEmpty("quantity") || WholeNumber(waybill.Get("quantity")) == 0)
        waybill.Set("quantity", "1");
    for (const char *key : {"piece_count", "piece_index", "taxin", "taxout"})
        Fixed(waybill, key, "0");
    Fixed(waybill, "asap_print", "N");
}
