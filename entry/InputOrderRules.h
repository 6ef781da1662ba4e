// The checks of the single-waybill form, free of widgets.
#pragma once
#include <QDate>
#include <QDateTime>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The checks of the single-waybill form, free of widgets: the form copies its
// values in and shows what comes back.

// What the closing checks read of the form.
struct TInputOrderValues {
    std::string name;
    std::string address;
    std::string productName;
    std::string productDesc;
    std::string quantity;
    std::string account;
    std::string temperature;
    std::string packageSize;
    std::string declaredValue;
    QDate sendDate;
    QDate deliveryDate;
    bool asap = false;
    // The gateway's answer to the fast-delivery question.
    bool asapAllowed = false;
};

struct TInputOrderLimits {
    std::uint32_t collectLimit = 100000;
    std::uint32_t insuranceMax = 100000;
    std::uint32_t insuranceMin = 20001;
};

// The control a refusal sends the focus to.
enum class TEntryFocus {
    Unchanged,
    Name,
    Address,
    ProductName,
    ProductDesc,
    Quantity,
    DeliveryDate,
    Account,
    DeclaredValue,
    PackageSize,
    CollectAmount,
};

struct TEntryRefusal {
    std::string message;
    TEntryFocus focus = TEntryFocus::Unchanged;
};

// The text as a decimal integer; fallback when it is not one.
std::int32_t WholeNumber(std::string_view text, std::int32_t fallback = 0);
// The same as the unsigned 32-bit number the amount checks compare.
std::uint32_t Amount(std::string_view text);

// True when the text, without its ASCII spaces, holds one of the words that
// may not describe goods.
bool HasForbiddenDescription(std::string_view text);

// The refusal of a description holding a forbidden word.
const std::string &ForbiddenDescriptionMessage();
// The refusal of a declared value outside the limits.
std::string DeclaredValueMessage(std::uint32_t value, const TInputOrderLimits &limits);

// The first rule the values break, in the order the form checks them.
std::optional<TEntryRefusal> FirstFailedRule(const TInputOrderValues &values,
                                             const TInputOrderLimits &limits);

// The refusal of the collect amount for this quantity, if any.
std::optional<std::string> CollectLimitRefusal(std::int32_t quantity, std::uint32_t collect,
                                               std::uint32_t collectLimit);

// The first day from date on that the carrier delivers: no Sunday and no
// non-delivery day ("yyyymmdd").
QDate NextDeliveryDay(QDate date, const std::vector<std::string> &offDates);

// The test order number of the counter's value at that moment.
std::string TestOrderNumber(const QDateTime &now, int counter);

// True for a code the station edition may store: 10 or 12 ASCII letters or digits.
bool LooksLikeAccountCode(std::string_view code);

// The code of the "code=flag" line at position, the position moved on and
// going round to the start; the list must not be empty.
std::string NextListedAccount(const std::vector<std::string> &list, int &position);

// What the declared value makes of a waybill's insurance keys.
struct TDeclaredValue {
    std::string insurance;
    std::string isInsurance;
};
TDeclaredValue ResolveDeclaredValue(std::string_view declaredValue, std::string_view collect,
                                    bool boxChecked, const TInputOrderLimits &limits);

// True for "Y" in either case.
bool IsYes(std::string_view text);
