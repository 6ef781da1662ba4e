#include "print/Addresslabel.h"

int TAddressLabel::GetCode() const
{
    int code = 0;
    if (Collect)
        code |= 1;
    if (Cool)
        code |= 2;
    if (Kind == 2 || Kind == 4)
        code |= 8;
    else if (Kind == 3)
        code |= 8 | 16;
    code |= (Kind & 7) << 5;
    return code & 0xFF;
}

std::string TAddressLabel::GetText() const
{
    const std::string name = std::to_string(GetCode());
    for (const std::string &line : Texts) {
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos && line.compare(0, equals, name) == 0)
            return line.substr(equals + 1);
    }
    return {};
}

bool TAddressLabel::NeedsTrackingNumbers() const { return (GetCode() & 16) == 0; }
