// Contract accounts, payment permissions and the dispatch state.
#include "gateway/Kestrin_api_a.h"
#include "platform/TextCompare.h"

using kestrin::TKestrinAnswer;
using kestrin::Trim;

namespace {

// The fields of an entry split at every ",", empty ones kept.
std::vector<std::string> Fields(const std::string &entry)
{
    // Splits at every comma and keeps empty pieces, so "C01,Shop,1," gives four fields, the last
    // one empty, and an empty entry gives one empty field; GetCustomer reads them by position.
    std::vector<std::string> fields;
    std::size_t pos = 0;
    for (std::size_t hit; (hit = entry.find(',', pos)) != std::string::npos; pos = hit + 1)
        fields.push_back(entry.substr(pos, hit - pos));
    fields.push_back(entry.substr(pos));
    return fields;
}

} // namespace

bool TKestrinApi::QueryCustomers()
{
    TKestrinAnswer answer;
    // The command sends no fields beyond cmd, so the gateway answers for the account it already
    // knows.
    const Verdict verdict = Exchange("query_customers", "385", answer);
    if (verdict == Verdict::Ok) {
        // The list is cleared only on an accepted answer, so a refused or failed query leaves the
        // entries from the last good one in place.
        account_entries.clear();
        // Entries may be numbered from 0 or 1; the item count bounds the scan.
        for (std::size_t n = 0; n < answer.Count(); ++n) {
            // Keys run from customer_0 up to one below the item count; a number with no item is
            // skipped, so a gap does not end the scan.
            const std::string key = "customer_" + std::to_string(n);
            if (answer.Has(key))
                account_entries.push_back(answer.Value(key));
        }
    }
    // True also when the gateway refused or gave no status; callers must read `result` to know
    // whether the entries were refreshed.
    return verdict != Verdict::NoExchange;
}

int TKestrinApi::GetCustomerCount() const { return int(account_entries.size()); }

bool TKestrinApi::GetCustomer(int index, std::string &code, std::string &name, bool &authorised,
                              bool &halvexContract) const
{
    // An index out of range returns false and touches none of the outputs.
    if (index < 0 || index >= GetCustomerCount())
        return false;
    const std::vector<std::string> fields = Fields(account_entries[std::size_t(index)]);
    // Fields past the end of a short entry read as empty, so an entry "C01" yields only a code.
    auto field = [&](std::size_t i) { return i < fields.size() ? fields[i] : std::string(); };
    // An empty field leaves the caller's variable unchanged, so callers must preset defaults
    // before the call.
    if (!field(0).empty())
        code = field(0);
    if (!field(1).empty())
        name = field(1);
    // A non-empty field sets true only when SameTextBytes matches it with "1"; any other non-empty
    // value sets false.
    if (!field(2).empty())
        authorised = SameTextBytes(field(2), "1");
    if (!field(3).empty())
        halvexContract = SameTextBytes(field(3), "1");
    return true;
}

bool TKestrinApi::QueryPermissions(std::string_view cmd, std::string_view tag,
                                   const TStrings &accounts, TStrings &permissions)
{
    // Cleared before the exchange, so after a failed exchange the list is empty rather than stale.
    permissions.clear();
    TKestrinAnswer answer;
    const Verdict verdict = Exchange(
        cmd, tag,
        [&](std::string &body) {
            std::string joined;
            // Each account is trimmed and followed by "|": {" A1 ", "B2"} sends "A1|B2|", and an
            // empty list sends an empty value.
            for (const std::string &account : accounts)
                joined += Trim(account) + "|";
            AddParam(body, "customer_id", customer_id);
            AddParam(body, "qry_customer_id", joined);
            return std::string();
        },
        answer);
    // On a refusal every account still gets a line, so the output always matches the input order
    // and count.
    if (verdict == Verdict::Ok || verdict == Verdict::Refused) {
        for (const std::string &account : accounts) {
            const std::string code = Trim(account);
            // The answer is looked up by the trimmed code, the same text that was sent, and a
            // refusal marks each account "-1".
            const std::string value = verdict == Verdict::Ok ? answer.Value(code) : "-1";
            // Lines take the form code=value, such as "A1=1".
            permissions.push_back(code + "=" + value);
        }
    }
    return verdict != Verdict::NoExchange;
}

bool TKestrinApi::QueryCustomersServer(const TStrings &accounts, TStrings &permissions)
{
    // Differs from QueryCustomersIsPayServer only in command and log tag.
    return QueryPermissions("query_customers_server", "828", accounts, permissions);
}

bool TKestrinApi::QueryCustomersIsPayServer(const TStrings &accounts, TStrings &permissions)
{
    return QueryPermissions("query_customers_ispay_server", "1080", accounts, permissions);
}

bool TKestrinApi::QueryOnePermission(std::string_view cmd, std::string_view name,
                                     const std::string &account, const char *tags[4])
{
    // tags[0] marks the request log line, tags[1] a failed exchange, tags[2] a refusal and tags[3]
    // the gateway's message.
    TKestrinAnswer answer;
    const Verdict verdict = Exchange(
        cmd, tags[0],
        [&](std::string &body) {
            AddParam(body, "customer_id", customer_id);
            AddParam(body, "qry_customer_id", account);
            return std::string();
        },
        answer);
    switch (verdict) {
    case Verdict::NoExchange:
        LogTagged("EXCP", tags[1], exception_text);
        return false;
    case Verdict::Ok:
        // The account is looked up as given, not trimmed, so it must match the gateway's key
        // exactly.
        return SameTextBytes(answer.Value(account), "1");
    case Verdict::Refused:
        LogTagged("ERR", tags[2], std::string(name) + " - ERR");
        // The gateway's message is logged only when `result` is 0.
        if (result == 0)
            LogTagged("ERR", tags[3], message);
        return false;
    case Verdict::NoStatus:
        break;
    }
    // No verdict grants no permission.
    return false;
}

bool TKestrinApi::QueryIsVisa(const std::string &account)
{
    // Same command as QueryCustomersServer, asked for one account and answered as a bool.
    const char *tags[4] = {"915", "923", "952", "958"};
    return QueryOnePermission("query_customers_server", "QueryIsVisa", account, tags);
}

bool TKestrinApi::QueryIsPay(const std::string &account)
{
    const char *tags[4] = {"1167", "1175", "1204", "1210"};
    return QueryOnePermission("query_customers_ispay_server", "QueryIsPay", account, tags);
}

bool TKestrinApi::QueryDispatchInfo(const std::string &kind, std::string &state)
{
    TKestrinAnswer answer;
    const Verdict verdict = Exchange(
        "dispatchinfo", "1545",
        [&](std::string &body) {
            AddParam(body, "customer_id", customer_id);
            AddParam(body, "code", kind);
            return std::string();
        },
        answer);
    // An accepted answer with no dispatchflag gives "不可配號", "true" gives "限制配號", and any other
    // value gives "正常".
    if (verdict == Verdict::Ok) {
        if (!answer.Has("dispatchflag"))
            state = "不可配號";
        else
            state = answer.Value("dispatchflag") == "true" ? "限制配號" : "正常";
    } else if (verdict == Verdict::Refused) {
        // A refusal gives the same state as an accepted answer without a flag; after no status,
        // `state` keeps its value.
        state = "不可配號";
        // `result` is forced to 0 so callers see a refusal, and when the answer has no message the
        // state text is used as the message.
        result = 0;
        if (!answer.Has("message"))
            message = "不可配號";
    }
    return verdict != Verdict::NoExchange;
}
