// TSqlClause: a WHERE or ORDER BY part with bound values and checked column names.
#pragma once
#include "SqlValue.h"

#include <string>
#include <string_view>

// A WHERE, AND or ORDER BY part that a caller hands to a statement of the
// store: text with "?" placeholders plus the values that fill them, in order.
// Values never become part of the text; column names taken from configuration
// go through AddColumn/AddOrderList, which accept only columns of the table.
class TSqlClause {
public:
    TSqlClause() = default;
    explicit TSqlClause(std::string text, TSqlValues values = {});

    // Appends fixed SQL text and the values of its placeholders.
    template <class... V>
    TSqlClause &Add(std::string_view text, V &&...values)
    {
        m_text += text;
        (m_values.emplace_back(toValue(std::forward<V>(values))), ...);
        return *this;
    }
    TSqlClause &Add(const TSqlClause &other);
    // A column name from configuration; an unknown name spoils the clause.
    TSqlClause &AddColumn(std::string_view column, std::string_view table = "waybill");
    // A sort list from configuration ("a, b DESC"); anything else spoils the clause.
    TSqlClause &AddOrderList(std::string_view list, std::string_view table = "waybill");

    const std::string &Text() const { return m_text; }
    const TSqlValues &Values() const { return m_values; }
    bool IsEmpty() const { return m_text.empty(); }
    // False once a checked name was refused; the store then runs nothing.
    bool IsValid() const { return m_error.empty(); }
    const std::string &Error() const { return m_error; }
    // The text with its values as literals, as log lines show it.
    std::string Expanded() const { return ExpandSql(m_text, m_values); }

private:
    static TSqlValue toValue(TSqlValue v) { return v; }
    static TSqlValue toValue(const char *v) { return std::string(v); }
    static TSqlValue toValue(std::string_view v) { return std::string(v); }
    static TSqlValue toValue(int v) { return std::int64_t(v); }
    static TSqlValue toValue(long v) { return std::int64_t(v); }
    static TSqlValue toValue(long long v) { return std::int64_t(v); }

    std::string m_text;
    TSqlValues m_values;
    std::string m_error;
};
