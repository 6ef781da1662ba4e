/*
 * Reads and writes a database file directly through the SQLite C API. BookRows runs one SELECT
 * over the customers table and flattens each row into one string. RunSql opens the file, executes
 * a statement batch and closes it, so each call uses its own connection.
 */
#pragma once
// The receiver book of a real database file, read back straight through SQLite.
#include <sqlite3.h>

#include <string>
#include <vector>

// code|name|address|phone|mobile of every receiver, NULL shown as "<null>", by id.
inline std::vector<std::string> BookRows(const std::string &database,
                                         const std::string &columns = "code,name,address,phone,mobile")
{
    std::vector<std::string> rows;
    sqlite3 *db = nullptr;
    if (sqlite3_open(database.c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return rows;
    }
    sqlite3_stmt *stmt = nullptr;
    // The column list is pasted into the SQL as given, so a caller can choose any subset; ORDER BY
    // id keeps the row order stable for comparisons.
    const std::string sql = "SELECT " + columns + " FROM customers ORDER BY id";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            std::string row;
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                const auto *text = sqlite3_column_text(stmt, c);
                // The separator goes before every column except the first, so a row of C1, 王小明 and
                // NULL becomes "C1|王小明|<null>".
                row += (c ? "|" : "") + (text ? std::string(reinterpret_cast<const char *>(text)) : "<null>");
            }
            rows.push_back(row);
        }
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

inline void RunSql(const std::string &database, const std::string &sql)
{
    sqlite3 *db = nullptr;
    sqlite3_open(database.c_str(), &db);
    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
}
