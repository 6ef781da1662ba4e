/*
 * Builds customer records over one shared set of 11 fixed keys, and copies a waybill's receiver
 * fields into a new customer.
 */
#include "Customer.h"

#include "Waybill.h"

#include <array>

namespace {
constexpr std::array<std::string_view, TCustomer::KeyCount> kKeys = {
    "name", "phone", "mobile", "address", "postcode", "code",
    "user_id", "created_at", "updated_at", "email", "id"};
}

TCustomer::TCustomer()
{
    // Built once and shared by every TCustomer; AddKeys keeps only a pointer, so it must outlive
    // each record.
    static const TFixedKeys keys(kKeys);
    AddKeys(keys);
}

TCustomer ReceiverOf(const TWaybill &waybill)
{
    TCustomer customer;
    customer.Set("name", waybill.Get("receiver_name"));
    customer.Set("phone", waybill.Get("receiver_phone"));
    customer.Set("mobile", waybill.Get("receiver_mobile"));
    customer.Set("address", waybill.Get("receiver_address"));
    // An empty value deletes the held "code" key, so the receiver has no code line at all.
    customer.Set("code", "");
    return customer;
}
