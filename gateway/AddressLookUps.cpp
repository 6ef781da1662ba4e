// The gateway look-up of one receiver address's route.
#include "gateway/AddressLookUps.h"

#include "gateway/KestrinWire.h"
#include "gateway/Kestrin_api_a.h"
#include "store/Waybill.h"

#include <vector>

bool LookUpAddressRoute(TKestrinApi &client, const std::string &address,
                        const std::string &temperature, const std::string &account,
                        TAddressRoute &route)
{
    const std::string trimmed = kestrin::Trim(address);
    std::vector<std::string> codes, ids, names, flags;
    // The call takes lists, so each argument goes as a one-element list; only a failed call
    // returns false.
    if (!client.QueryTovrel5Utf8UndispatchTempcodeV3({trimmed}, {temperature}, {account}, codes,
                                                     ids, names, flags))
        return false;
    using kestrin::TrimmedValueOfLine;
    // Each of the four answer lists is passed with the trimmed address to TrimmedValueOfLine,
    // filling code, deptId, deptName and closed in that order.
    route = {TrimmedValueOfLine(codes, trimmed), TrimmedValueOfLine(ids, trimmed),
             TrimmedValueOfLine(names, trimmed), TrimmedValueOfLine(flags, trimmed)};
    return true;
}

void ApplyAddressRoute(TWaybill &waybill, const TAddressRoute &route)
{
    // Each route field goes to one waybill key, under the key names shown.
    waybill.Set("receiver_tovrel5", route.code);
    waybill.Set("dept_id", route.deptId);
    waybill.Set("dept_name", route.deptName);
    waybill.Set("dept_closeed", route.closed);
}
