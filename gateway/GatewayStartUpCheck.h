// The start-up's check of the gateway: connection, contract accounts and the failed uploads.
#pragma once
#include "platform/MessageBox.h"

#include <QDate>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TIniConfig;
class TKestrinApi;
class TLogger;
class TWaybillDb;

// Asks the gateway for its information and the authorised accounts; a stored
// account list that differs loses its current account. Whenever the gateway
// answered, the waybills of the last seven days that wait for an upload are
// counted and the user is reminded of them. Holds references to what it is
// given, which outlive it.
class TGatewayStartUpCheck {
public:
    // The gateway information and the account list as the gateway page shows
    // and loads them: false when the gateway is down or refuses.
    struct TSteps {
        std::function<bool()> ShowGatewayInfo;
        std::function<bool(std::vector<std::string> &accounts)> LoadAccounts;
    };

    TGatewayStartUpCheck(TKestrinApi &client, TIniConfig &accountSection,
                         TIniConfig &currentSection, TWaybillDb &db, TLogger &logger,
                         std::uint32_t processId, platform::BoxShower box, TSteps steps);
    TGatewayStartUpCheck(const TGatewayStartUpCheck &) = delete;
    TGatewayStartUpCheck &operator=(const TGatewayStartUpCheck &) = delete;

    void Run(const QDate &today);
    void WarnOfFailedUploads(const QDate &today);

private:
    void Log(const char *level, const char *tag, const std::string &text);
    void Box(const std::string &text, platform::MsgIcon icon, const std::string &caption = {});

    TKestrinApi &m_client;
    TIniConfig &m_accountSection;
    TIniConfig &m_currentSection;
    TWaybillDb &m_db;
    TLogger &m_logger;
    const std::uint32_t m_processId;
    const platform::BoxShower m_box;
    const TSteps m_steps;
};
