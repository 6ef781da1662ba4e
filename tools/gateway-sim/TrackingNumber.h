// The stand-in's tracking numbers: check digits and new numbers from serials.
#pragma once

#include <string>

namespace gatewaysim {

// The carrier's check digit: the sum of the digit values, modulo 7.
int CheckDigit(const std::string &digits);

// A 9-digit serial followed by its check digit.
std::string MakeTrackingNumber(long long serial);

// 10 or 12 decimal digits whose last one is the check digit of the others.
bool IsValidTrackingNumber(const std::string &number);

}  // namespace gatewaysim
