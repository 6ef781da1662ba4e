/*
 * Holds the closing checks of the single-waybill form as plain functions over copied values, so
 * they run without any widget. FirstFailedRule tries its rules in a fixed order and returns the
 * first refusal with the control to focus, or nothing when all pass. It leans on WholeNumber,
 * Amount, HasForbiddenDescription and the declared-value message built here. The other functions
 * each answer one question the form asks: the collect amount against the per-sheet limit, the next
 * delivery day, test order numbers, account codes and the insurance keys of a declared value.
 */
#include "entry/InputOrderRules.h"

#include "foundation/NameValueLine.h"
#include "platform/TextCompare.h"
#include "foundation/utils.h"

#include <charconv>
#include <cstdio>
#include <limits>

namespace {

// In the order the check tries them.
const char *const kForbiddenWords[] = {
    "文件", "標單", "明信片", "郵簡", "信函", "資料", "發票", "訴訟文件", "公文", "身分證明文件",
    "報名表", "申請書", "帳單", "訂單", "報價單", "繳費單", "通知單", "保險單", "文書", "檢體",
};

// The same words as the list above, kept as one text for the refusal; ForbiddenDescriptionMessage
// hands out this text too.
const char *const kForbiddenMessage =
    "[品名描述] 內容不得為文件、標單、明信片、郵簡、信函、資料、發票、訴訟文件、公文、"
    "身分證明文件、報名表、申請書、帳單、訂單、報價單、繳費單、通知單、保險單、文書、檢體。";

std::optional<TEntryRefusal> Refuse(std::string message, TEntryFocus focus)
{
    return TEntryRefusal{std::move(message), focus};
}

} // namespace

std::string DeclaredValueMessage(std::uint32_t value, const TInputOrderLimits &limits)
{
    return "訂單的報值金額 " + FormatNumber(value) + " 元 不符合報值服務規定，\n\n單筆報值金額上限 " +
           FormatNumber(limits.insuranceMax) + " 元、下限 " + FormatNumber(limits.insuranceMin) +
           " 元，請修改金額。";
}

namespace {

bool IsChilled(std::string_view temperature)
{
    return SameTextBytes(temperature, "冷藏") || SameTextBytes(temperature, "冷凍");
}

} // namespace

// Built once on the first call and returned by reference, so callers may keep the reference.
const std::string &ForbiddenDescriptionMessage()
{
    static const std::string message = kForbiddenMessage;
    return message;
}

// One leading plus is dropped, because std::from_chars does not accept it; a leading minus is
// read. Empty text, any other character, trailing text or a value beyond 32 bits gives the
// fallback: "+42" gives 42, while "42a" and "" give fallback.
std::int32_t WholeNumber(std::string_view text, std::int32_t fallback)
{
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '+')
        digits.remove_prefix(1);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
        return fallback;
    return value;
}

std::uint32_t Amount(std::string_view text) { return static_cast<std::uint32_t>(WholeNumber(text)); }

// Only ASCII spaces are removed before the byte search, so "文 件" is caught as "文件". Any listed
// word anywhere in the UTF-8 bytes counts.
bool HasForbiddenDescription(std::string_view text)
{
    std::string packed;
    packed.reserve(text.size());
    for (char c : text)
        if (c != ' ')
            packed += c;
    for (const char *word : kForbiddenWords)
        if (packed.find(word) != std::string::npos)
            return true;
    return false;
}

// The rules are tried in this order, and the first failing one decides both the message and the
// focus. Moving a check therefore changes which refusal a form with several faults shows. Quantity
// text that is not a number counts as 0 and is refused.
std::optional<TEntryRefusal> FirstFailedRule(const TInputOrderValues &v,
                                             const TInputOrderLimits &limits)
{
    if (v.name.empty())
        return Refuse("[收件人姓名] 不能空白。", TEntryFocus::Name);
    if (v.address.empty())
        return Refuse("[收件人地址] 不能空白。", TEntryFocus::Address);
    if (v.productName.empty())
        return Refuse("[品名(品類)] 不能空白。", TEntryFocus::ProductName);
    if (HasForbiddenDescription(v.productDesc))
        return Refuse(kForbiddenMessage, TEntryFocus::ProductDesc);
    if (WholeNumber(v.quantity) == 0)
        return Refuse("[託運單張數] 不能為 0。", TEntryFocus::Quantity);
    if (v.deliveryDate < v.sendDate)
        return Refuse("[配達日期] 不可早於 [出貨日期]。", TEntryFocus::DeliveryDate);
    // A delivery day seven days after the send day passes; eight days after is refused.
    if (v.deliveryDate > v.sendDate.addDays(7))
        return Refuse("[配達日期] 必須在出貨日期7日內。", TEntryFocus::DeliveryDate);
    // Length is counted in bytes, and any 10- or 12-byte account passes here, whatever its
    // characters.
    if (v.account.size() != 10 && v.account.size() != 12)
        return Refuse("契客代號字串長度錯誤。", TEntryFocus::Account);
    // The three fast-delivery rules apply only when asap is set, and they leave the focus where it
    // is.
    if (v.asap && !SameTextBytes(v.temperature, "常溫"))
        return Refuse("快速到貨 [溫層] 僅支援 [常溫]。", TEntryFocus::Unchanged);
    if (v.asap && !SameTextBytes(v.packageSize, "60cm") && !SameTextBytes(v.packageSize, "90cm"))
        return Refuse("快速到貨 [包裹尺寸] 僅支援 [60cm 或 90cm]。", TEntryFocus::Unchanged);
    if (v.asap && !v.asapAllowed)
        return Refuse("收件人地址不支援快速到貨服務。", TEntryFocus::Unchanged);
    // A declared value that is 0, empty or not a number skips the range check. With the default
    // limits, 20000 is refused and 20001 to 100000 pass.
    const std::uint32_t declared = Amount(v.declaredValue);
    if (declared > 0 && (declared > limits.insuranceMax || declared < limits.insuranceMin))
        return Refuse(DeclaredValueMessage(declared, limits), TEntryFocus::DeclaredValue);
    if (IsChilled(v.temperature) && SameTextBytes(v.packageSize, "150cm"))
        return Refuse("[冷藏]或[冷凍]尺寸不可為 150cm!", TEntryFocus::PackageSize);
    return std::nullopt;
}

