/*
 * Makes extra labels from a printed waybill: the copy drops its id, tracking number, print time
 * and print count, restarts its upload state, is numbered as a further piece after the original,
 * and has its dates moved so that none lies before today.
 */
#include "print/ExtraCopy.h"

#include "foundation/Datetimeex.h"
#include "store/UploadState.h"
#include "store/Waybill.h"

namespace {

void SetDate(TWaybill &waybill, const char *key, const std::string &value)
{
    waybill.Set(key, value);
    // Each date is stored twice, under its key and under key_cap, with the same text.
    waybill.Set(std::string(key) + "_cap", value);
}

} // namespace

void ApplyExtraCopyDates(TWaybill &copy, const QDate &today)
{
    const std::string send = copy.Get("send_date");
    if (send.empty()) {
        // With no send date both dates end up empty; the delivery date is only rewritten when
        // already empty, which still sets its _cap key.
        SetDate(copy, "send_date", "");
        if (copy.Get("delivery_date").empty())
            SetDate(copy, "delivery_date", "");
        return;
    }
    const QDate sendDate = ReadWaybillDate(send);
    // An unreadable send date becomes today and the delivery date is left as it is.
    if (!sendDate.isValid()) {
        SetDate(copy, "send_date", IsoDateText(today));
        return;
    }
    // A send date of today or later is kept, rewritten in ISO form, and the delivery date is
    // untouched.
    if (sendDate >= today) {
        SetDate(copy, "send_date", IsoDateText(sendDate));
        return;
    }
    SetDate(copy, "send_date", IsoDateText(today));
    const std::string delivery = copy.Get("delivery_date");
    if (delivery.empty()) {
        SetDate(copy, "delivery_date", "");
        return;
    }
    QDate deliveryDate = ReadWaybillDate(delivery);
    if (!deliveryDate.isValid())
        deliveryDate = today;
    // Example: send and delivery both yesterday give send today and delivery tomorrow; an
    // unreadable delivery date becomes today.
    if (deliveryDate < today)
        deliveryDate = today.addDays(1);
    SetDate(copy, "delivery_date", IsoDateText(deliveryDate));
}

TWaybill MakeExtraCopy(const TWaybill &checked, const TExtraCopyRequest &request, int index,
                       const std::string &pcName, const QDate &today)
{
    TWaybill copy(checked);
    copy.Set("print_count", "0");
    copy.Set("last_error", UploadDigit(UploadState::NotSent));
    // The original is piece 1: with count 2 the copies are pieces 2 and 3 of 3.
    copy.Set("piece_count", std::to_string(request.count + 1));
    copy.Set("piece_index", std::to_string(index + 2));
    copy.Set("product_name", checked.Get("product_name") + request.nameSuffix);
    for (const char *key : {"id", "tracking_number", "print_time"})
        copy.Set(key, "");
    ApplyExtraCopyDates(copy, today);
    // Without keepCollect a copy collects nothing.
    if (!request.keepCollect)
        copy.Set("product_price", "0");
    copy.Set("pc_name", pcName);
    return copy;
}
