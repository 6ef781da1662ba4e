// Routing codes of addresses, delivery bases, time slots and fast delivery.
#include "gateway/Kestrin_api_a.h"

using kestrin::TKestrinAnswer;
using kestrin::Trim;

namespace {

// Builds a 1-based key such as Numbered("address_", 1) giving "address_1".
std::string Numbered(std::string_view prefix, std::size_t index)
{
    return std::string(prefix) + std::to_string(index);
}

// Line("A1", "X9") gives "A1=X9", the shape of every result line.
std::string Line(std::string_view name, std::string_view value)
{
    std::string line(name);
    line += '=';
    line.append(value);
    return line;
}

// The error text names the 0-based index of the address that had no partner entry.
std::string IndexError(std::size_t index)
{
    return "List index out of bounds (" + std::to_string(index) + ")";
}

// The list's text with blank lines and blanks removed at both ends, split
// again into lines; inner lines stay as they are.
void TrimList(std::vector<std::string> &list)
{
    // With lines {"", " a ", "b", ""} the text "\r\n a \r\nb\r\n\r\n" trims to "a \r\nb", giving
    // {"a ", "b"}: only the outer ends lose blanks.
    std::string text;
    for (const std::string &line : list)
        text += line + "\r\n";
    list = kestrin::SplitLines(Trim(text));
}

} // namespace

bool TKestrinApi::QueryRouting(int variant, const TStrings &addresses, const TStrings *tempCodes,
                               const TStrings *accounts, TStrings &codes, TStrings *deptIds,
                               TStrings *deptNames, TStrings *closedFlags)
{
    // The variant indexes both tables, so it must be 0, 1 or 2; each public wrapper passes one
    // fixed value.
    static constexpr std::string_view commands[] = {"query_tovrel5",
                                                    "query_tovrel5_undispatch_tempcodev2",
                                                    "query_tovrel5_utf8_undispatch_tempcodev3"};
    static constexpr std::string_view tags[] = {"473", "571", "688"};
    // Only `codes` is cleared; department ids, names and closed flags are appended to the caller's
    // lists.
    codes.clear();
    TKestrinAnswer answer;
    const Verdict verdict = Exchange(
        commands[variant], tags[variant],
        [&](std::string &body) {
            // Fields are numbered from 1, so address i travels with tempcode and customer of the
            // same number.
            for (std::size_t i = 0; i < addresses.size(); ++i) {
                AddParam(body, Numbered("address_", i + 1), Trim(addresses[i]));
                if (tempCodes) {
                    // A shorter temp-code list stops the exchange before sending: three addresses
                    // with two codes fail with index 2.
                    if (i >= tempCodes->size())
                        return IndexError(i);
                    AddParam(body, Numbered("tempcode_", i + 1), Trim((*tempCodes)[i]));
                }
                if (accounts) {
                    if (i >= accounts->size())
                        return IndexError(i);
                    AddParam(body, Numbered("customer_", i + 1), Trim((*accounts)[i]));
                }
            }
            return std::string();
        },
        answer);
    if (verdict == Verdict::Ok) {
        for (std::size_t i = 0; i < addresses.size(); ++i) {
            const std::string address = Trim(addresses[i]);
            // Result lines are keyed by the trimmed address, so duplicate addresses produce
            // duplicate lines in input order.
            codes.push_back(Line(address, answer.Value(Numbered("tovrel5_", i + 1))));
            if (deptIds) {
                deptIds->push_back(Line(address, answer.Value(Numbered("dept_id_", i + 1))));
                // Names and flags are written whenever ids are, so all three pointers must be set
                // together, as only variant 2 does.
                deptNames->push_back(Line(address, answer.Value(Numbered("dept_name_", i + 1))));
                // Each closed flag is read from the answer key "closeed_N".
                closedFlags->push_back(Line(address, answer.Value(Numbered("closeed_", i + 1))));
            }
        }
    }
    return verdict != Verdict::NoExchange;
}

