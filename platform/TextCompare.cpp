#include "platform/TextCompare.h"
#include "platform/Cp950.h"

#include <QString>
#include <algorithm>

namespace {
char upperAscii(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

bool isAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}
} // namespace

bool SameTextBytes(std::string_view a, std::string_view b)
{
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(),
                      [](char x, char y) { return upperAscii(x) == upperAscii(y); });
}

bool SameTextList(std::string_view a, std::string_view b)
{
    if (a == b)
        return true;
    if (isAscii(a) && isAscii(b))
        return SameTextBytes(a, b);
    return FoldTextList(a) == FoldTextList(b);
}

std::string FoldTextList(std::string_view text)
{
    // Text that is not UTF-8 (Big5 from an old file) would decode to
    // replacement characters, making different names equal: it keeps its
    // bytes and only ASCII letters fold.
    if (isAscii(text) || !IsValidUtf8(text)) {
        std::string folded(text);
        for (char &c : folded)
            if (c >= 'A' && c <= 'Z')
                c = char(c - 'A' + 'a');
        return folded;
    }
    return QString::fromUtf8(text.data(), qsizetype(text.size())).toCaseFolded().toStdString();
}
