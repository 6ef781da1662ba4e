/*
 * Picks the tracking-number kind of a waybill by testing its fields in a fixed order, and marks
 * insured waybills. The enum follows the order of kTrackingKinds, so its values are the counter
 * positions; G is never returned here.
 */
#include "print/TrackingKind.h"

#include "foundation/utils.h"
#include "platform/TextCompare.h"
#include "store/Waybill.h"

namespace {

enum Kind { A, B, C, G, H, I, N };

} // namespace

int TrackingKindIndex(const TWaybill &waybill)
{
    if (!waybill.Get("tracking_type").empty())
        return C;
    if (SameTextBytes(waybill.Get("is_delivepay"), "Y"))
        return N;
    const bool collect = WholeNumberAs<long long>(waybill.Get("product_price")) > 0;
    const bool fast = SameTextBytes(waybill.Get("asap_print"), "Y");
    if (collect)
        return fast ? I : B;
    return fast ? H : A;
}

void ApplyInsuranceFlag(TWaybill &waybill)
{
    if (WholeNumberAs<long long>(waybill.Get("insurance")) > 0 && SameTextBytes(waybill.Get("is_insurance"), "N"))
        waybill.Set("is_insurance", "Y");
}
