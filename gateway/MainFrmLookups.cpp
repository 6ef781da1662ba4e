// The main window's tracking-number ranges and the gateway look-ups it lends
// the print preparation.
#include "app/MainFrm.h"
#include "app/MainUnit.h"

#include "foundation/Iniconfig.h"
#include "foundation/ScopedFlag.h"
#include "foundation/TextCompare.h"
#include "foundation/utils.h"
#include "gateway/KestrinWire.h"
#include "gateway/Kestrin_api_a.h"
#include "gateway/TrackingNumber.h"
#include "print/PrintServices.h"
#include "store/Waybill.h"

#include <algorithm>
#include <charconv>
#include <utility>
#include <cstdio>

namespace {

// The message every look-up leaves in its message argument when it succeeds.
const char *const kDone = "順利完成";

// The message a look-up leaves when the gateway call itself fails, built from the name of the
// gateway command.
std::string Failure(const char *what) { return LookUpFailureText(what); }

// Print preparation takes only an accepted answer: a refused one carries no
// routing or permission, and its waybills would print without them.
bool Accepted(const TKestrinApi &api) { return api.result == 1; }

// Measures the text with a first snprintf on a null buffer, sizes the string to exactly that
// length, then writes with one extra byte so the closing null falls on the string's own
// terminator. For example, "%s=%d" with "ab" and 7 measures 4 and gives "ab=7". A negative measure
// (an encoding error) gives an empty string.
std::string Format(const char *pattern, auto... values)
{
    const int size = std::snprintf(nullptr, 0, pattern, values...);
    std::string text(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    std::snprintf(text.data(), text.size() + 1, pattern, values...);
    return text;
}

// A line count in FormatNumber's form, for the start and finish log lines of the batch look-ups.
std::string Count(std::size_t lines) { return FormatNumber(static_cast<std::int64_t>(lines)); }

// The value of the first line named name.
std::string LookUp(const std::vector<std::string> &lines, const std::string &name)
{
    // The gateway answers with "name=value" lines. The value is trimmed, so a padded answer still
    // compares equal to the caller's codes.
    return kestrin::Trim(kestrin::ValueOfLine(lines, name));
}

// The list as comma text: an item with a blank, comma or double quote is
// double-quoted with inner quotes doubled.
std::string CommaText(const std::vector<std::string> &items)
{
    // For example, {"a b", "c"} gives "a b" in double quotes followed by ",c", and x"y becomes
    // x""y inside double quotes. An empty item goes in bare, so two empty items give ",".
    std::string text;
    for (const std::string &item : items) {
        if (!text.empty())
            text += ',';
        // An item with no blank, comma or double quote is copied unchanged.
        if (item.find_first_of(" ,\"") == std::string::npos) {
            text += item;
            continue;
        }
        text += '"';
        for (char c : item)
            text += (c == '"') ? std::string("\"\"") : std::string(1, c);
        text += '"';
    }
    return text;
}

// Wraps the text in single quotes and doubles any inner one, so it's becomes 'it''s'.
std::string SingleQuoted(const std::string &text)
{
    std::string quoted = "'";
    for (char c : text)
        quoted += (c == '\'') ? std::string("''") : std::string(1, c);
    return quoted + "'";
}

// The name and the value of a "name=value" line.
std::pair<std::string, std::string> SplitLine(const std::string &line)
{
    // Splits at the first '=' only: "a=b=c" gives "a" and "b=c". A line with no '=' is all name
    // with an empty value.
    const auto equals = line.find('=');
    if (equals == std::string::npos)
        return {line, std::string()};
    return {line.substr(0, equals), line.substr(equals + 1)};
}

// The whole text as a decimal integer; 0 when it is not one.
std::int32_t WholeNumber(const std::string &text)
{
    // from_chars skips no blanks and must consume every character. So "12" gives 12, while " 12",
    // "12a", "" and a value beyond int32 all give 0. "-3" gives -3.
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return (error == std::errc() && end == text.data() + text.size()) ? value : 0;
}

// The two kinds that need a collect contract before a range is requested.
bool IsCollectKind(const std::string &kind)
{
    return SameTextBytes(kind, "B") || SameTextBytes(kind, "I");
}

// A contract account is ten digits; nothing else goes to the gateway as one.
bool LooksLikeAccount(const std::string &account)
{
    // Exactly ten ASCII digits, so "0012345678" passes and "123456789" or "12345678a0" fails.
    return account.size() == 10 &&
           std::all_of(account.begin(), account.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

// ---- Tracking-number ranges ---------------------------------------------------------

std::string TMainForm::WaybillTypeName(const std::string &kind) const
{
    // An unknown kind gives a fixed placeholder rather than an empty name, so the messages built
    // from it still read.
    const auto found = WaybillTypeMap.find(kind);
    return found == WaybillTypeMap.end() ? std::string("[不明單種!]") : found->second;
}

// Requests count tracking numbers of the given kind and fills numbers only with a whole, checked
// range. The checks run in a fixed order: the collect contract for kinds B and I, then the
// ten-digit account shape, then customer_id is set, then the declared-value check for kind G, then
// the range query. Each refusal returns false with message set and, where shown, logged. An
// accountCode of "0" stands for the account_id of the current section.
bool TMainForm::ApplyWaybillIdRange(const std::string &accountCode, int count,
                                    const std::string &kind, std::vector<std::string> &numbers,
                                    std::string &message)
{
    numbers.clear();
    const std::string account =
        accountCode == "0" ? CurrentSection->ReadString("account_id") : accountCode;
    // The contract check comes before the shape check. A collect request for an account absent
    // from ContractFlags therefore fails with the contract check's message.
    if (IsCollectKind(kind) && !CheckCollectContract(account, message))
        return false;
    if (!LooksLikeAccount(account)) {
        message = Format("系統沒有契客代號 %s 的資訊", account.c_str());
        Log("ERROR", "570", message);
        return false;
    }
    // Set before both gateway calls that follow, the dispatch check and the range query.
    KestrinApi->customer_id = account;
    if (SameTextBytes(kind, "G") && !CheckDeclaredValueDispatch(account, message))
        return false;
    if (!KestrinApi->QueryWaybillIdRange(kind, count, numbers)) {
        message = Failure("query_waybill_id_range");
        return false;
    }
    const std::string kindName = WaybillTypeName(kind);
    // A range of another size, or with a number that fails its check digit,
    // is refused whole: none of its numbers may be stored or printed.
    const auto bad = std::find_if(numbers.begin(), numbers.end(),
                                  [](const std::string &n) { return !IsValidTrackingNumber(n); });
    // Refuses a short or long answer as well as a bad number. For example, count 5 with 4 numbers
    // returned clears all 4.
    if (static_cast<int>(numbers.size()) != count || bad != numbers.end()) {
        if (bad != numbers.end())
            Log("ERROR", "622", "無效的託運單號碼:" + *bad);
        numbers.clear();
        message = Format("契客代號 %s 申請%s單號發生錯誤", account.c_str(), kindName.c_str());
        Log("ERROR", "622", message);
        return false;
    }
    // Uses the requested count, which now equals numbers.size().
    message = Format("契客代號 %s 成功申請 %s 個%s單號", account.c_str(),
                     FormatNumber(count).c_str(), kindName.c_str());
    Log("INFO", "616", message);
    return true;
}

// Finds the first ContractFlags entry beginning with "account=" and accepts only when the rest of
// that entry is exactly "1". So "0012345678=1" passes, while "=0", "=1 " or a missing entry
// refuse.
bool TMainForm::CheckCollectContract(const std::string &account, std::string &message)
{
    const auto line = std::find_if(ContractFlags->begin(), ContractFlags->end(),
                                   [&](const std::string &entry) {
                                       return entry.rfind(account + "=", 0) == 0;
                                   });
    // The empty test is needed because an empty account would match any entry that begins with
    // "=".
    if (account.empty() || line == ContractFlags->end()) {
        message = Format("系統沒有契客代號 %s 的資訊", account.c_str());
        return false;
    }
    // The value starts right after the account and its '='.
    if (line->substr(account.size() + 1) != "1") {
        message = Format("%s 不是Halvex簽約契客，無法申請代收單號!", account.c_str());
        Log("INFO", "576", message);
        return false;
    }
    return true;
}

// Asks the gateway about dispatch for kind "G". Only that one exact state text refuses; any other
// state, an empty one included, lets the range request go on.
bool TMainForm::CheckDeclaredValueDispatch(const std::string &account, std::string &message)
{
    std::string state;
    if (!KestrinApi->QueryDispatchInfo("G", state)) {
        message = Failure("QueryDispatchInfo");
        Log("INFO", "602", message);
        return false;
    }
    if (state == "不可配號") {
        message = Format("%s 沒有簽約報值服務，無法申請報值單號!", account.c_str());
        Log("INFO", "596", message);
        return false;
    }
    return true;
}

void TMainForm::QueryWaybillRemainToolButtonClick(QObject *)
{
    // busy lives to the end of the handler, across the stock query, the logs and the box.
    const TScopedFlag busy(IsGatewayIdle, false);
    const std::string account = CurrentSection->ReadString("account_id");
    std::int32_t normal = 0, collect = 0, declared = 0;
    std::string normalState, collectState, declaredState;
    // When the stock query fails, the handler returns with no log and no box of its own.
    if (!QueryWaybillIdStock(account, normal, collect, declared, normalState, collectState,
                             declaredState))
        return;
    const char *a = account.c_str();
    Log("INFO", "6399", Format("契客代號:%s 一般託運單號存量:%s", a, FormatNumber(normal).c_str()));
    Log("INFO", "6402", Format("契客代號:%s 代收託運單號存量:%s", a, FormatNumber(collect).c_str()));
    Log("INFO", "6405", Format("契客代號:%s 報值託運單號存量:%s", a, FormatNumber(declared).c_str()));
    Log("INFO", "6408", Format("契客代號:%s 一般單取號狀態:%s", a, normalState.c_str()));
    Log("INFO", "6411", Format("契客代號:%s 代收單取號狀態:%s", a, collectState.c_str()));
    Log("INFO", "6414", Format("契客代號:%s 報值單取號狀態:%s", a, declaredState.c_str()));
    const std::string text = Format(
        "契客代號 : %s\n\n一般託運單號存量 : %s\n\n代收託運單號存量 : %s\n\n報值託運單號存量 : %s"
        "\n\n------------------------------\n\n一般單取號狀態: %s\n\n代收單取號狀態: %s"
        "\n\n報值單取號狀態: %s",
        a, FormatNumber(normal).c_str(), FormatNumber(collect).c_str(),
        FormatNumber(declared).c_str(), normalState.c_str(), collectState.c_str(),
        declaredState.c_str());
    // A warning icon in sandbox mode and an information icon otherwise, so sandbox figures stand
    // out.
    ShowBox(text,
            KestrinApi->sandbox_mode ? platform::MsgIcon::Warning : platform::MsgIcon::Information,
            "設定");
}

// ---- Print-preparation look-ups ------------------------------------------------------

bool TMainForm::GetAddressDbVersion(std::string &version)
{
    // Reads the client's stored field without a gateway call, and always reports success.
    version = KestrinApi->address_db_version;
    return true;
}

bool TMainForm::ResolveTovrel5V2(const std::string &address, const std::string &temperature,
                                 std::string &code, std::string &message)
{
    // The trimmed address is both what is sent and the name the answer is looked up by, so both
    // must be trimmed the same way.
    const std::string trimmed = kestrin::Trim(address);
    std::vector<std::string> codes;
    // Unlike the batch look-ups, this does not test Accepted, so a refused answer still returns
    // true. A missing line gives whatever LookUp returns for it.
    if (!KestrinApi->QueryTovrel5UndispatchTempcodeV2({trimmed}, {temperature}, codes)) {
        message = Failure("query_tovrel5");
        return false;
    }
    code = LookUp(codes, trimmed);
    message = kDone;
    return true;
}

bool TMainForm::ResolveTovrel5V3(const std::string &address, const std::string &temperature,
                                 const std::string &account, std::string &code,
                                 std::string &deptId, std::string &deptName,
                                 std::string &closed, std::string &message)
{
    const std::string trimmed = kestrin::Trim(address);
    std::vector<std::string> codes, ids, names, flags;
    // Sends one-item lists. Each of the four answer lists is then looked up by the same trimmed
    // address.
    if (!KestrinApi->QueryTovrel5Utf8UndispatchTempcodeV3({trimmed}, {temperature}, {account},
                                                          codes, ids, names, flags)) {
        message = Failure("query_tovrel5");
        return false;
    }
    code = LookUp(codes, trimmed);
    deptId = LookUp(ids, trimmed);
    deptName = LookUp(names, trimmed);
    closed = LookUp(flags, trimmed);
    message = kDone;
    return true;
}

bool TMainForm::ResolveTovrel5Batch(const std::vector<std::string> &addresses,
                                    std::vector<std::string> &codes, std::string &message)
{
    Log("INFO", "662", "開始解析五碼郵號 " + Count(addresses.size()) + " 筆");
    // The addresses go untrimmed. The start and finish logs count the two lists separately, so a
    // shorter answer shows as a different count.
    if (!KestrinApi->QueryTovrel5(addresses, codes)) {
        message = Failure("query_tovrel5");
        return false;
    }
    Log("INFO", "666", "完成解析五碼郵號 " + Count(codes.size()) + " 筆");
    message = kDone;
    return true;
}

bool TMainForm::QueryVisaBatch(const std::vector<std::string> &accounts,
                               std::vector<std::string> &permissions, std::string &message)
{
    Log("INFO", "738", "開始查詢是否可刷卡 " + Count(accounts.size()) + " 筆");
    // Only the call's own success is tested, not Accepted.
    if (!KestrinApi->QueryCustomersServer(accounts, permissions)) {
        message = Failure("QueryIsVisa");
        return false;
    }
    Log("INFO", "742", "完成查詢是否可刷卡 " + Count(permissions.size()) + " 筆");
    message = kDone;
    return true;
}

bool TMainForm::ResolveOrderBatch(const std::vector<std::string> &addresses,
                                  const std::vector<std::string> &temperatures,
                                  std::vector<std::string> &codes,
                                  const std::vector<std::string> &accounts,
                                  std::vector<std::string> &visa, std::vector<std::string> &pay,
                                  std::vector<std::string> &deptIds,
                                  std::vector<std::string> &deptNames,
                                  std::vector<std::string> &closedFlags, std::string &message)
{
    Log("INFO", "761", "開始解析五碼郵號 " + Count(addresses.size()) + " 筆");
    // A failed or refused address resolution returns at once, before visa and pay are touched.
    if (!KestrinApi->QueryTovrel5Utf8UndispatchTempcodeV3(addresses, temperatures, accounts, codes,
                                                          deptIds, deptNames, closedFlags) ||
        !Accepted(*KestrinApi)) {
        message = Failure("query_tovrel5");
        return false;
    }
    Log("INFO", "766", "完成解析五碼郵號 " + Count(codes.size()) + " 筆");
    message = kDone;
    // Past this point both remaining queries always run. ok turns false if either fails, and
    // message keeps the last failure. For example, a failed visa query and a good pay query return
    // false with the QueryIsVisa text; if both fail, the QueryIsPay text remains.
    bool ok = true;
    Log("INFO", "780", "開始查詢是否可刷卡 " + Count(accounts.size()) + " 筆");
    if (KestrinApi->QueryCustomersServer(accounts, visa) && Accepted(*KestrinApi)) {
        Log("INFO", "787", "完成查詢是否可刷卡 " + Count(visa.size()) + " 筆");
    } else {
        message = Failure("QueryIsVisa");
        ok = false;
    }
    Log("INFO", "796", "開始查詢是否OmbrioPay " + Count(accounts.size()) + " 筆");
    if (KestrinApi->QueryCustomersIsPayServer(accounts, pay) && Accepted(*KestrinApi)) {
        Log("INFO", "800", "完成查詢是否OmbrioPay " + Count(pay.size()) + " 筆");
    } else {
        message = Failure("QueryIsPay");
        ok = false;
    }
    return ok;
}

bool TMainForm::QueryBaseOne(const std::string &code, std::string &base, std::string &message)
{
    const std::string trimmed = kestrin::Trim(code);
    std::vector<std::string> codes{trimmed}, bases;
    // Same one-item pattern as ResolveTovrel5V2: the code is sent trimmed and looked up by that
    // trimmed code, with no Accepted test.
    if (!KestrinApi->QueryBase(codes, bases)) {
        message = Failure("query_base");
        return false;
    }
    base = LookUp(bases, trimmed);
    message = kDone;
    return true;
}

bool TMainForm::QueryBaseBatch(std::vector<std::string> &codes, std::vector<std::string> &bases,
                               std::string &message)
{
    Log("INFO", "816", "開始查詢轉運站名稱 " + Count(codes.size()) + " 筆");
    // Here a refused answer fails like a failed call. codes is passed on unchanged by this method.
    if (!KestrinApi->QueryBase(codes, bases) || !Accepted(*KestrinApi)) {
        message = Failure("query_base");
        return false;
    }
    Log("INFO", "820", "完成查詢轉運單名稱 " + Count(bases.size()) + " 筆");
    message = kDone;
    return true;
}

bool TMainForm::CheckDeliveryTimezones(std::int32_t serviceType, std::vector<std::string> &codes,
                                       std::vector<std::string> &timezones, std::string &message)
{
    // The time-slot command trims the whole list, which would drop a lone
    // code of five blanks; it travels as "00000" and comes back under its own name.
    const std::string blanks(5, ' ');
    // Only the first code is rewritten, and only when it is exactly five blanks. The caller's
    // vector keeps "00000" afterwards.
    if (!codes.empty() && codes.front() == blanks)
        codes.front() = "00000";
    bool result = false;
    if (!KestrinApi->TestDeliveryTimezone(serviceType, codes, timezones)) {
        message = Failure("query_base");
    } else if (!timezones.empty()) {
        const auto [name, granted] = SplitLine(timezones.front());
        if (WholeNumber(granted) != serviceType)
            Log("INFO", "870", Format("五碼郵號 %s 不支援配達時段=%d", name.c_str(), serviceType));
        message = kDone;
        result = true;
    } else {
        // With no answer lines, the timezones part of the message is '' and the result stays
        // false.
        message = "配達時段檢查錯誤:五碼郵號(" + SingleQuoted(CommaText(codes)) + ") 配達時段(" +
                  SingleQuoted(CommaText(timezones)) + ")";
    }
    // Runs whether or not the call succeeded. A first answer named "00000" gets the five blanks
    // back as its name, so the caller finds the code it sent.
    if (!timezones.empty()) {
        const auto [name, granted] = SplitLine(timezones.front());
        if (SameTextBytes(name, "00000"))
            timezones.front() = blanks + "=" + granted;
    }
    return result;
}

// ---- The print preparation's other services -------------------------------------------

bool TMainForm::FormatWaybillDates(TWaybill &waybill)
{
    // Both date formats are applied in place, and the result is always true.
    waybill.FormatSendDate();
    waybill.FormatDeliveryDate();
    return true;
}

bool TMainForm::ApplyWaybillNumberDefaults(TWaybill &waybill)
{
    FillWaybillNumberDefaults(waybill);
    return true;
}

bool TMainForm::DisconnectGateway()
{
    // Always reports true, whatever the disconnect does.
    KestrinApi->Disconnect();
    return true;
}

void TMainForm::WritePrintLog(const std::string &text) { Log("INFO", "545", text); }

// Every service is bound to this form, so the form must outlive any use of services.
void TMainForm::BindPrintServices(TPrintServices &services)
{
    services.ApplyWaybillIdRange = std::bind_front(&TMainForm::ApplyWaybillIdRange, this);
    services.GetAddressDbVersion = std::bind_front(&TMainForm::GetAddressDbVersion, this);
    services.ResolveTovrel5V2 = std::bind_front(&TMainForm::ResolveTovrel5V2, this);
    services.ResolveTovrel5V3 = std::bind_front(&TMainForm::ResolveTovrel5V3, this);
    services.ResolveTovrel5Batch = std::bind_front(&TMainForm::ResolveTovrel5Batch, this);
    services.QueryVisaBatch = std::bind_front(&TMainForm::QueryVisaBatch, this);
    services.ResolveOrderBatch = std::bind_front(&TMainForm::ResolveOrderBatch, this);
    services.QueryBaseOne = std::bind_front(&TMainForm::QueryBaseOne, this);
    services.QueryBaseBatch = std::bind_front(&TMainForm::QueryBaseBatch, this);
    services.FormatWaybillDates = std::bind_front(&TMainForm::FormatWaybillDates, this);
    services.ApplyWaybillNumberDefaults =
        std::bind_front(&TMainForm::ApplyWaybillNumberDefaults, this);
    // A lambda rather than a binding, because PrepareWaybillPrintVars takes the waybill's address.
    // It always reports true.
    services.ApplyWaybillPrintVars = [this](TWaybill &waybill) {
        PrepareWaybillPrintVars(&waybill);
        return true;
    };
    services.CheckDeliveryTimezones = std::bind_front(&TMainForm::CheckDeliveryTimezones, this);
    services.DisconnectGateway = std::bind_front(&TMainForm::DisconnectGateway, this);
    services.WritePrintLog = std::bind_front(&TMainForm::WritePrintLog, this);
}
