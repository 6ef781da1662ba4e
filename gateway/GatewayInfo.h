#pragma once
// What the gateway tells the user: its versions and mode, the accounts and
// their tracking-number stock.
#include "platform/MessageBox.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TIniConfig;
class TKestrinApi;
class TLogger;

// Asks the client it is handed and shows the answers in the window's boxes;
// a question without an answer shows the no-connection box. Holds references
// to the "current" settings and the logger, which outlive it.
class TGatewayInfo {
public:
    using TStrings = std::vector<std::string>;
    using TTextSink = std::function<void(const std::string &text)>;

    // The stock of the three tracking-number kinds and the state of their dispatch.
    struct TStock {
        std::int32_t normal = 0, collect = 0, declared = 0;
        std::string normalState, collectState, declaredState;
    };

    static const char *const kNoConnection;

    TGatewayInfo(const TIniConfig &current, TLogger &logger, std::uint32_t processId,
                 platform::BoxShower box);
    TGatewayInfo(const TGatewayInfo &) = delete;
    TGatewayInfo &operator=(const TGatewayInfo &) = delete;

    // The authorised accounts as "name=code" lines and their collect flags;
    // false, with both as they were, when the gateway is down or refuses.
    bool LoadAccounts(TKestrinApi &client, TStrings &accounts, TStrings *contractFlags);
    // All six figures are asked even after a failure; the client names the
    // account from then on.
    bool QueryStock(TKestrinApi &client, const std::string &account, TStock &stock);
    // The stock of the current account in a box, each figure logged.
    void ShowStock(TKestrinApi &client);
    // Versions, mode, connection and the current account's stock in one box;
    // false when a version could not be asked (the box still comes).
    bool ShowInfo(TKestrinApi &client);

    // Where the routing data's version on this computer and on the gateway
    // go as they are learnt.
    TTextSink OnLocalAddressVersion;
    TTextSink OnServerAddressVersion;

private:
    platform::MsgAnswer Box(const std::string &text, platform::MsgIcon icon,
                            const std::string &caption = {});
    void Log(const char *tag, const std::string &text);

    const TIniConfig &m_current;
    TLogger &m_logger;
    const std::uint32_t m_processId;
    const platform::BoxShower m_box;
};
