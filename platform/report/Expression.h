// The "[name]" expressions of report object texts, filled in by a resolver.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace report {

// Fills in every "[name]" of a text with what resolve gives the name
// (unset gives ""); text outside brackets stays. An unclosed "[" is text.
std::string ExpandExpression(std::string_view text,
                             const std::function<std::optional<std::string>(const std::string &)> &resolve);
bool ExpressionUses(std::string_view text, std::string_view name);

} // namespace report
