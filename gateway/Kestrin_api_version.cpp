// Version, connection and gateway-state commands.
#include "gateway/Kestrin_api_a.h"

using kestrin::TKestrinAnswer;

bool TKestrinApi::QueryAddressVersion()
{
    TKestrinAnswer answer;
    // Sends only cmd; the version comes back under the key DBVer.
    const Verdict verdict = Exchange("query_address_version", "257", answer);
    // Set only on an accepted answer; otherwise the earlier version stays.
    if (verdict == Verdict::Ok)
        local_address_version = answer.Value("DBVer");
    return verdict != Verdict::NoExchange;
}

bool TKestrinApi::QueryAddressVersionServer()
{
    TKestrinAnswer answer;
    // Same key as the local query, stored in a separate field so the two can be compared.
    const Verdict verdict = Exchange("query_address_version_server", "321", answer);
    if (verdict == Verdict::Ok)
        server_address_version = answer.Value("DBVer");
    return verdict != Verdict::NoExchange;
}

bool TKestrinApi::QueryPellixVersion(std::string &major, std::string &minor, std::string &tiny,
                                     std::string &updateUrl)
{
    TKestrinAnswer answer;
    const Verdict verdict = Exchange("query_pellix_version", "1766", answer);
    if (verdict == Verdict::Ok) {
        // Pairs each answer key with the output it fills, so one loop handles all four.
        const std::pair<const char *, std::string *> outs[] = {
            {"major_version", &major}, {"minor_version", &minor},
            {"tiny_version", &tiny},   {"url", &updateUrl}};
        // Each output is set only when its key is present, so a partial answer leaves the other
        // strings as the caller passed them.
        for (const auto &[key, out] : outs)
            if (answer.Has(key))
                *out = answer.Value(key);
    }
    return verdict != Verdict::NoExchange;
}

bool TKestrinApi::PellixConnections()
{
    TKestrinAnswer answer;
    // Reports the client's version fields; nothing in the answer is read, so only the exchange
    // result matters.
    const Verdict verdict = Exchange(
        "pellix_connections", "2287",
        [this](std::string &body) {
            AddParam(body, "customer_id", customer_id);
            AddParam(body, "product_name", "pellix");
            AddParam(body, "browser", browser);
            AddParam(body, "major_version", major_version);
            AddParam(body, "minor_version", minor_version);
            AddParam(body, "tiny_version", tiny_version);
            AddParam(body, "product_number", product_number);
            return std::string();
        },
        answer);
    return verdict != Verdict::NoExchange;
}

bool TKestrinApi::QueryOnline(std::string_view cmd, std::string_view tag, bool offlineAnswer)
{
    // Anything but a clear answer counts as offline and as uploads refused.
    TKestrinAnswer answer;
    // A clear answer needs both an accepted status and an "online" item.
    const bool ok = Exchange(cmd, tag, answer) == Verdict::Ok && answer.Has("online");
    const bool zero = ok && answer.Value("online") == "0";
    // For offline mode every case but online "0" returns true; for Vesk only an accepted answer
    // with online present and not "0" returns true.
    return offlineAnswer ? !zero : ok && !zero;
}

bool TKestrinApi::QueryIsOfflineMode() { return QueryOnline("internetonline", "1916", true); }

bool TKestrinApi::QueryIsVeskEnabled() { return QueryOnline("veskonline", "1994", false); }
