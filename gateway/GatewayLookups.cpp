// Tracking-number ranges and the print preparation's gateway look-ups.
#include "gateway/GatewayLookups.h"

#include "foundation/Iniconfig.h"
#include "foundation/Logger.h"
#include "foundation/NameValueLine.h"
#include "platform/TextCompare.h"
#include "foundation/utils.h"
#include "gateway/KestrinWire.h"
#include "gateway/Kestrin_api_a.h"
#include "gateway/TrackingNumber.h"

#include <algorithm>
#include <utility>

namespace {

const char *const kDone = "順利完成";

std::string Failure(const char *what) { return LookUpFailureText(what); }

// Print preparation takes only an accepted answer: a refused one carries no
// routing or permission, and its waybills would print without them.
bool Accepted(const TKestrinApi &api) { return api.result == 1; }

// The size is widened to a signed 64-bit number for FormatNumber.
std::string Count(std::size_t lines) { return FormatNumber(static_cast<std::int64_t>(lines)); }

// The list as comma text: an item with a blank, comma or double quote is
// double-quoted with inner quotes doubled.
std::string CommaText(const std::vector<std::string> &items)
{
    std::string text;
    for (const std::string &item : items) {
        if (!text.empty())
            text += ',';
        // An item without a blank, comma or quote goes in bare: {"a b", "c"} gives "a b" in double
        // quotes, then ",c".
        if (item.find_first_of(" ,\"") == std::string::npos) {
            text += item;
            continue;
        }
        text += '"';
        // Each double quote is doubled: x"y becomes "x""y".
        for (char c : item)
            text += (c == '"') ? std::string("\"\"") : std::string(1, c);
        text += '"';
    }
    return text;
}

std::string SingleQuoted(const std::string &text)
{
    std::string quoted = "'";
    // Each single quote is doubled: it's becomes 'it''s'.
    for (char c : text)
        quoted += (c == '\'') ? std::string("''") : std::string(1, c);
    return quoted + "'";
}

bool IsCollectKind(const std::string &kind)
{
    return SameTextBytes(kind, "B") || SameTextBytes(kind, "I");
}

// A contract account is ten digits; nothing else goes to the gateway as one.
bool LooksLikeAccount(const std::string &account)
{
    // Exactly ten ASCII digits: "0123456789" passes, while "12345" or a value with a blank fails.
    return account.size() == 10 &&
           std::all_of(account.begin(), account.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

std::map<std::string, std::string> WaybillKindNames()
{
    // The map is built afresh on each call; a kind not listed gets the unknown-kind text from
    // WaybillTypeName.
    return {{"A", "一般單"}, {"B", "代收單"}, {"C", "跨境物流(一般單)"}, {"E", "國宅單"},
            {"G", "報值單"}, {"H", "快速一般單"}, {"I", "快速代收單"}, {"N", "到付單"}};
}

// The log lines of a batch look-up: its start with the count asked for, its end
// with the count answered; a failure names the command.
struct TGatewayLookups::TBatchLines {
    const char *startTag;
    const char *started;
    const char *endTag;
    const char *finished;
    const char *command;
};

template <class Call>
bool TGatewayLookups::LoggedBatch(const TBatchLines &lines, std::size_t asked, Call call,
                                  const TStrings &answers, std::string &message)
{
    // The start line is written before the call with the count asked for; a failed call sets the
    // message and writes no end line.
    Log("INFO", lines.startTag, std::string(lines.started) + " " + Count(asked) + " 筆");
    if (!call()) {
        message = Failure(lines.command);
        return false;
    }
    // The end line counts the answers, which need not equal the count asked for. The message is
    // not touched on success, so callers set it themselves.
    Log("INFO", lines.endTag, std::string(lines.finished) + " " + Count(answers.size()) + " 筆");
    return true;
}

TGatewayLookups::TGatewayLookups(TKestrinApi &client, const TIniConfig &current,
                                 const TStrings &contractFlags, const TKindNames &kindNames,
                                 TLogger &logger, std::uint32_t processId)
    : m_client(client), m_current(current), m_contractFlags(contractFlags),
      m_kindNames(kindNames), m_logger(logger), m_processId(processId)
{
}

std::string TGatewayLookups::WaybillTypeName(const std::string &kind) const
{
    const auto found = m_kindNames.find(kind);
    return found == m_kindNames.end() ? std::string("[不明單種!]") : found->second;
}

bool TGatewayLookups::ApplyWaybillIdRange(const std::string &accountCode, int count,
                                    const std::string &kind, std::vector<std::string> &numbers,
                                    std::string &message)
{
    // Cleared first, so every early return leaves no numbers.
    numbers.clear();
    // "0" stands for the current default account from the settings.
    const std::string account =
        accountCode == "0" ? m_current.ReadString("account_id") : accountCode;
    // For collect kinds the contract check comes before the format check, so an account missing
    // from the flags gets the no-information message without a log line.
    if (IsCollectKind(kind) && !CheckCollectContract(account, message))
        return false;
    if (!LooksLikeAccount(account)) {
        message = Format("系統沒有契客代號 %s 的資訊", account.c_str());
        Log("ERROR", "570", message);
        return false;
    }
    // QueryDispatchInfo takes no account, so the account must be set on the client before the
    // declared-value check.
    m_client.customer_id = account;
    if (SameTextBytes(kind, "G") && !CheckDeclaredValueDispatch(account, message))
        return false;
    if (!m_client.QueryWaybillIdRange(kind, count, numbers)) {
        message = Failure("query_waybill_id_range");
        return false;
    }
    const std::string kindName = WaybillTypeName(kind);
    // A range of another size, or with a number that fails its check digit,
    // is refused whole: none of its numbers may be stored or printed.
    const auto bad = std::find_if(numbers.begin(), numbers.end(),
                                  [](const std::string &n) { return !IsValidTrackingNumber(n); });
    // Asking for 5 and getting 4 refuses the whole range; only the first number that fails its
    // check is logged.
    if (static_cast<int>(numbers.size()) != count || bad != numbers.end()) {
        if (bad != numbers.end())
            Log("ERROR", "622", "無效的託運單號碼:" + *bad);
        numbers.clear();
        message = Format("契客代號 %s 申請%s單號發生錯誤", account.c_str(), kindName.c_str());
        Log("ERROR", "622", message);
        return false;
    }
    message = Format("契客代號 %s 成功申請 %s 個%s單號", account.c_str(),
                     FormatNumber(count).c_str(), kindName.c_str());
    Log("INFO", "616", message);
    return true;
}

bool TGatewayLookups::CheckCollectContract(const std::string &account, std::string &message)
{
    const auto line = std::find_if(m_contractFlags.begin(), m_contractFlags.end(),
                                   [&](const std::string &entry) {
                                       // The "=" after the account keeps one account from matching
                                       // a longer one: "1234567890" matches "1234567890=1" but not
                                       // "12345678901=1". The first matching line is used.
                                       return entry.rfind(account + "=", 0) == 0;
                                   });
    if (account.empty() || line == m_contractFlags.end()) {
        message = Format("系統沒有契客代號 %s 的資訊", account.c_str());
        return false;
    }
    // Only a value of exactly "1" marks a collect contract; "0" or anything else is refused and
    // logged.
    if (line->substr(account.size() + 1) != "1") {
        message = Format("%s 不是Halvex簽約契客，無法申請代收單號!", account.c_str());
        Log("INFO", "576", message);
        return false;
    }
    return true;
}

bool TGatewayLookups::CheckDeclaredValueDispatch(const std::string &account, std::string &message)
{
    std::string state;
    // The state is asked for the account the caller has already set on the client.
    if (!m_client.QueryDispatchInfo("G", state)) {
        message = Failure("QueryDispatchInfo");
        Log("INFO", "602", message);
        return false;
    }
    // Only this one state refuses; any other state, an empty one included, lets the range be
    // asked.
    if (state == "不可配號") {
        message = Format("%s 沒有簽約報值服務，無法申請報值單號!", account.c_str());
        Log("INFO", "596", message);
        return false;
    }
    return true;
}

bool TGatewayLookups::GetAddressDbVersion(std::string &version)
{
    // No gateway call is made: the client's stored value is handed back, and the result is always
    // true.
    version = m_client.address_db_version;
    return true;
}

bool TGatewayLookups::ResolveTovrel5V2(const std::string &address, const std::string &temperature,
                                 std::string &code, std::string &message)
{
    // The address is sent trimmed, and its code is then taken from the answer line for that same
    // trimmed text.
    const std::string trimmed = kestrin::Trim(address);
    std::vector<std::string> codes;
    if (!m_client.QueryTovrel5UndispatchTempcodeV2({trimmed}, {temperature}, codes)) {
        message = Failure("query_tovrel5");
        return false;
    }
    code = kestrin::TrimmedValueOfLine(codes, trimmed);
    message = kDone;
    return true;
}

bool TGatewayLookups::ResolveTovrel5V3(const std::string &address, const std::string &temperature,
                                 const std::string &account, std::string &code,
                                 std::string &deptId, std::string &deptName,
                                 std::string &closed, std::string &message)
{
    // The outputs are written only when the look-up succeeds; otherwise they keep what they held.
    TAddressRoute route;
    if (!LookUpAddressRoute(m_client, address, temperature, account, route)) {
        message = Failure("query_tovrel5");
        return false;
    }
    code = route.code;
    deptId = route.deptId;
    deptName = route.deptName;
    closed = route.closed;
    message = kDone;
    return true;
}

bool TGatewayLookups::ResolveTovrel5Batch(const std::vector<std::string> &addresses,
                                    std::vector<std::string> &codes, std::string &message)
{
    if (!LoggedBatch({"662", "開始解析五碼郵號", "666", "完成解析五碼郵號", "query_tovrel5"},
                     addresses.size(), [&] { return m_client.QueryTovrel5(addresses, codes); },
                     codes, message))
        return false;
    message = kDone;
    return true;
}

bool TGatewayLookups::QueryVisaBatch(const std::vector<std::string> &accounts,
                               std::vector<std::string> &permissions, std::string &message)
{
    if (!LoggedBatch({"738", "開始查詢是否可刷卡", "742", "完成查詢是否可刷卡", "QueryIsVisa"},
                     accounts.size(),
                     [&] { return m_client.QueryCustomersServer(accounts, permissions); },
                     permissions, message))
        return false;
    message = kDone;
    return true;
}

bool TGatewayLookups::ResolveOrderBatch(const std::vector<std::string> &addresses,
                                  const std::vector<std::string> &temperatures,
                                  std::vector<std::string> &codes,
                                  const std::vector<std::string> &accounts,
                                  std::vector<std::string> &visa, std::vector<std::string> &pay,
                                  std::vector<std::string> &deptIds,
                                  std::vector<std::string> &deptNames,
                                  std::vector<std::string> &closedFlags, std::string &message)
{
    // A call counts only when its answer is accepted; a refused answer fails like a dead gateway.
    const auto routed = [&] {
        return m_client.QueryTovrel5Utf8UndispatchTempcodeV3(addresses, temperatures, accounts,
                                                             codes, deptIds, deptNames,
                                                             closedFlags) &&
               Accepted(m_client);
    };
    if (!LoggedBatch({"761", "開始解析五碼郵號", "766", "完成解析五碼郵號", "query_tovrel5"},
                     addresses.size(), routed, codes, message))
        return false;
    // This is set before the permission look-ups because LoggedBatch writes the message only on
    // failure, so it stays as is when both succeed.
    message = kDone;
    // Both permission look-ups run; the message names the last that failed.
    const bool visaKnown = LoggedBatch(
        {"780", "開始查詢是否可刷卡", "787", "完成查詢是否可刷卡", "QueryIsVisa"}, accounts.size(),
        [&] { return m_client.QueryCustomersServer(accounts, visa) && Accepted(m_client); }, visa,
        message);
    const bool payKnown = LoggedBatch(
        {"796", "開始查詢是否OmbrioPay", "800", "完成查詢是否OmbrioPay", "QueryIsPay"},
        accounts.size(),
        [&] { return m_client.QueryCustomersIsPayServer(accounts, pay) && Accepted(m_client); },
        pay, message);
    // When this is false, the route outputs are still filled; only a permission list may be
    // missing.
    return visaKnown && payKnown;
}

bool TGatewayLookups::QueryBaseOne(const std::string &code, std::string &base, std::string &message)
{
    const std::string trimmed = kestrin::Trim(code);
    std::vector<std::string> codes{trimmed}, bases;
    if (!m_client.QueryBase(codes, bases)) {
        message = Failure("query_base");
        return false;
    }
    // The base is taken from the answer line for the trimmed code.
    base = kestrin::TrimmedValueOfLine(bases, trimmed);
    message = kDone;
    return true;
}

bool TGatewayLookups::QueryBaseBatch(std::vector<std::string> &codes, std::vector<std::string> &bases,
                               std::string &message)
{
    // Only an accepted answer counts.
    if (!LoggedBatch({"816", "開始查詢轉運站名稱", "820", "完成查詢轉運單名稱", "query_base"},
                     codes.size(),
                     [&] { return m_client.QueryBase(codes, bases) && Accepted(m_client); }, bases,
                     message))
        return false;
    message = kDone;
    return true;
}

bool TGatewayLookups::CheckDeliveryTimezones(std::int32_t serviceType, std::vector<std::string> &codes,
                                       std::vector<std::string> &timezones, std::string &message)
{
    // The time-slot command trims the whole list, which would drop a lone
    // code of five blanks; it travels as "00000" and comes back under its own name.
    const std::string blanks(5, ' ');
    // Only the first code is checked.
    if (!codes.empty() && codes.front() == blanks)
        codes.front() = "00000";
    bool result = false;
    if (!m_client.TestDeliveryTimezone(serviceType, codes, timezones)) {
        message = Failure("query_base");
    } else if (!timezones.empty()) {
        // The first answer line gives the code's name and its granted slot; a slot other than the
        // one asked for is only logged. With a service type of 2 and the answer "12345=1", a line
        // is logged and the result is still true.
        const auto [name, granted] = SplitLine(timezones.front());
        if (WholeNumberAs<std::int32_t>(granted) != serviceType)
            Log("INFO", "870", Format("五碼郵號 %s 不支援配達時段=%d", name.c_str(), serviceType));
        message = kDone;
        result = true;
    } else {
        // With an empty answer, both lists go into the message as quoted comma text, e.g. codes
        // {"00000"} appear as '00000' and the time slots as ''.
        message = "配達時段檢查錯誤:五碼郵號(" + SingleQuoted(CommaText(codes)) + ") 配達時段(" +
                  SingleQuoted(CommaText(timezones)) + ")";
    }
    // The renaming runs on every path, failure included, so "00000=2" goes back to the caller as
    // five blanks followed by "=2".
    if (!timezones.empty()) {
        const auto [name, granted] = SplitLine(timezones.front());
        if (SameTextBytes(name, "00000"))
            timezones.front() = blanks + "=" + granted;
    }
    return result;
}

bool TGatewayLookups::DisconnectGateway()
{
    // Disconnecting always reports success.
    m_client.Disconnect();
    return true;
}

// Every print-log line goes at INFO under one tag.
void TGatewayLookups::WritePrintLog(const std::string &text) { Log("INFO", "545", text); }

void TGatewayLookups::Log(const char *level, const char *tag, const std::string &text)
{
    m_logger.Write(level, m_processId, tag, text);
}
