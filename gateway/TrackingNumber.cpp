#include "gateway/TrackingNumber.h"

#include "platform/Cp950.h"

bool IsValidTrackingNumber(std::string_view trackingNumber)
{
    // The length counts bytes as the carrier does (CP950).
    const std::size_t length = Cp950Length(trackingNumber);
    if (length != 10 && length != 12)
        return false;
    if (trackingNumber.size() != length)
        return false; // a non-ASCII character is no digit
    int sum = 0;
    for (std::size_t i = 0; i + 1 < length; ++i) {
        const char c = trackingNumber[i];
        if (c < '0' || c > '9')
            return false;
        sum += c - '0';
    }
    const char check = trackingNumber[length - 1];
    return check >= '0' && check <= '9' && check - '0' == sum % 7;
}