// One sheet may carry at most the limit. Several sheets must number at least the amount divided by
// the limit, rounded up: collect 250000 with limit 100000 gives (250000 + 99999) / 100000 = 3, so
// 2 sheets are refused. A quantity of 0 or less is never refused here.
std::optional<std::string> CollectLimitRefusal(std::int32_t quantity, std::uint32_t collect,
                                               std::uint32_t collectLimit)
{
    const std::string single = "單張託運單代收金額不能超過 " + FormatNumber(collectLimit) + "。";
    if (quantity == 1 && collect > collectLimit)
        return single;
    if (quantity > 1 && collect > 0) {
        // Without a limit no number of pieces can carry the amount.
        if (collectLimit == 0)
            return single;
        // Summed in 64 bits so amounts near the 32-bit maximum do not wrap.
        const std::uint64_t least = (std::uint64_t(collect) + collectLimit - 1) / collectLimit;
        if (std::uint64_t(quantity) < least)
            return "託運單張數不能小於 " + FormatNumber(least) + " 張。";
    }
    return std::nullopt;
}

// Moves forward one day at a time past Sundays and past days whose yyyyMMdd text equals a line of
// offDates exactly. For example, a Saturday that is off leads past Sunday to Monday. An invalid
// date is returned at once.
QDate NextDeliveryDay(QDate date, const std::vector<std::string> &offDates)
{
    auto isOff = [&](const QDate &day) {
        const std::string key = day.toString("yyyyMMdd").toStdString();
        for (const std::string &line : offDates)
            if (line == key)
                return true;
        return false;
    };
    while (date.isValid() && (date.dayOfWeek() == Qt::Sunday || isOff(date)))
        date = date.addDays(1);
    return date;
}

// The number is the two-digit year, the month without padding, the weekday 1 to 7, a dash and the
// counter padded to five digits. Month 3 on a Tuesday with counter 42 gives the year followed by
// "33-00042".
std::string TestOrderNumber(const QDateTime &now, int counter)
{
    // Qt's dayOfWeek runs from Monday 1 to Sunday 7, and the shift below turns Sunday's 7 into 1
    // and Saturday's 6 into 7.
    const QDate day = now.date();
    // Sunday is 1, Saturday 7.
    const int weekDay = day.dayOfWeek() % 7 + 1;
    char number[16];
    std::snprintf(number, sizeof number, "%05d", counter);
    return day.toString("yy").toStdString() + std::to_string(day.month()) +
           std::to_string(weekDay) + "-" + number;
}

// Any byte outside the ASCII letters and digits fails, so multibyte text is rejected.
bool LooksLikeAccountCode(std::string_view code)
{
    if (code.size() != 10 && code.size() != 12)
        return false;
    for (unsigned char c : code)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
            return false;
    return true;
}

// A position out of range, such as the one the previous call left past the end, restarts at 0, so
// repeated calls cycle through the list. Only the name part of the line, through LineName, is
// returned.
std::string NextListedAccount(const std::vector<std::string> &list, int &position)
{
    if (position < 0 || position >= static_cast<int>(list.size()))
        position = 0;
    const std::string &line = list[static_cast<std::size_t>(position)];
    ++position;
    return LineName(line);
}

// insurance starts as the declared value reread as a number: "+30000" becomes "30000", and text
// that is not a number becomes "0". Within the limits, isInsurance is Y. Otherwise a checked box
// puts the collect amount into insurance and sets Y, and without it N stays.
TDeclaredValue ResolveDeclaredValue(std::string_view declaredValue, std::string_view collect,
                                    bool boxChecked, const TInputOrderLimits &limits)
{
    const std::uint32_t value = Amount(declaredValue);
    TDeclaredValue result{std::to_string(WholeNumber(declaredValue)), "N"};
    if (limits.insuranceMin <= value && value <= limits.insuranceMax) {
        result.isInsurance = "Y";
    } else if (boxChecked) {
        result.insurance = std::to_string(WholeNumber(collect));
        result.isInsurance = "Y";
    }
    return result;
}

bool IsYes(std::string_view text) { return SameTextBytes(text, "Y"); }
