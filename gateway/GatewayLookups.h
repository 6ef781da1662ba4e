#pragma once
// The gateway look-ups the print preparation asks for, on one client.
#include "gateway/AddressLookUps.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class TIniConfig;
class TKestrinApi;
class TLogger;

// The names of the tracking-number kinds by their one-letter code.
std::map<std::string, std::string> WaybillKindNames();

// Tracking-number ranges and the routing, base, permission and time-slot
// look-ups, with their log lines. Holds references only: the client, the
// "current" settings (the account "0" stands for), the contract flags
// ("account=1" for a collect contract), the kind names and the logger
// outlive it.
class TGatewayLookups {
public:
    using TStrings = std::vector<std::string>;
    using TKindNames = std::map<std::string, std::string>;

    TGatewayLookups(TKestrinApi &client, const TIniConfig &current, const TStrings &contractFlags,
                    const TKindNames &kindNames, TLogger &logger, std::uint32_t processId);
    TGatewayLookups(const TGatewayLookups &) = delete;
    TGatewayLookups &operator=(const TGatewayLookups &) = delete;

    bool ApplyWaybillIdRange(const std::string &accountCode, int count, const std::string &kind,
                             TStrings &numbers, std::string &message);
    std::string WaybillTypeName(const std::string &kind) const;
    bool GetAddressDbVersion(std::string &version);
    bool ResolveTovrel5V2(const std::string &address, const std::string &temperature,
                          std::string &code, std::string &message);
    bool ResolveTovrel5V3(const std::string &address, const std::string &temperature,
                          const std::string &account, std::string &code, std::string &deptId,
                          std::string &deptName, std::string &closed, std::string &message);
    bool ResolveTovrel5Batch(const TStrings &addresses, TStrings &codes, std::string &message);
    bool QueryVisaBatch(const TStrings &accounts, TStrings &permissions, std::string &message);
    bool ResolveOrderBatch(const TStrings &addresses, const TStrings &temperatures,
                           TStrings &codes, const TStrings &accounts, TStrings &visa,
                           TStrings &pay, TStrings &deptIds, TStrings &deptNames,
                           TStrings &closedFlags, std::string &message);
    bool QueryBaseOne(const std::string &code, std::string &base, std::string &message);
    bool QueryBaseBatch(TStrings &codes, TStrings &bases, std::string &message);
    bool CheckDeliveryTimezones(std::int32_t serviceType, TStrings &codes, TStrings &timezones,
                                std::string &message);
    bool DisconnectGateway();
    void WritePrintLog(const std::string &text);

private:
    struct TBatchLines;

    template <class Call>
    bool LoggedBatch(const TBatchLines &lines, std::size_t asked, Call call,
                     const TStrings &answers, std::string &message);
    bool CheckCollectContract(const std::string &account, std::string &message);
    bool CheckDeclaredValueDispatch(const std::string &account, std::string &message);
    void Log(const char *level, const char *tag, const std::string &text);

    TKestrinApi &m_client;
    const TIniConfig &m_current;
    const TStrings &m_contractFlags;
    const TKindNames &m_kindNames;
    TLogger &m_logger;
    const std::uint32_t m_processId;
};