bool TKestrinApi::QueryTovrel5(const TStrings &addresses, TStrings &codes)
{
    // The plain variant sends addresses only and reads codes only.
    return QueryRouting(0, addresses, nullptr, nullptr, codes, nullptr, nullptr, nullptr);
}

bool TKestrinApi::QueryTovrel5UndispatchTempcodeV2(const TStrings &addresses,
                                                   const TStrings &tempCodes, TStrings &codes)
{
    // Adds one temp code per address; the lists must be at least as long as the addresses.
    return QueryRouting(1, addresses, &tempCodes, nullptr, codes, nullptr, nullptr, nullptr);
}

bool TKestrinApi::QueryTovrel5Utf8UndispatchTempcodeV3(const TStrings &addresses,
                                                       const TStrings &tempCodes,
                                                       const TStrings &accounts, TStrings &codes,
                                                       TStrings &deptIds, TStrings &deptNames,
                                                       TStrings &closedFlags)
{
    // The only variant that sends accounts and fills the department and closed-flag lists.
    return QueryRouting(2, addresses, &tempCodes, &accounts, codes, &deptIds, &deptNames,
                        &closedFlags);
}

bool TKestrinApi::QueryCodeList(std::string_view cmd, std::string_view tag,
                                std::string_view prefix, const std::int32_t *serviceType,
                                TStrings &codes, TStrings &out)
{
    // `codes` is changed in place while the body is built, so the caller sees trimmed, filled
    // codes even when the exchange then fails.
    TKestrinAnswer answer;
    const Verdict verdict = Exchange(
        cmd, tag,
        [&](std::string &body) {
            if (serviceType)
                AddParam(body, "service_type", std::to_string(*serviceType));
            // Trimming first drops outer blank lines, so numbering starts at the first real code.
            TrimList(codes);
            for (std::size_t i = 0; i < codes.size(); ++i) {
                // Only with a service type does an empty code become "00000", and the filled value
                // is written back into the caller's list.
                if (serviceType && codes[i].empty())
                    codes[i] = "00000";
                AddParam(body, Numbered("tovrel5_", i + 1), codes[i]);
            }
            return std::string();
        },
        answer);
    // `out` is not cleared; each code appends a line such as "12345=value of base_1".
    if (verdict == Verdict::Ok)
        for (std::size_t i = 0; i < codes.size(); ++i)
            out.push_back(Line(codes[i], answer.Value(Numbered(prefix, i + 1))));
    return verdict != Verdict::NoExchange;
}

bool TKestrinApi::QueryBase(TStrings &codes, TStrings &bases)
{
    // Sends no service type, so empty codes inside the list are sent empty.
    return QueryCodeList("query_base", "1250", "base_", nullptr, codes, bases);
}

bool TKestrinApi::TestDeliveryTimezone(std::int32_t serviceType, TStrings &codes,
                                       TStrings &timezones)
{
    // The service type travels as decimal text, and empty codes are sent as "00000".
    return QueryCodeList("test_delivery_timezone", "1847", "delivery_timezone_", &serviceType,
                         codes, timezones);
}

bool TKestrinApi::QueryIs4h(const std::string &postcode1, const std::string &postcode2)
{
    TKestrinAnswer answer;
    const Verdict verdict = Exchange(
        "is4h", "2355",
        [&](std::string &body) {
            AddParam(body, "postcode1", postcode1);
            AddParam(body, "postcode2", postcode2);
            return std::string();
        },
        answer);
    switch (verdict) {
    case Verdict::NoExchange:
        LogTagged("EXCP", "2363", exception_text);
        return false;
    case Verdict::Ok:
        // Only an exact "1" confirms fast delivery; an empty or missing value counts as no.
        return answer.Value("is4h") == "1";
    case Verdict::Refused:
        // Unlike the bool permission queries, a refusal here is logged under fixed tags.
        LogTagged("ERR", "2392", "QueryIs4h - ERR");
        if (result == 0)
            LogTagged("ERR", "2398", message);
        return false;
    case Verdict::NoStatus:
        break;
    }
    // Without a verdict there is no confirmation of fast delivery.
    return false;
}
