#include "print/TrackingKind.h"

#include "platform/TextCompare.h"
#include "store/Waybill.h"

#include <charconv>

namespace {

// The whole text as a number; 0 for empty text, decimals or anything else.
long long WholeNumber(const std::string &text)
{
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return (error == std::errc() && end == text.data() + text.size()) ? value : 0;
}

enum Kind { A, B, C, G, H, I, N };

} // namespace

int TrackingKindIndex(const TWaybill &waybill)
{
    if (!waybill.Get("tracking_type").empty())
        return C;
    if (SameTextBytes(waybill.Get("is_delivepay"), "Y"))
        return N;
    const bool collect = WholeNumber(waybill.Get("product_price")) > 0;
    const bool fast = SameTextBytes(waybill.Get("asap_print"), "Y");
    if (collect)
        return fast ? I : B;
    return fast ? H : A;
}

void ApplyInsuranceFlag(TWaybill &waybill)
{
    if (WholeNumber(waybill.Get("insurance")) > 0 && SameTextBytes(waybill.Get("is_insurance"), "N"))
        waybill.Set("is_insurance", "Y");
}
