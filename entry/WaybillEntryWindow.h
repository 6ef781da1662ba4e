// The single-waybill entry form as the hand entry sees it.
#pragma once
#include "entry/EntryChoices.h"
#include "entry/InputOrderRules.h"

#include <QDate>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class TIniConfig;
class TKestrinApi;

// What the form works with while it is open; nothing owned.
struct TWaybillEntryContext {
    std::uint32_t processId = 0;
    std::string databasePath;
    TKestrinApi *gateway = nullptr;
    const std::vector<std::string> *offDates = nullptr;
    std::string senderTovrel5;
    TIniConfig *timezoneSection = nullptr;
    TIniConfig *asapTimezoneSection = nullptr;
    // "account=1" for an account with a collect contract.
    std::vector<std::string> contractFlags;
    TInputOrderLimits limits;
    bool visaEnabled = false;
    bool payEnabled = false;
    bool asapEnabled = false;
    bool accountReadOnly = true;
};

// The option boxes of the form, in the order of TWaybillEntryValues::options.
enum TEntryOptionBox { EoTemperature, EoPackageSize, EoDistance, EoFragileness, EoPrecision };

// The values the form shows, and gives back when it is confirmed.
struct TWaybillEntryValues {
    std::string account, name, address, phone, mobile;
    // The typed product name, and the product-name box's text given back.
    std::string productName, productChoice;
    std::string productDesc, productPrice, insurance, comment, memberNo, orderNo, quantity;
    std::string visaPrint, payPrint, asapPrint;
    // The product names a stored waybill is shown with.
    TChoiceList products;
    // The chosen line of each option box (-1: none).
    std::array<int, 5> options{-1, -1, -1, -1, -1};
    int timezoneIndex = 0;
    QDate sendDate, deliveryDate;
    bool quantityHidden = false;
    bool insuranceChecked = false;
    bool delivePay = false;
};

// The form the desktop lends the hand entry.
class TWaybillEntryWindow {
public:
    virtual ~TWaybillEntryWindow() = default;

    // A new waybill: the choices shown, the typed product name, comment,
    // account and the two dates from the values.
    virtual void LoadNew(const TWaybillEntryContext &context, const TEntryChoices &choices,
                         const TWaybillEntryValues &values) = 0;
    // A stored waybill, every value shown.
    virtual void LoadStored(const TWaybillEntryContext &context,
                            const TWaybillEntryValues &values) = 0;
    // A stored waybill's marks: freight collect locks the payment choices,
    // otherwise the declared-value box shows the stored mark.
    virtual void ShowStoredMarks(bool delivePay, bool insured) = 0;
    // Runs the form modally; true when it was confirmed.
    virtual bool Run() = 0;
    virtual TWaybillEntryValues Values() const = 0;
    // Caption=value lines of the values, for the log.
    virtual std::vector<std::string> SummaryLines() const = 0;
    virtual std::string Caption() const = 0;
};
