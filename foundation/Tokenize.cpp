/*
 * Scans with find from a moving start, adding each slice before a delimiter and finally the tail
 * after the last one.
 */
#include "Tokenize.h"

std::vector<std::string> Tokenize(std::string_view text, std::string_view delimiter)
{
    std::vector<std::string> fields;
    if (delimiter.empty()) {
        fields.emplace_back(text);
        return fields;
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(delimiter, start);
        if (at == std::string_view::npos) {
            fields.emplace_back(text.substr(start));
            return fields;
        }
        fields.emplace_back(text.substr(start, at - start));
        // Jumps over the whole delimiter, so matches never overlap.
        start = at + delimiter.size();
    }
}
