/*
 * Turns bound values into SQL text for log lines. SqlLiteral writes one value, and ExpandSql walks
 * a statement, copying quoted runs as they are and replacing each bare "?" with the next value's
 * literal.
 */
#include "SqlValue.h"

std::string SqlLiteral(const TSqlValue &value)
{
    if (std::holds_alternative<std::monostate>(value))
        return "NULL";
    if (const auto *number = std::get_if<std::int64_t>(&value))
        return std::to_string(*number);
    const std::string_view text = std::holds_alternative<std::string>(value)
                                      ? std::string_view(std::get<std::string>(value))
                                      : std::get<std::string_view>(value);
    std::string literal;
    literal.reserve(text.size() + 2);
    literal += '\'';
    for (char c : text) {
        literal += c;
        // Doubling the quote keeps the literal one token, so the text it's becomes 'it''s'.
        if (c == '\'')
            literal += '\'';
    }
    literal += '\'';
    return literal;
}

std::string ExpandSql(const std::string &sql, const TSqlValues &values)
{
    std::string out;
    out.reserve(sql.size() + values.size() * 8);
    std::size_t next = 0;
    char quote = 0;
    for (char c : sql) {
        // A doubled quote inside a literal closes the run and opens it again, so in 'a''?' the "?"
        // stays quoted and is never replaced.
        if (quote) {
            out += c;
            if (c == quote)
                quote = 0;
        } else if (c == '\'' || c == '"' || c == '`') {
            quote = c;
            out += c;
        } else if (c == '?' && next < values.size()) {
            out += SqlLiteral(values[next++]);
        } else {
            out += c;
        }
    }
    return out;
}
