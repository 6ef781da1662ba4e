// The amount ranges of card or mobile payment, and the payment flag a waybill prints.
#pragma once
#include <string>
#include <string_view>

class TIniConfig;

// The amount ranges of one payment kind (card or mobile payment) as the
// settings page stores them. The key ending "_max" holds the lower end of
// the upper range, the one ending "_min" the upper end of the lower range.
struct TPaymentRange {
    std::string mode;   // "1": the ranges apply
    std::string above;  // "_max"
    std::string below;  // "_min"

    // Reads "<prefix>_mode", "<prefix>_max" and "<prefix>_min" of the section.
    static TPaymentRange Read(const TIniConfig &section, std::string_view prefix);
    // Writes the three keys and reloads the section.
    void Write(TIniConfig &section, std::string_view prefix) const;
};

// The payment flag to print for one waybill: the gateway's permission
// narrowed by the waybill's own wish ("N" refuses, any other text keeps)
// and, without a wish, by the amount ranges.
std::string PrintedPaymentFlag(const std::string &permission, const std::string &wish,
                               const TPaymentRange &range, const std::string &amount);

// The leading whole number of a text, 0 when it does not begin with one
// ("1500.5" gives 1500).
long long LeadingWholeNumber(std::string_view text);
