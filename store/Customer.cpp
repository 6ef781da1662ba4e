#include "Customer.h"

#include <array>

namespace {
constexpr std::array<std::string_view, TCustomer::KeyCount> kKeys = {
    "name", "phone", "mobile", "address", "postcode", "code",
    "user_id", "created_at", "updated_at", "email", "id"};
}

TCustomer::TCustomer() { AddKeys(kKeys.data(), kKeys.size()); }
