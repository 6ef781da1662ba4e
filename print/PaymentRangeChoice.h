// The payment range pages' choices: their save checks and their stored keys.
#pragma once
#include "print/PaymentRange.h"

#include <array>
#include <optional>
#include <string>

// The payment kinds whose print ranges the settings pages keep.
enum class TPaymentKind { Card, Mobile };

// The amounts of the "... 以下" radios, in the order the page shows them.
inline constexpr std::array<int, 5> kRangeUnderAmounts{5000, 4000, 3000, 2000, 1000};
inline constexpr const char *kRangeAboveAmount = "5001";

// What the user ticked on a payment range page.
struct TRangeChoice {
    bool printAll = false;
    bool byRange = false;
    bool above = false;
    bool under = false;
    int underAmount = 0; // one of kRangeUnderAmounts, 0 when none is ticked

    bool operator==(const TRangeChoice &) const = default;
};

// A refused save: the text shown and logged, and the log line's tag.
struct TRangeFault {
    std::string text;
    const char *tag = "";
};

// Nothing when the choice may be saved; the first failed check otherwise.
std::optional<TRangeFault> RangeChoiceFault(const TRangeChoice &choice, TPaymentKind kind);

// The stored keys of a choice that passed the checks.
TPaymentRange StoredRange(const TRangeChoice &choice);

// The choice a page shows for stored keys; an amount that no radio offers
// ticks none.
TRangeChoice ShownChoice(const TPaymentRange &stored);

// The section key prefix of a kind ("rangevisa", "rangepay").
const char *RangePrefix(TPaymentKind kind);
