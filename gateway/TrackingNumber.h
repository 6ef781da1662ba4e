// The check-digit test of a tracking number.
#pragma once
#include <string_view>

// The check digit of a tracking number: 10 or 12 decimal digits, the last one
// the sum of the digits before it modulo 7.
bool IsValidTrackingNumber(std::string_view trackingNumber);
