/*
 * Builds a clause by appending, so that the text and its values grow together and the placeholders
 * stay in order. A refused column or sort list adds no text and is recorded as the clause's error.
 */
#include "SqlClause.h"

#include "TableColumns.h"

TSqlClause::TSqlClause(std::string text, TSqlValues values)
    : m_text(std::move(text)), m_values(std::move(values))
{
}

TSqlClause &TSqlClause::Add(const TSqlClause &other)
{
    m_text += other.m_text;
    m_values.insert(m_values.end(), other.m_values.begin(), other.m_values.end());
    // Only the first error is kept: this clause's own error comes before the other clause's.
    if (m_error.empty())
        m_error = other.m_error;
    return *this;
}

TSqlClause &TSqlClause::AddColumn(std::string_view column, std::string_view table)
{
    if (IsTableColumn(table, column))
        m_text += column;
    else if (m_error.empty())
        m_error = "unknown column: " + std::string(column);
    return *this;
}

TSqlClause &TSqlClause::AddOrderList(std::string_view list, std::string_view table)
{
    if (IsOrderList(table, list))
        m_text += list;
    else if (m_error.empty())
        m_error = "invalid sort list: " + std::string(list);
    return *this;
}
