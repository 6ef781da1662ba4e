// A query's rows read one at a time from its statement, for walking large results.
#pragma once
#include "SqlValue.h"
#include "Sqlite_api.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// The rows of one query read one at a time from its statement, for callers
// that walk a large result once: only the current row is in memory. A query
// of the connection fills the cursor instead of the result table while a
// TCursorQuery is alive. The connection must outlive the cursor.
class TRowCursor {
public:
    TRowCursor() = default;
    ~TRowCursor();
    TRowCursor(const TRowCursor &) = delete;
    TRowCursor &operator=(const TRowCursor &) = delete;

    // A statement was prepared; false also after a refused or failed query.
    bool IsOpen() const { return m_stmt != nullptr; }
    // Moves to the next row; false after the last row and on a failure.
    bool Next();
    // A step failed; Error() tells why.
    bool Failed() const { return !m_error.empty(); }
    const std::string &Error() const { return m_error; }

    int ColumnCount() const { return int(m_names.size()); }
    // The name (or alias) the query gives the column.
    const std::string &ColumnName(int column) const { return m_names[std::size_t(column)]; }
    // The first column of that name, ASCII letters folded; -1 for none.
    int ColumnOf(std::string_view name) const;
    // The current row's cell as text, "" for NULL; valid until the next Next().
    std::string_view Text(int column) const;

    // The number of rows the whole query gives, counted by a statement of
    // its own, so that the walk itself stays where it is; -1 on a failure.
    std::int64_t CountRows();

    // The connection hands over a statement it prepared: the cursor takes it
    // and binds copies of the values.
    bool Open(sqlite3 *db, sqlite3_stmt *stmt, const std::string &sql, const TSqlValues &values,
              std::string &error);

private:
    void close();

    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_stmt = nullptr;
    std::string m_sql;
    TSqlValues m_values;
    std::vector<std::string> m_names;
    std::string m_error;
    bool m_done = false;
};

// The statement without its closing " ORDER BY" list of plain column names,
// which a count does not need (and which keeps SQLite from flattening it);
// any other statement as it is.
std::string WithoutTrailingOrder(const std::string &sql);

// While alive, the next query of the connection opens the cursor instead of
// filling the result table (the statements that build the query stay where
// they are).
class TSqliteApi::TCursorQuery {
public:
    TCursorQuery(TSqliteApi &db, TRowCursor &cursor);
    ~TCursorQuery();
    TCursorQuery(const TCursorQuery &) = delete;
    TCursorQuery &operator=(const TCursorQuery &) = delete;

private:
    TSqliteApi &m_db;
};
using TCursorQuery = TSqliteApi::TCursorQuery;
