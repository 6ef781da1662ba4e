/*
 * Sends gateway commands over a TKestrinTransport and reads their answers. Exchange is the common
 * path for each query. It builds the form body from "cmd" and an optional field writer, then posts
 * it to host:port/kestrin with a size bound picked by the command. It decodes the answer into a
 * TKestrinAnswer and records the outcome in the client's public fields: request, response, status,
 * result, message and exception_text. Query methods such as QueryKestrinInfo call Exchange and
 * copy fields out on success. The local IPv4 address is found through the resolver first and the
 * interface list second.
 */
#include "gateway/Kestrin_api_a.h"

#include "foundation/IniFile.h"
#include "foundation/Iniconfig.h"
#include "foundation/Logger.h"
#include "gateway/KestrinTransport.h"
#include "platform/AppFolder.h"
#include "platform/TextCompare.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <unistd.h>

#include <climits>
#include <cstring>

using kestrin::TKestrinAnswer;

namespace {

constexpr std::string_view kClassName = "TKestrinApi";

// Commands whose answer grows with the request or with the carrier's tables.
constexpr std::string_view kListCommands[] = {
    "query_tovrel5", "query_tovrel5_undispatch_tempcodev2",
    "query_tovrel5_utf8_undispatch_tempcodev3", "query_base", "test_delivery_timezone",
    "query_customers", "query_customers_server", "query_customers_ispay_server",
    "query_waybill_id_range", "query_billstatus", "specialzip", "query_offdate", "subbase",
    "product_name"};

// Matching is exact and case-sensitive; any command not listed gets the short bound.
std::size_t AnswerBound(std::string_view cmd)
{
    for (std::string_view list : kListCommands)
        if (cmd == list)
            return TKestrinApi::kListAnswerBytes;
    return TKestrinApi::kShortAnswerBytes;
}

bool IsLoopback(const in_addr &addr) { return (ntohl(addr.s_addr) >> 24) == 127; }

std::string Dotted(const in_addr &addr)
{
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &addr, text, sizeof text);
    return text;
}

// The host name's first address that is not loopback, as the resolver
// gives it; empty when it has none.
std::string AddressOfHostName()
{
    char name[HOST_NAME_MAX + 1] = {};
    // One byte is held back and the buffer is zeroed, so the name stays NUL-terminated even when
    // it is cut short.
    if (gethostname(name, sizeof name - 1) != 0)
        return {};
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo *found = nullptr;
    if (getaddrinfo(name, nullptr, &hints, &found) != 0)
        return {};
    std::string address;
    for (addrinfo *a = found; a && address.empty(); a = a->ai_next) {
        const auto &in = reinterpret_cast<const sockaddr_in *>(a->ai_addr)->sin_addr;
        if (!IsLoopback(in))
            address = Dotted(in);
    }
    freeaddrinfo(found);
    return address;
}

// The first IPv4 address of an interface that is up and not loopback.
std::string AddressOfInterfaces()
{
    ifaddrs *list = nullptr;
    if (getifaddrs(&list) != 0)
        return {};
    std::string address;
    for (ifaddrs *i = list; i && address.empty(); i = i->ifa_next) {
        // Interfaces without an address, with a non-IPv4 address or that are down are skipped.
        if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET || !(i->ifa_flags & IFF_UP))
            continue;
        const auto &in = reinterpret_cast<const sockaddr_in *>(i->ifa_addr)->sin_addr;
        if (!IsLoopback(in))
            address = Dotted(in);
    }
    freeifaddrs(list);
    return address;
}

} // namespace

TKestrinApi::TKestrinApi(std::int32_t processId)
    : host("http://127.0.0.1"), pid(processId), m_transport(std::make_unique<TKestrinTransport>())
{
    // Each construction logs the address that GetLocalAddress finds at that moment.
    LogTagged("INFO", "118", "Local IP Address=" + GetLocalAddress());
}

TKestrinApi::~TKestrinApi() = default;

void TKestrinApi::LoadHostFromIni()
{
    TIniFile ini(platform::AppFolder() + "kestrin.ini");
    const TIniConfig section(&ini, "host");
    // Replaces the default host. The value is used as written in front of ":" and the port when
    // the address is built.
    host = section.ReadString("Ip");
    port = section.ReadInteger("Port");
}

