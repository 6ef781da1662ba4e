/*
 * Runs the save checks of the per-receiver entry window without touching any widget.
 * FirstFailedSaveRule tests the values in a fixed order and returns the first broken rule as a
 * message and the control to focus. An empty result means every rule held. The caller supplies the
 * limits and the current moment, so the Sunday rule and the date window depend only on the
 * arguments.
 */
#include "entry/CustomerOrderRules.h"

#include "foundation/utils.h"

namespace {

// The Sunday rule applies only when now is at or after the start of this day; before that a Sunday
// delivery passes this check.
const QDate kSundayRuleDate(2017, 8, 28);

// Pairs a refusal message with the control that should take focus.
std::optional<TEntryRefusal> Refuse(std::string message, TEntryFocus focus)
{
    return TEntryRefusal{std::move(message), focus};
}

// Empty counts as 0; anything else must be a whole number of zero or more.
bool IsCollectAmount(const std::string &text)
{
    // An empty text passes at once. Otherwise WholeNumber is called with -1 as its second
    // argument, and any result below zero fails: "25" passes, "-3" fails.
    return text.empty() || (WholeNumber(text, -1) >= 0);
}

std::size_t CharacterCount(const std::string &text)
{
    // Counts UTF-16 units of the decoded text, not UTF-8 bytes, so a 10-character account written
    // in multi-byte characters still counts as 10.
    return static_cast<std::size_t>(QString::fromStdString(text).size());
}

} // namespace

std::optional<TEntryRefusal> FirstFailedSaveRule(const TCustomerOrderValues &v,
                                                 const TInputOrderLimits &limits, bool isNew,
                                                 const QDateTime &now)
{
    using F = TEntryFocus;
    const std::size_t accountLength = CharacterCount(v.account);
    // The account length is checked only for a new waybill; an edited one keeps whatever account
    // it had. Only 10 or 12 characters pass, so 11 is refused.
    if (isNew && accountLength != 10 && accountLength != 12)
        return Refuse("請先輸入契客代號或檢查代號是否正確。", F::Account);
    if (v.name.empty())
        return Refuse("[收件人姓名] 不能空白。", F::Name);
    if (v.address.empty())
        return Refuse("[收件人地址] 不能空白。", F::Address);
    if (v.productName.empty())
        return Refuse("[商品名稱] 不能空白。", F::ProductName);
    if (HasForbiddenDescription(v.productDesc))
        return Refuse(ForbiddenDescriptionMessage(), F::ProductDesc);
    // The Sunday test comes before the window tests, so a Sunday inside the window still reports
    // the Sunday message.
    if (now >= kSundayRuleDate.startOfDay() && v.deliveryDate.dayOfWeek() == Qt::Sunday)
        return Refuse("Tovrel周日不營業，[配達日期] 不可為周日。", F::DeliveryDate);
    // Together with the next test, this limits delivery to the send day through 7 days after it.
    // With send day D, D+8 fails here and D-1 fails below.
    if (v.deliveryDate > v.sendDate.addDays(7))
        return Refuse("[配達日期] 必須在出貨日期7日內。", F::DeliveryDate);
    if (v.deliveryDate < v.sendDate)
        return Refuse("[配達日期] 不可早於 [出貨日期]。", F::DeliveryDate);
    // A count of 0 is refused here; the count is also used below to decide whether the collect
    // limit applies.
    const std::int32_t count = WholeNumber(v.quantity);
    if (count == 0)
        return Refuse("[託運單張數] 不能為 0。", F::Quantity);
    // The format is checked before Amount reads the text, so a negative or malformed collect never
    // reaches the limit checks.
    if (!IsCollectAmount(v.collect))
        return Refuse("代收金額必須為 0 或正整數。", F::CollectAmount);
    const std::uint32_t collect = Amount(v.collect);
    // The collect limit applies only to a single waybill. The refusal keeps the current focus
    // (Unchanged), so no control is singled out.
    if (count == 1 && collect > limits.collectLimit)
        return Refuse("單張託運單代收金額不能超過 " + FormatNumber(limits.collectLimit) + "。",
                      F::Unchanged);
    // A checked cash option needs a collect amount above zero; an empty collect counts as 0 and
    // fails.
    if (v.cashChecked && collect == 0)
        return Refuse("代收金額需大於0元。", F::CollectAmount);
    const std::uint32_t declared = Amount(v.declaredValue);
    // Checked only when insurance is chosen. Both bounds are inclusive, so a value equal to
    // insuranceMin or insuranceMax passes.
    if (v.insuranceChecked && (declared > limits.insuranceMax || declared < limits.insuranceMin))
        return Refuse(DeclaredValueMessage(declared, limits), F::DeclaredValue);
    return std::nullopt;
}
