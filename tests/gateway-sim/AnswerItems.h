// A gateway answer split into its name=value items, for the stand-in's tests.
#pragma once

// Reads a gateway answer the way the gateway client does: percent-decode the
// whole text, then split it into items at "&" (double-quoted items kept whole).

#include <map>
#include <string>

inline std::map<std::string, std::string> AnswerItems(const std::string &raw)
{
    auto hex = [](char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    std::string text;
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '%' && i + 2 < raw.size() && hex(raw[i + 1]) >= 0 && hex(raw[i + 2]) >= 0) {
            text += static_cast<char>(hex(raw[i + 1]) * 16 + hex(raw[i + 2]));
            i += 2;
        } else {
            text += raw[i];
        }
    }
    std::map<std::string, std::string> items;
    auto blank = [&](size_t i) { return static_cast<unsigned char>(text[i]) <= 0x20; };
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && blank(i)) ++i;
        std::string item;
        if (i < text.size() && text[i] == '"') {
            for (++i; i < text.size(); ++i) {
                if (text[i] == '"') {
                    if (i + 1 < text.size() && text[i + 1] == '"') { item += '"'; ++i; }
                    else { ++i; break; }
                } else {
                    item += text[i];
                }
            }
        } else {
            while (i < text.size() && text[i] != '&' && !blank(i)) item += text[i++];
        }
        const size_t eq = item.find('=');
        if (eq != std::string::npos) items.emplace(item.substr(0, eq), item.substr(eq + 1));
        while (i < text.size() && blank(i)) ++i;
        if (i < text.size() && text[i] == '&') ++i;
    }
    return items;
}