void TKestrinApi::AddParam(std::string &body, std::string_view name, std::string_view value)
{
    kestrin::AppendField(body, name, value);
}

std::string TKestrinApi::GetLocalAddress()
{
    std::string address = AddressOfHostName();
    if (address.empty())
        address = AddressOfInterfaces();
    return address.empty() ? "127.0.0.1" : address;
}

void TKestrinApi::Disconnect() { m_transport->Disconnect(); }

void TKestrinApi::ApplyTimeouts()
{
    // Called before every post, so a change to the timeout fields takes effect on the next
    // request.
    m_transport->connectTimeout = std::chrono::milliseconds(connect_timeout_ms);
    m_transport->readTimeout = std::chrono::milliseconds(read_timeout_ms);
}

void TKestrinApi::Log(std::string_view level, std::string_view tag, std::string_view text) const
{
    TLogger::ForUnit<TKestrinApi>().Write(level, std::uint32_t(pid), tag, text);
}

void TKestrinApi::LogTagged(std::string_view level, std::string_view tag,
                            std::string_view text) const
{
    std::string line = "[";
    line.append(kClassName);
    line += ']';
    line.append(text);
    Log(level, tag, line);
}

TKestrinApi::Verdict TKestrinApi::Exchange(std::string_view cmd, std::string_view tag,
                                           const FieldWriter &fields, TKestrinAnswer &answer,
                                           std::string_view logPrefix)
{
    // The check comes before the public fields are reset, so a turned-away call only changes
    // exception_text.
    if (m_transport->InFlight()) {
        // The event loop runs while a request waits; a second request on the
        // same client would tangle both.
        exception_text = "A request of this gateway client is already in progress.";
        LogTagged("ERROR", tag, std::string(cmd) + ": " + exception_text);
        return Verdict::NoExchange;
    }
    result = -1;
    message.clear();
    answer = TKestrinAnswer();

    std::string body;
    AddParam(body, "cmd", cmd);
    // A non-empty string from the field writer counts as an error: nothing is sent, and the string
    // becomes exception_text.
    std::string error = fields ? fields(body) : std::string();
    bool sent = false;
    if (error.empty()) {
        url = host + ":" + std::to_string(port) + "/kestrin";
        ApplyTimeouts();
        std::string raw;
        sent = m_transport->Post(url, body, AnswerBound(cmd), raw, error);
        if (m_transport->AnswerTooLarge())
            LogTagged("ERROR", tag, std::string(cmd) + ": " + kestrin::OneLine(error));
        if (sent) {
            response = std::move(raw);
            // Example: the raw answer "status=OK&kestrin_version=1.2" gives two items, and the
            // status below sets result to 1.
            answer = TKestrinAnswer(kestrin::SplitDelimited(kestrin::DecodeAnswer(response), '&'));
            LogTagged("INFO", tag, std::string(logPrefix) + body);
        }
    }
    // The body is kept even when nothing was sent, for the caller's inspection.
    request = body;
    if (!sent) {
        exception_text = kestrin::OneLine(error);
        return Verdict::NoExchange;
    }
    if (!answer.Has("status"))
        return Verdict::NoStatus;
    status = answer.Value("status");
    // The status compare uses SameTextBytes, like the name lookup.
    if (SameTextBytes(status, "OK")) {
        result = 1;
        return Verdict::Ok;
    }
    // Without a message item, result stays -1 although the gateway answered.
    if (answer.Has("message")) {
        result = 0;
        message = kestrin::OneLine(answer.Value("message"));
    }
    return Verdict::Refused;
}

TKestrinApi::Verdict TKestrinApi::Exchange(std::string_view cmd, std::string_view tag,
                                           TKestrinAnswer &answer)
{
    return Exchange(cmd, tag, FieldWriter(), answer);
}

bool TKestrinApi::QueryKestrinInfo()
{
    TKestrinAnswer answer;
    const Verdict verdict = Exchange("query_kestrin_info", "187", answer);
    if (verdict == Verdict::Ok) {
        kestrin_version = answer.Value("kestrin_version");
        address_db_version = answer.Value("address_db_version");
        sandbox_mode = answer.Value("sandbox_mode") == "1";
        internet_online = answer.Value("internet_online") == "1";
    }
    // Returns true for any answer, even a refusal or one with no status; the version and flag
    // fields change only on Ok. A flag is true only for the exact value "1".
    return verdict != Verdict::NoExchange;
}
