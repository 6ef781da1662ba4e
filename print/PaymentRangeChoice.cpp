/*
 * Checks a payment range page's ticks before a save, turns them into the stored mode and range
 * keys, and turns stored keys back into ticks. StoredRange expects a choice that RangeChoiceFault
 * has passed.
 */
#include "print/PaymentRangeChoice.h"

std::optional<TRangeFault> RangeChoiceFault(const TRangeChoice &choice, TPaymentKind kind)
{
    const bool card = kind == TPaymentKind::Card;
    if (!choice.printAll && !choice.byRange)
        return TRangeFault{card ? "貨到刷卡列印方式未選擇！" : "OmbrioPay列印方式未選擇！",
                           card ? "12623" : "12961"};
    // The checks run in order and the first failure is returned. Each fault carries a log tag that
    // differs between card and mobile payment.
    if (choice.byRange && !choice.above && !choice.under)
        return TRangeFault{"需至少勾選以上/以下任一選項！", card ? "12634" : "12972"};
    if (choice.under && choice.underAmount == 0)
        return TRangeFault{"需至少選取任一金額選項！", card ? "12652" : "12990"};
    return std::nullopt;
}

TPaymentRange StoredRange(const TRangeChoice &choice)
{
    TPaymentRange range;
    range.mode = choice.printAll ? "0" : "1";
    range.above = choice.above ? kRangeAboveAmount : "";
    // The below key follows underAmount alone. The above key is always "5001" when its box is
    // ticked.
    range.below = choice.underAmount != 0 ? std::to_string(choice.underAmount) : "";
    return range;
}

TRangeChoice ShownChoice(const TPaymentRange &stored)
{
    TRangeChoice choice;
    // Any mode other than "0" shows as by range. A below value that no radio offers, such as
    // "2500", leaves under ticked with underAmount 0.
    choice.printAll = stored.mode == "0";
    choice.byRange = !choice.printAll;
    choice.above = !stored.above.empty();
    choice.under = !stored.below.empty();
    if (choice.under)
        for (const int amount : kRangeUnderAmounts)
            if (stored.below == std::to_string(amount))
                choice.underAmount = amount;
    return choice;
}

const char *RangePrefix(TPaymentKind kind)
{
    return kind == TPaymentKind::Card ? "rangevisa" : "rangepay";
}
