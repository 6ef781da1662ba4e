// The texts of the waybill statements the store prepares, for bare loops that must run the same SQL.
#pragma once
#include <span>
#include <string>
#include <string_view>

namespace waybillsql {

// The waybill insert's columns in the order of its placeholders; each is
// filled from the record's key of the same name.
std::span<const std::string_view> InsertKeys();
// The insert: one placeholder per key, create_time set to now.
const std::string &Insert();
// The waybill list's columns, "SELECT ... FROM waybill "; a clause follows.
const std::string &ListSelect();

} // namespace waybillsql
