/*
 * Turns a paper choice's flags and kind into an 8-bit code and looks up that code's caption among
 * the name=value lines in Texts.
 */
#include "Addresslabel.h"
#include "store/NameValueList.h"

TAddressLabel::TAddressLabel() : Texts(std::make_unique<TNameValueList>()) {}

TAddressLabel::~TAddressLabel() = default;

int TAddressLabel::GetCode() const
{
    unsigned code = 0;
    if (IsCollect)
        code |= 1;
    if (IsCool)
        code |= 2;
    if (Kind == 2 || Kind == 4)
        code |= 8;
    else if (Kind == 3)
        code |= 8 | 16;
    // Example: Kind 3, cool, not collect gives 2 | 8 | 16 | (3 << 5) = 122.
    code |= (unsigned(Kind) & 7u) << 5;
    return int(code & 0xFFu);
}

std::string TAddressLabel::GetText() const
{
    const std::string name = std::to_string(GetCode());
    for (int i = 0; i < Texts->Count(); ++i)
        if (Texts->IsNamed(i) && Texts->Names(i) == name)
            return Texts->ValueFromIndex(i);
    return {};
}

bool TAddressLabel::NeedsTrackingNumbers() const
{
    // Bit 16 is set only for Kind 3, so only that kind skips tracking numbers.
    return (GetCode() & 16) == 0;
}
