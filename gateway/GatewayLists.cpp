// The gateway's lists that the start-up stores in the settings files.
#include "gateway/GatewayLists.h"

#include "foundation/Logger.h"
#include "gateway/KestrinWire.h"
#include "gateway/Kestrin_api_a.h"

namespace {

bool HasOuterBlank(const std::string &text)
{
    return !text.empty() && (text.front() == ' ' || text.front() == '\t' || text.back() == ' ' ||
                             text.back() == '\t');
}

} // namespace

TGatewayLists::TGatewayLists(TKestrinApi &client, TLogger &logger, std::uint32_t processId)
    : m_client(client), m_logger(logger), m_processId(processId)
{
}

// A key must not add a line, end early at "=", start a section or a comment,
// or lose blanks at its ends.
bool TGatewayLists::IsWritableKey(const std::string &item)
{
    return !item.empty() && item.find_first_of("\r\n=") == std::string::npos &&
           !item.starts_with('[') && !item.starts_with(';') && !HasOuterBlank(item);
}

bool TGatewayLists::IsWritableValue(const std::string &value)
{
    return value.find_first_of("\r\n") == std::string::npos && !HasOuterBlank(value);
}

bool TGatewayLists::Query(TQuery query, TStrings &list, const char *what, bool itemsBecomeKeys)
{
    list.clear();
    // Only an accepted answer replaces what is stored: a gateway that is
    // down or refuses must not wipe the tables.
    if (!(m_client.*query)(list) || m_client.result != 1) {
        list.clear();
        return false;
    }
    // One bad item costs only itself: the rest of the answer is kept.
    if (itemsBecomeKeys)
        std::erase_if(list, [&](const std::string &item) {
            if (IsWritableKey(item))
                return false;
            LogUnwritable(what, item);
            return true;
        });
    return true;
}

bool TGatewayLists::QueryAccounts(TStrings &accounts, TStrings *contractFlags)
{
    // A refusal leaves the client with the entries of an earlier answer, which
    // must not pass for the gateway's list.
    if (!m_client.QueryCustomers() || m_client.result != 1)
        return false;
    accounts.clear();
    if (contractFlags)
        contractFlags->clear();
    for (int index = 0; index < m_client.GetCustomerCount(); ++index) {
        std::string code, name;
        bool authorised = false, halvex = false;
        m_client.GetCustomer(index, code, name, authorised, halvex);
        if (!authorised)
            continue;
        accounts.push_back((name.empty() ? code : name) + "=" + code);
        if (contractFlags)
            contractFlags->push_back(code + "=" + (halvex ? "1" : "0"));
    }
    return true;
}

void TGatewayLists::LogUnwritable(const char *what, const std::string &item)
{
    m_logger.Write("ERROR", m_processId, "4580",
                   std::string("kestrin 傳回的") + what + "含有不能寫入設定檔的文字: " +
                       kestrin::OneLine(item));
}
