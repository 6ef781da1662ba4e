// The two halves of a "name=value" line, split at its first '='.
#pragma once
#include <string>
#include <string_view>
#include <utility>

// The text before the first '='; the whole line when it has none.
inline std::string LineName(std::string_view line)
{
    return std::string(line.substr(0, line.find('=')));
}

// The text after the first '='; empty when the line has none.
inline std::string LineValue(std::string_view line)
{
    const std::size_t equals = line.find('=');
    return equals == std::string_view::npos ? std::string() : std::string(line.substr(equals + 1));
}

inline std::pair<std::string, std::string> SplitLine(std::string_view line)
{
    return {LineName(line), LineValue(line)};
}
