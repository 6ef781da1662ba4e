/*
 * Makes and checks tracking numbers that end in a check digit, the sum of the other digits modulo
 * 7, so that digit is always 0 to 6.
 */
#include "TrackingNumber.h"

#include <cstdio>

namespace gatewaysim {

int CheckDigit(const std::string &digits)
{
    int sum = 0;
    for (char c : digits) sum += c - '0';
    return sum % 7;
}

std::string MakeTrackingNumber(long long serial)
{
    char text[16];
    // Serial 123 gives "000000123", whose digit sum is 6, so the number is "0000001236".
    std::snprintf(text, sizeof text, "%09lld", serial);
    std::string number(text);
    number += static_cast<char>('0' + CheckDigit(number));
    return number;
}

bool IsValidTrackingNumber(const std::string &number)
{
    if (number.size() != 10 && number.size() != 12) return false;
    for (char c : number)
        if (c < '0' || c > '9') return false;
    const std::string body = number.substr(0, number.size() - 1);
    return number.back() - '0' == CheckDigit(body);
}

}  // namespace gatewaysim
