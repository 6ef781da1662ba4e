/*
 * Trims, compares without regard to case and drops the byte-order mark for ini text kept as raw
 * bytes. Case folding touches only ASCII letters and first checks whether the text is valid UTF-8;
 * text that is not is read as double-byte, so the trail bytes of its characters are never folded.
 */
#include "IniText.h"

namespace {
// Cast to unsigned so bytes from 0x80 up, which start or continue multibyte characters, never
// count as blank.
bool isBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

bool validUtf8(std::string_view text)
{
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        size_t more = 0;
        if (c < 0x80)
            more = 0;
        else if (c >= 0xC2 && c <= 0xDF)
            more = 1;
        else if (c >= 0xE0 && c <= 0xEF)
            more = 2;
        else if (c >= 0xF0 && c <= 0xF4)
            more = 3;
        else
            return false;
        // A lead byte needs all its continuation bytes inside the text; a sequence cut off at the
        // end fails.
        if (i + more >= text.size())
            return false;
        for (size_t k = 1; k <= more; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        i += more + 1;
    }
    return true;
}

std::string foldCase(std::string_view text)
{
    std::string folded(text);
    // Text that is not valid UTF-8 is taken as double-byte: a byte from 0x81 to 0xFE leads and the
    // byte after it is skipped, so in 0xA4 0x61 the 0x61 stays lowercase.
    const bool doubleByte = !validUtf8(text);
    for (size_t i = 0; i < folded.size(); ++i) {
        const auto c = static_cast<unsigned char>(folded[i]);
        if (doubleByte && c >= 0x81 && c <= 0xFE) {
            ++i; // skip the trail byte
            continue;
        }
        if (c >= 'a' && c <= 'z')
            folded[i] = static_cast<char>(c - 'a' + 'A');
    }
    return folded;
}
} // namespace

std::string_view TrimIni(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool SameIniText(std::string_view a, std::string_view b)
{
    // Equal sizes are required first, and identical text returns without folding; folding maps
    // each byte to one byte, so sizes never change.
    return a.size() == b.size() && (a == b || foldCase(a) == foldCase(b));
}

std::string_view WithoutByteOrderMark(std::string_view text)
{
    constexpr std::string_view mark = "\xEF\xBB\xBF";
    return text.substr(0, mark.size()) == mark ? text.substr(mark.size()) : text;
}
