/*
 * Opens an SQLite database file, writes rows into its waybill table through prepared statements
 * whose values are all bound as text, and reads single cells back. Insert builds the column list
 * from the map's keys, and Values walks the same map in the same order, so each value lands on its
 * column. Begin and Commit let a test group several writes into one transaction. The object owns
 * the connection handle and closes it when destroyed.
 */
#pragma once
// Rows of the waybill table written straight into a test's database file,
// and read back, with bound values.
#include <sqlite3.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace apptest {

class WaybillRows {
public:
    explicit WaybillRows(const std::string &path)
    {
        // Throws when the file cannot be opened; the busy timeout makes a statement wait up to
        // 5000 ms for a lock held by another connection instead of failing at once with
        // SQLITE_BUSY.
        if (sqlite3_open(path.c_str(), &m_db) != SQLITE_OK)
            throw std::runtime_error("cannot open " + path);
        sqlite3_busy_timeout(m_db, 5000);
    }
    ~WaybillRows() { sqlite3_close(m_db); }
    // Copying is deleted because a copy would close the same connection handle a second time.
    WaybillRows(const WaybillRows &) = delete;
    WaybillRows &operator=(const WaybillRows &) = delete;

    // Inserts one row; fields not given keep the table's defaults. The id.
    long long Insert(const std::map<std::string, std::string> &fields)
    {
        // Example: {"account_id":"8","tracking_number":"1"} gives names
        // "account_id,tracking_number" and marks "?,?". An empty map gives "() VALUES ()", which
        // does not prepare, so Run throws.
        std::string names, marks;
        for (const auto &[name, value] : fields) {
            names += (names.empty() ? "" : ",") + name;
            marks += marks.empty() ? "?" : ",?";
        }
        Run("INSERT INTO waybill (" + names + ") VALUES (" + marks + ")", Values(fields));
        // The rowid this connection inserted last, which is the row just written.
        return sqlite3_last_insert_rowid(m_db);
    }

    // Runs a statement without values (triggers, updates of test data).
    void Exec(const std::string &sql) { Run(sql, {}); }

    // The first cell of a query.
    std::string Scalar(const std::string &sql)
    {
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(m_db));
        std::string value;
        // No row, or a NULL first cell, both give an empty string; only the first row's first
        // column is read.
        if (sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_text(stmt, 0))
            value = reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
        return value;
    }

    // Rows written between Begin and Commit become visible to other connections only once Commit
    // has run.
    void Begin() { Exec("BEGIN"); }
    void Commit() { Exec("COMMIT"); }

private:
    static std::vector<std::string> Values(const std::map<std::string, std::string> &fields)
    {
        std::vector<std::string> values;
        for (const auto &field : fields)
            values.push_back(field.second);
        return values;
    }

    void Run(const std::string &sql, const std::vector<std::string> &values)
    {
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(m_db) + std::string(": ") + sql);
        // Bind positions start at 1; SQLITE_TRANSIENT makes SQLite copy each text.
        for (std::size_t i = 0; i < values.size(); ++i)
            sqlite3_bind_text(stmt, int(i + 1), values[i].c_str(), -1, SQLITE_TRANSIENT);
        // Only one step is taken, so a statement that returns rows counts as done at its first
        // row; the statement is finalized before the check, so it is freed even when Run throws.
        const int rc = sqlite3_step(stmt);
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE && rc != SQLITE_ROW)
            throw std::runtime_error(sqlite3_errmsg(m_db) + std::string(": ") + sql);
    }

    sqlite3 *m_db = nullptr;
};

} // namespace apptest
