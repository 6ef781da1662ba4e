/*
 * Decides whether a number format shows a date or time, by built-in id or by scanning a custom
 * format code. The scan skips quoted text, escaped characters and bracketed codes other than
 * elapsed time, and "General".
 */
#include "NumberFormats.h"

#include <cstring>

namespace excel {

bool IsBuiltInDateFormat(int id)
{
    // Any id outside these ranges, negative ones included, is not a date.
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) ||
           (id >= 50 && id <= 58) || (id >= 71 && id <= 81);
}

bool IsDateFormatCode(std::string_view code)
{
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        if (c == '"') {
            i = code.find('"', i + 1);
            // An unclosed quote ends the scan with false.
            if (i == std::string_view::npos)
                return false;
        } else if (c == '\\' || c == '_' || c == '*') {
            // The next character is literal or a fill or padding character, so it is skipped.
            ++i;
        } else if (c == '[') {
            const std::size_t end = code.find(']', i);
            if (end == std::string_view::npos)
                return false;
            const std::string_view inner = code.substr(i + 1, end - i - 1);
            // "[h]", "[mm]" and "[ss]" count as time; "[Red]" and other bracketed codes are
            // skipped whole.
            if (!inner.empty() && std::strchr("hHmMsS", inner[0]))
                return true; // elapsed time
            i = end;
        } else if (c != '\0' && std::strchr("dDmMyYhHsSeEgG", c)) {
            if ((c == 'g' || c == 'G') && code.substr(i).starts_with("General"))
                i += 6;
            else if (c == 'e' || c == 'E')
                continue; // an exponent unless with other date codes
            else
                return true;
        }
    }
    return false;
}

} // namespace excel
