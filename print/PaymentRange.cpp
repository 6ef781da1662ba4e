/*
 * Reads and writes one payment kind's range keys in an ini section. It also decides the payment
 * flag a waybill prints, from the gateway's permission, the waybill's wish and those ranges.
 * Amounts are compared as leading whole numbers, so decimals and trailing text are dropped.
 */
#include "print/PaymentRange.h"

#include "foundation/Iniconfig.h"
#include "platform/TextCompare.h"

#include <cctype>

TPaymentRange TPaymentRange::Read(const TIniConfig &section, std::string_view prefix)
{
    const std::string name(prefix);
    return {section.ReadString(name + "_mode"), section.ReadString(name + "_max"),
            section.ReadString(name + "_min")};
}

void TPaymentRange::Write(TIniConfig &section, std::string_view prefix) const
{
    const std::string name(prefix);
    section.WriteString(name + "_mode", mode);
    section.WriteString(name + "_max", above);
    section.WriteString(name + "_min", below);
    section.Reload();
}

long long LeadingWholeNumber(std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t'))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+'))
        negative = text[at++] == '-';
    long long value = 0;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at)
        if (value < 1000000000000000LL)
            value = value * 10 + (text[at] - '0');
    return negative ? -value : value;
}

std::string PrintedPaymentFlag(const std::string &permission, const std::string &wish,
                               const TPaymentRange &range, const std::string &amountText)
{
    // Only permission "1" can be narrowed, and any other permission prints as it is.
    if (permission != "1")
        return permission;
    if (!wish.empty())
        return SameTextBytes(wish, "N") ? "0" : "1";
    if (range.mode != "1")
        return permission;
    const long long amount = LeadingWholeNumber(amountText);
    const long long above = LeadingWholeNumber(range.above);
    const long long below = LeadingWholeNumber(range.below);
    bool refused = false;
    // With both ends set, amounts strictly between them are refused: below 3000 and above 5001
    // refuse 4000 but keep 3000 and 5001. With only the above end set, lower amounts are refused.
    // With only the below end set, higher amounts are refused.
    if (!range.above.empty() && !range.below.empty())
        refused = amount > below && amount < above;
    else if (!range.above.empty())
        refused = amount < above;
    else if (!range.below.empty())
        refused = amount > below;
    return refused ? "0" : permission;
}
