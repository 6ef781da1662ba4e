// Defaults that complete a waybill record before it is stored or printed.
#include "entry/WaybillDefaults.h"

#include "foundation/Datetimeex.h"
#include "foundation/Iniconfig.h"
#include "platform/TextCompare.h"
#include "store/Waybill.h"

#include <algorithm>
#include <charconv>

namespace {

// What order conversion writes for a column set to "指定空白".
constexpr std::string_view kBlankMarker = "''";

bool IsBlankMarker(const TWaybill &waybill, std::string_view key)
{
    // A field holding exactly the marker is left alone by the date defaults below.
    return SameTextBytes(waybill.Get(key), kBlankMarker);
}

// A whole decimal number as the platform reads one: blanks before it, a sign,
// digits and nothing after; anything else counts as 0.
std::int32_t WholeNumberOrZero(std::string_view text)
{
    // Spaces and tabs are skipped, and one leading "+" is dropped because from_chars rejects it;
    // "-" is still parsed.
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Trailing text, an empty string and overflow all give 0: " +12" gives 12, while "12a" and ""
    // give 0.
    if (error != std::errc() || end != text.data() + text.size())
        return 0;
    return value;
}

void SetWhenEmpty(TWaybill &waybill, std::string_view key, std::string_view value)
{
    if (waybill.IsEmpty(key))
        waybill.Set(key, value);
}

void FillQuantity(TWaybill &waybill)
{
    // "0", "abc" and an empty field all become "1"; a negative such as "-2" is kept.
    if (waybill.IsEmpty("quantity") || WholeNumberOrZero(waybill.Get("quantity")) == 0)
        waybill.Set("quantity", "1");
}

bool IsOffDate(const QDate &date, const std::vector<std::string> &offDates)
{
    // Dates are compared as yyyyMMdd text against the offDates entries.
    const std::string key = date.toString("yyyyMMdd").toStdString();
    return std::find(offDates.begin(), offDates.end(), key) != offDates.end();
}

} // namespace

void FillWaybillDefaults(TWaybill &waybill, const TWaybillDefaultSources &sources,
                         const QDateTime &now)
{
    const TIniConfig &current = sources.current;
    auto fromCurrent = [&](std::string_view key) {
        // Setting values only fill keys the waybill left empty.
        SetWhenEmpty(waybill, key, current.ReadString(key));
    };

    fromCurrent("waybill_type");
    fromCurrent("account_id");
    // sender_base is always overwritten with the setting, unlike the keys around it.
    waybill.Set("sender_base", current.ReadString("sender_base"));

    const QDate today = now.date();
    QDate baseDate = today;
    // With the blank marker the send date stays as it is and the delivery date is based on today.
    if (!IsBlankMarker(waybill, "send_date")) {
        if (waybill.IsEmpty("send_date")) {
            waybill.Set("send_date", IsoDateText(today));
        } else {
            const QDate given = ReadWaybillDate(waybill.Get("send_date"), '-');
            // An unreadable send date keeps today as the base.
            if (given.isValid())
                baseDate = given;
        }
    }
    if (!IsBlankMarker(waybill, "delivery_date") && waybill.IsEmpty("delivery_date")) {
        // Sundays are left to the print step; only days off are skipped here.
        QDate delivery = baseDate.addDays(1);
        // Each consecutive off day pushes delivery one more day: if the day after the base and the
        // day after that are both off, delivery falls on the third day.
        while (IsOffDate(delivery, sources.offDates))
            delivery = delivery.addDays(1);
        waybill.Set("delivery_date", IsoDateText(delivery));
    }

    for (const char *key :
         {"sender_name", "sender_tovrel5", "sender_address", "sender_phone", "sender_mobile"})
        fromCurrent(key);
    // The product name default comes from a different setting key, "product_name_no".
    SetWhenEmpty(waybill, "product_name", current.ReadString("product_name_no"));
    for (const char *key :
         {"comment", "temperature", "distance", "fragileness", "precision", "package_size"})
        fromCurrent(key);
    // Set before the test below, so an empty flag follows the normal branch.
    SetWhenEmpty(waybill, "asap_print", "N");

    if (SameTextBytes(waybill.Get("asap_print"), "Y")) {
        if (waybill.IsEmpty("delivery_timezone") ||
            sources.asapTimezones.IndexOfValue(waybill.Get("delivery_timezone")) < 0)
            waybill.Set("delivery_timezone", "9");
    } else if (waybill.IsEmpty("delivery_timezone")) {
        waybill.Set("delivery_timezone", current.ReadString("delivery_timezone"));
    } else {
        const std::string zone = waybill.Get("delivery_timezone");
        // Compared against the start of the cut-over day, so the whole cut-over day already counts
        // as after it.
        const bool afterCutOver = now >= sources.cutOver.startOfDay();
        // Before the cut-over "3" was still a valid code of its own.
        if (SameTextBytes(zone, "5") || (afterCutOver && SameTextBytes(zone, "3")))
            waybill.Set("delivery_timezone", current.ReadString("delivery_timezone"));
    }

    // Number fields get "0" only when empty; quantity is also corrected when it reads as zero.
    for (const char *key : {"product_price", "taxin", "taxout", "insurance"})
        SetWhenEmpty(waybill, key, "0");
    FillQuantity(waybill);
    SetWhenEmpty(waybill, "piece_count", "0");
    SetWhenEmpty(waybill, "piece_index", "0");
}

void FillWaybillNumberDefaults(TWaybill &waybill)
{
    FillQuantity(waybill);
    for (const char *key :
         {"piece_count", "piece_index", "product_price", "taxin", "taxout", "insurance"})
        SetWhenEmpty(waybill, key, "0");
}

bool IsAsapDeliveryArea(const std::string &, const std::string &) { return false; }
