// The per-receiver entry window as the customer-order cycle sees it.
#pragma once
#include "entry/InputOrderRules.h"
#include "entry/EntryChoices.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TIniConfig;

// What the window shows when it opens; the sections are not owned.
struct TCustomerOrderSetup {
    TChoiceList temperature, deliveryTimezone;
    std::string senderName, senderAddress, senderPhone, senderMobile;
    // "account=1" for an account with a collect contract.
    std::vector<std::string> contractFlags;
    TInputOrderLimits limits;
    std::string databasePath;
    std::uint32_t processId = 0;
    std::string pcName;
    std::string account;
    bool accountReadOnly = true;
    // The product names offered, the one of the settings chosen (-1: none).
    TChoiceList productNames;
    TIniConfig *temperatureSection = nullptr;
    TIniConfig *timezoneSection = nullptr;
    TIniConfig *oldTimezoneSection = nullptr;
    TIniConfig *currentSection = nullptr;
    TIniConfig *productNameSection = nullptr;
};

// Fills the window and runs it; true when it was left through its print
// button. The desktop lends it.
using TCustomerOrderWindow = std::function<bool(const TCustomerOrderSetup &)>;
