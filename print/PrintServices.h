#pragma once
// The slots the print preparation calls back for look-ups and waybill helpers.
#include "gateway/GatewayLookups.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TWaybill;

// The look-ups and helpers that the main window lends the print preparation,
// in the order the preparation declares them. A step skips an empty slot.
struct TPrintServices {
    using TStrings = std::vector<std::string>;

    // 1: account ("0" = current), count, kind, numbers out, message out.
    std::function<bool(const std::string &, int, const std::string &, TStrings &, std::string &)>
        ApplyWaybillIdRange;
    // 2: routing-data version out.
    std::function<bool(std::string &)> GetAddressDbVersion;
    // 3: address, temperature, routing code out, message out.
    std::function<bool(const std::string &, const std::string &, std::string &, std::string &)>
        ResolveTovrel5V2;
    // 4: address, temperature, account; routing code, department id and name,
    // closed flag and message out.
    std::function<bool(const std::string &, const std::string &, const std::string &,
                       std::string &, std::string &, std::string &, std::string &,
                       std::string &)>
        ResolveTovrel5V3;
    // 5: addresses, routing codes out, message out.
    std::function<bool(const TStrings &, TStrings &, std::string &)> ResolveTovrel5Batch;
    // 6: accounts, card permissions out, message out.
    std::function<bool(const TStrings &, TStrings &, std::string &)> QueryVisaBatch;
    // 7: addresses, temperatures, routing codes out, accounts, card and mobile
    // permissions out, department ids, names and closed flags out, message out.
    std::function<bool(const TStrings &, const TStrings &, TStrings &, const TStrings &,
                       TStrings &, TStrings &, TStrings &, TStrings &, TStrings &,
                       std::string &)>
        ResolveOrderBatch;
    // 8: routing code, base out, message out.
    std::function<bool(const std::string &, std::string &, std::string &)> QueryBaseOne;
    // 9: routing codes, bases out, message out.
    std::function<bool(TStrings &, TStrings &, std::string &)> QueryBaseBatch;
    // 10-12: dates, number defaults and print texts of one waybill.
    std::function<bool(TWaybill &)> FormatWaybillDates;
    std::function<bool(TWaybill &)> ApplyWaybillNumberDefaults;
    std::function<bool(TWaybill &)> ApplyWaybillPrintVars;
    // 13: service type, routing codes (changed in place), time slots out, message out.
    std::function<bool(std::int32_t, TStrings &, TStrings &, std::string &)>
        CheckDeliveryTimezones;
    // 14: cuts the first gateway client's connection.
    std::function<bool()> DisconnectGateway;
    // 15: one line of the print log.
    std::function<void(const std::string &)> WritePrintLog;
};

// Fills the slots the gateway look-ups answer: 1-9 and 13-15.
void BindGatewayLookups(TPrintServices &services, TGatewayLookups &lookups);
