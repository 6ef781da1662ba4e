// The carrier's service rules that the waybills of one order file must keep.
#pragma once
#include <QDateTime>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TIniConfig;
class TWaybill;
template <typename T> class TTypedList;

// What the carrier's service rules read besides the waybill; nothing owned.
struct TImportRuleContext {
    std::uint32_t collectLimit = 100000;
    std::uint32_t insuranceMax = 100000;
    std::uint32_t insuranceMin = 20001;
    bool visaEnabled = false;
    bool payEnabled = false;
    // Days without delivery, "yyyymmdd".
    const std::vector<std::string> *offDates = nullptr;
    // default.ini [temperature] and [package_size]: name=code.
    const TIniConfig *temperatures = nullptr;
    const TIniConfig *packageSizes = nullptr;
    // The carrier's service line named in the payment-permission refusals.
    std::string hotline;
    QDateTime now;
};

// The carrier's service rules over the waybills of one order file. Some rules
// complete or normalise keys; those changes stay even when a later waybill
// refuses the file.
class TImportRules {
public:
    explicit TImportRules(TImportRuleContext context);

    // False at the first broken rule, with its message; waybills after it are
    // not examined. onPassed runs once per waybill that passed every rule.
    bool Check(TTypedList<TWaybill> &waybills, const std::string &path, bool fastDelivery,
               std::string &message, const std::function<void()> &onPassed = {}) const;
    bool CheckWaybill(TWaybill &waybill, const std::string &path, bool fastDelivery,
                      std::string &message) const;

private:
    bool CheckCollect(TWaybill &waybill, std::uint32_t amount, std::string &message) const;
    void MoveDeliveryDate(TWaybill &waybill) const;
    bool CheckDeliveryAfterSending(const TWaybill &waybill) const;
    bool CheckFastDelivery(TWaybill &waybill, std::string &message) const;
    bool CheckDeclaredValue(TWaybill &waybill, std::uint32_t amount, std::uint32_t declared,
                            std::string &message) const;
    bool CheckPayments(TWaybill &waybill, std::string &message) const;
    std::string TemperatureName(const TWaybill &waybill) const;
    std::string PackageSizeName(const TWaybill &waybill) const;

    TImportRuleContext m_context;
    // Whether the delivery-date rule applies yet: fixed for one check of a file.
    bool m_deliveryRuleActive = false;
};

// Whether the goods description names a document: one of the carrier's
// document words occurs in it once its spaces are gone.
bool IsDocumentProduct(const std::string &text);

// The leading integer of a text as the rules read amounts: blanks, an optional
// sign, digits; 0 without a digit. Negative texts wrap to large numbers.
std::uint32_t LeadingAmount(const std::string &text);
