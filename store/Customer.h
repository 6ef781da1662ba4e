// TCustomer: one receiver-book entry in memory, and the receiver of a waybill as one.
#pragma once
#include "NameValueList.h"

class TWaybill;

// One receiver of the receiver book in memory: 11 keys, created empty.
class TCustomer : public TNameValueList {
public:
    static constexpr int KeyCount = 11;
    TCustomer();
    ~TCustomer() override = default;
    TCustomer(const TCustomer &) = default;
    TCustomer &operator=(const TCustomer &) = default;
};

// The receiver of a waybill as a receiver-book entry, without a code.
TCustomer ReceiverOf(const TWaybill &waybill);
