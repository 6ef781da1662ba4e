/*
 * Fills in the bracketed names of report texts through a resolver, and tests whether a text
 * mentions a name.
 */
#include "Expression.h"

namespace report {

std::string ExpandExpression(std::string_view text,
                             const std::function<std::optional<std::string>(const std::string &)> &resolve)
{
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t open = text.find('[', pos);
        if (open == std::string_view::npos) {
            out.append(text.substr(pos));
            break;
        }
        // A name runs to the first "]", so "[a[b]" asks for "a[b", and "x[y" stays as it is.
        const std::size_t close = text.find(']', open + 1);
        if (close == std::string_view::npos) {
            out.append(text.substr(pos));
            break;
        }
        out.append(text.substr(pos, open - pos));
        if (const auto value = resolve(std::string(text.substr(open + 1, close - open - 1))))
            out.append(*value);
        pos = close + 1;
    }
    return out;
}

bool ExpressionUses(std::string_view text, std::string_view name)
{
    // This is a plain substring test for the exact bracketed name, so "[ name]" does not count.
    const std::string bracketed = "[" + std::string(name) + "]";
    return text.find(bracketed) != std::string_view::npos;
}

} // namespace report
