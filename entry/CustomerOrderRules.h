// The save checks of the per-receiver entry window, free of widgets.
#pragma once
#include "entry/InputOrderRules.h"

#include <QDate>
#include <QDateTime>

#include <optional>
#include <string>

// What the save checks of the per-receiver window read of its controls.
struct TCustomerOrderValues {
    std::string account;
    std::string name;
    std::string address;
    std::string productName;
    std::string productDesc;
    std::string quantity;
    std::string collect;
    std::string declaredValue;
    bool cashChecked = false;
    bool insuranceChecked = false;
    QDate sendDate;
    QDate deliveryDate;
};

// The first save rule the values break; the account is checked only for a
// new waybill.
std::optional<TEntryRefusal> FirstFailedSaveRule(const TCustomerOrderValues &values,
                                                 const TInputOrderLimits &limits, bool isNew,
                                                 const QDateTime &now);
