// Whole numbers read from settings the strict way: a text that is no whole number raises.
#pragma once
#include <charconv>
#include <cstdint>
#include <stdexcept>
#include <string>

// A leading '+' is allowed; anything else that is not the whole number raises
// std::invalid_argument, which ends the start-up as a broken configuration does.
inline std::int32_t StrToInt(const std::string &text)
{
    std::int32_t value = 0;
    const char *begin = text.data(), *end = text.data() + text.size();
    if (begin != end && *begin == '+')
        ++begin;
    const auto [stop, error] = std::from_chars(begin, end, value);
    if (text.empty() || error != std::errc() || stop != end)
        throw std::invalid_argument("'" + text + "' is not a valid integer value");
    return value;
}

// The same with a fallback in place of the raise.
inline std::int32_t StrToIntDef(const std::string &text, std::int32_t fallback)
{
    try {
        return StrToInt(text);
    } catch (const std::invalid_argument &) {
        return fallback;
    }
}
