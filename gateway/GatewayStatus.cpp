// The gateway's modes and the current account's permissions, asked and logged.
#include "gateway/GatewayStatus.h"

#include "foundation/Iniconfig.h"
#include "foundation/Logger.h"
#include "foundation/utils.h"
#include "gateway/Kestrin_api_a.h"

// Only stores the references and the id; no query is made until one of the methods below is
// called.
TGatewayStatus::TGatewayStatus(TKestrinApi &client, const TIniConfig &current, TLogger &logger,
                               std::uint32_t processId)
    : m_client(client), m_current(current), m_logger(logger), m_processId(processId)
{
}

// Writes one INFO line, for example "kestrin->QueryIsPay : " followed by BoolToTrueFalse's text,
// and passes the value back unchanged so each query stays one return statement.
bool TGatewayStatus::Logged(bool value, const char *tag, const char *what)
{
    m_logger.Write("INFO", m_processId, tag,
                   std::string("kestrin->") + what + " : " + BoolToTrueFalse(value));
    return value;
}

bool TGatewayStatus::OfflineMode()
{
    return Logged(m_client.QueryIsOfflineMode(), "3244", "QueryIsOfflineMode");
}

bool TGatewayStatus::VeskEnabled()
{
    return Logged(m_client.QueryIsVeskEnabled(), "3233", "QueryIsVeskEnabled");
}

bool TGatewayStatus::VisaEnabled()
{
    // account_id is read afresh on each call, so a change in the current settings shows on the
    // next query.
    const std::string account = m_current.ReadString("account_id");
    m_client.customer_id = account;
    // The customer_id write comes first, so the query runs with the account already set on the
    // client.
    return Logged(m_client.QueryIsVisa(account), "3256", "QueryIsVisa");
}

bool TGatewayStatus::PayEnabled()
{
    const std::string account = m_current.ReadString("account_id");
    m_client.customer_id = account;
    return Logged(m_client.QueryIsPay(account), "3267", "QueryIsPay");
}
