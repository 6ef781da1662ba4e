/*
 * Walks a query one row at a time on a statement the connection prepared. Open takes the
 * statement, binds owned copies of the values and reads the column names once. Next then steps
 * until the last row or an error, and Text reads cells of the current row. CountRows runs a
 * separate count(*) over the same SQL and values, and TCursorQuery points the connection at a
 * cursor for as long as it lives.
 */
#include "RowCursor.h"

#include "Sqlite_api.h"
#include "platform/TextCompare.h"

#include <sqlite3.h>

namespace {

// Binds values that stay alive as long as the statement.
int bindAll(sqlite3_stmt *stmt, const TSqlValues &values)
{
    // Placeholders are numbered from 1. SQLITE_STATIC makes SQLite keep pointers to the text, so
    // the values must live as long as the statement. Only owned copies reach here, so a
    // string_view never falls to the NULL branch.
    for (std::size_t i = 0; i < values.size(); ++i) {
        const int index = int(i) + 1;
        const TSqlValue &value = values[i];
        int rc = SQLITE_OK;
        if (const auto *text = std::get_if<std::string>(&value))
            rc = sqlite3_bind_text(stmt, index, text->data(), int(text->size()), SQLITE_STATIC);
        else if (const auto *number = std::get_if<std::int64_t>(&value))
            rc = sqlite3_bind_int64(stmt, index, *number);
        else
            rc = sqlite3_bind_null(stmt, index);
        // The first failed bind stops the loop, and its code is returned.
        if (rc != SQLITE_OK)
            return rc;
    }
    return SQLITE_OK;
}

// Borrowed text becomes owned text.
TSqlValues ownedCopy(const TSqlValues &values)
{
    TSqlValues owned;
    owned.reserve(values.size());
    for (const TSqlValue &value : values) {
        if (const auto *view = std::get_if<std::string_view>(&value))
            owned.emplace_back(std::string(*view));
        else
            owned.push_back(value);
    }
    return owned;
}

} // namespace

std::string WithoutTrailingOrder(const std::string &sql)
{
    // Only the last " ORDER BY " counts. Any parenthesis, quote, placeholder or semicolon after it
    // keeps the whole statement. For example, "SELECT a FROM t ORDER BY a DESC" becomes "SELECT a
    // FROM t", while "... ORDER BY f(a)" stays as it is.
    const std::size_t order = sql.rfind(" ORDER BY ");
    if (order == std::string::npos ||
        sql.find_first_of("()'\"?;", order) != std::string::npos)
        return sql;
    return sql.substr(0, order);
}

TRowCursor::~TRowCursor() { close(); }

void TRowCursor::close()
{
    if (m_stmt)
        sqlite3_finalize(m_stmt);
    m_stmt = nullptr;
    m_names.clear();
}

bool TRowCursor::Open(sqlite3 *db, sqlite3_stmt *stmt, const std::string &sql, const TSqlValues &values,
                      std::string &error)
{
    // Reopening finalizes the previous statement first. Every failure below calls close, which
    // finalizes the handed-over statement and leaves IsOpen false.
    close();
    m_error.clear();
    m_done = false;
    m_db = db;
    m_stmt = stmt;
    m_sql = sql;
    m_values = ownedCopy(values);
    // Unbound placeholders would silently read as NULL in SQLite, so a mismatch in number is
    // refused before binding.
    if (sqlite3_bind_parameter_count(stmt) != int(m_values.size())) {
        error = "the statement's placeholders and values differ in number";
        close();
        return false;
    }
    if (bindAll(stmt, m_values) != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        close();
        return false;
    }
    for (int column = 0; column < sqlite3_column_count(stmt); ++column) {
        const char *name = sqlite3_column_name(stmt, column);
        // A null column name is stored as an empty name.
        m_names.emplace_back(name ? name : "");
    }
    return true;
}

bool TRowCursor::Next()
{
    // Once the walk is done or an error is recorded, Next does not step again.
    if (!m_stmt || m_done || Failed())
        return false;
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    // The message is read before the reset.
    if (rc != SQLITE_DONE)
        m_error = sqlite3_errmsg(m_db);
    // Done: the statement lets its read lock go; a further step would start over.
    sqlite3_reset(m_stmt);
    m_done = true;
    return false;
}

int TRowCursor::ColumnOf(std::string_view name) const
{
    // A linear scan in which the first match wins.
    for (std::size_t i = 0; i < m_names.size(); ++i)
        if (SameTextBytes(m_names[i], name))
            return int(i);
    return -1;
}

std::string_view TRowCursor::Text(int column) const
{
    // A NULL cell gives a null pointer and so an empty view. The byte count is read after the
    // text.
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    if (!text)
        return {};
    return {text, std::size_t(sqlite3_column_bytes(m_stmt, column))};
}

std::int64_t TRowCursor::CountRows()
{
    // The result is -1 before any Open, because m_sql is still empty.
    if (!m_db || m_sql.empty())
        return -1;
    sqlite3_stmt *count = nullptr;
    const std::string sql = "SELECT count(*) FROM (" + WithoutTrailingOrder(m_sql) + ")";
    std::int64_t rows = -1;
    // The count statement is prepared anew on every call with the same values. A failure is stored
    // in m_error, so Failed() turns true and later Next calls return false.
    if (sqlite3_prepare_v2(m_db, sql.c_str(), int(sql.size()), &count, nullptr) == SQLITE_OK &&
        bindAll(count, m_values) == SQLITE_OK && sqlite3_step(count) == SQLITE_ROW)
        rows = sqlite3_column_int64(count, 0);
    else
        m_error = sqlite3_errmsg(m_db);
    sqlite3_finalize(count);
    return rows;
}

// The target is set for the guard's lifetime and cleared by its destructor.
TSqliteApi::TCursorQuery::TCursorQuery(TSqliteApi &db, TRowCursor &cursor) : m_db(db) { m_db.m_cursorTarget = &cursor; }

TSqliteApi::TCursorQuery::~TCursorQuery() { m_db.m_cursorTarget = nullptr; }
