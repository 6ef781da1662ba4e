// Defaults that complete a waybill record before it is stored or printed.
#include "gui/shell/MainFormCore.h"
#include "app/MainUnit.h"

#include "entry/WaybillDefaults.h"
#include "platform/Clock.h"

// Bundles the current and timezone configuration sections, the session's off dates and CutOverDate
// with the present time, so the shared filler completes the record against today's calendar.
void TMainFormCore::FillWaybillDefaults(TWaybill &waybill)
{
    ::FillWaybillDefaults(waybill, {*Session().Configuration().CurrentSection, *Session().Configuration().AsapTimezoneSection, Session().OffDates(), CutOverDate},
                          platform::Now());
}

void TMainFormCore::FillWaybillNumberDefaults(TWaybill &waybill)
{
    ::FillWaybillNumberDefaults(waybill);
}

bool TMainFormCore::IsAsapDeliveryArea(const std::string &receiverTovrel5,
                                   const std::string &senderTovrel5)
{
    // Only forwards, keeping the receiver-then-sender order of the two area codes.
    return ::IsAsapDeliveryArea(receiverTovrel5, senderTovrel5);
}
