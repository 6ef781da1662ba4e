// Reference tables: special postal codes, days off, sub-bases, product names.
#include "gateway/Kestrin_api_a.h"

using kestrin::TKestrinAnswer;

bool TKestrinApi::QueryList(std::string_view cmd, std::string_view tag, std::string_view key,
                            TStrings &list)
{
    // The command sends only cmd, with no account or other fields.
    TKestrinAnswer answer;
    const Verdict verdict = Exchange(cmd, tag, answer);
    if (verdict == Verdict::Ok)
        list = kestrin::SplitDelimited(answer.Value(key), ',');
    return verdict != Verdict::NoExchange;
}

bool TKestrinApi::QuerySpecialZip(TStrings &list)
{
    return QueryList("specialzip", "2071", "SpecialZip", list);
}

bool TKestrinApi::QueryOffDate(TStrings &list)
{
    return QueryList("query_offdate", "2140", "offdate", list);
}

bool TKestrinApi::QuerySubBase(TStrings &list) { return QueryList("subbase", "2209", "data", list); }

bool TKestrinApi::QueryProductName(TStrings &list)
{
    // Cleared first, unlike the other tables, so a refused or failed query leaves it empty.
    list.clear();
    if (!QueryList("product_name", "2653", "ProductName", list)) {
        LogTagged("EXCP", "2661", exception_text);
        return false;
    }
    // QueryList is true after a refusal or no status too; a refusal is logged and returns false,
    // while no status (-1) still returns true with an empty list.
    if (result == 0) {
        LogTagged("ERR", "2692", "ErrCode=" + std::to_string(result) + " ErrMessage=" + message);
        return false;
    }
    return true;
}
