// The print preparation's slots bound to the gateway look-ups.
#include "print/PrintServices.h"

#include <functional>

// Points slots 1-9 and 13-15 at the look-ups through bind_front on a raw pointer, so the lookups
// object must outlive every services copy that may still call them; slots 10-12 are left as they
// were.
void BindGatewayLookups(TPrintServices &services, TGatewayLookups &lookups)
{
    TGatewayLookups *const l = &lookups;
    // Each slot forwards its arguments to the member of the same name, and results come back
    // through the reference parameters the step passes in.
    services.ApplyWaybillIdRange = std::bind_front(&TGatewayLookups::ApplyWaybillIdRange, l);
    services.GetAddressDbVersion = std::bind_front(&TGatewayLookups::GetAddressDbVersion, l);
    services.ResolveTovrel5V2 = std::bind_front(&TGatewayLookups::ResolveTovrel5V2, l);
    services.ResolveTovrel5V3 = std::bind_front(&TGatewayLookups::ResolveTovrel5V3, l);
    services.ResolveTovrel5Batch = std::bind_front(&TGatewayLookups::ResolveTovrel5Batch, l);
    services.QueryVisaBatch = std::bind_front(&TGatewayLookups::QueryVisaBatch, l);
    services.ResolveOrderBatch = std::bind_front(&TGatewayLookups::ResolveOrderBatch, l);
    services.QueryBaseOne = std::bind_front(&TGatewayLookups::QueryBaseOne, l);
    services.QueryBaseBatch = std::bind_front(&TGatewayLookups::QueryBaseBatch, l);
    services.CheckDeliveryTimezones = std::bind_front(&TGatewayLookups::CheckDeliveryTimezones, l);
    services.DisconnectGateway = std::bind_front(&TGatewayLookups::DisconnectGateway, l);
    services.WritePrintLog = std::bind_front(&TGatewayLookups::WritePrintLog, l);
}
