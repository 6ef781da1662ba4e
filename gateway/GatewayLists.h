#pragma once
// The gateway's lists that the start-up stores in the settings files.
#include <cstdint>
#include <string>
#include <vector>

class TKestrinApi;
class TLogger;

// Asks the gateway for one list and keeps only what may be written to an ini
// file; an item it drops is logged. Holds references to the client and the
// logger, which outlive it.
class TGatewayLists {
public:
    using TStrings = std::vector<std::string>;
    using TQuery = bool (TKestrinApi::*)(TStrings &);

    TGatewayLists(TKestrinApi &client, TLogger &logger, std::uint32_t processId);
    TGatewayLists(const TGatewayLists &) = delete;
    TGatewayLists &operator=(const TGatewayLists &) = delete;

    // False, with an empty list, when the gateway is down or refuses; what
    // names the list in the log.
    bool Query(TQuery query, TStrings &list, const char *what, bool itemsBecomeKeys);
    void LogUnwritable(const char *what, const std::string &item);
    // The authorised contract accounts as "name=code" lines (the code where
    // the name is empty) and, when asked, their collect flags as "code=1|0";
    // false, with the lists as they were, when the gateway is down or refuses.
    bool QueryAccounts(TStrings &accounts, TStrings *contractFlags);

    // Whether a gateway item written as an ini key or value reads back the same.
    static bool IsWritableKey(const std::string &item);
    static bool IsWritableValue(const std::string &value);

private:
    TKestrinApi &m_client;
    TLogger &m_logger;
    const std::uint32_t m_processId;
};
