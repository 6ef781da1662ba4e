#pragma once
// The gateway's modes and the current account's permissions, asked and logged.
#include <cstdint>

class TIniConfig;
class TKestrinApi;
class TLogger;

// Each answer is logged as it comes. Holds references to the client, the
// "current" settings and the logger, which outlive it.
class TGatewayStatus {
public:
    TGatewayStatus(TKestrinApi &client, const TIniConfig &current, TLogger &logger,
                   std::uint32_t processId);
    TGatewayStatus(const TGatewayStatus &) = delete;
    TGatewayStatus &operator=(const TGatewayStatus &) = delete;

    bool OfflineMode();
    bool VeskEnabled();
    // For the current account, which the client names from then on.
    bool VisaEnabled();
    bool PayEnabled();

private:
    bool Logged(bool value, const char *tag, const char *what);

    TKestrinApi &m_client;
    const TIniConfig &m_current;
    TLogger &m_logger;
    const std::uint32_t m_processId;
};
