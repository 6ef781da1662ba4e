#pragma once
#include "NameValueList.h"

// One receiver of the receiver book in memory: 11 keys, created empty.
class TCustomer : public TNameValueList {
public:
    static constexpr int KeyCount = 11;
    TCustomer();
    ~TCustomer() override = default;
    TCustomer(const TCustomer &) = default;
    TCustomer &operator=(const TCustomer &) = default;
};
