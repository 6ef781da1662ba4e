#pragma once
// A real database for the report tests: rows are written with SQLite
// directly, as printing would have left them, and read through the store.
#include "TestDb.h"
#include "reports/ExportStream.h"
#include "reports/ReportSelection.h"
#include "store/RowCursor.h"
#include "store/Waybilldb.h"

#include <QFile>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

class ReportsDb {
public:
    using Row = std::map<std::string, std::string>;

    ReportsDb() : db(std::make_unique<TWaybillDb>(folder.DatabasePath(), 1)) {}

    // A printed waybill of the default account with the given columns on top;
    // returns its id.
    long long AddWaybill(const Row &columns)
    {
        Row row = {{"account_id", "1234567890"},   {"tracking_number", "900000000001"},
                   {"order_no", "A1"},             {"waybill_type", "1"},
                   {"temperature", "0001"},        {"distance", "00"},
                   {"package_size", "0001"},       {"product_price", "0"},
                   {"insurance", "0"},             {"receiver_name", "王小明"},
                   {"receiver_address", "台北市中正區一路1號"},
                   {"receiver_tovrel5", "10001"},  {"send_date", "2026-03-02"},
                   {"delivery_date", "2026-03-03"}, {"delivery_timezone", "1"},
                   {"print_time", "2026-03-02 10:11:12"},
                   {"create_time", "2026-03-02 09:00:00"},
                   {"cancelled", "0"},             {"last_error", "1"},
                   {"is_barcode_mode", "0"}};
        for (const auto &[key, value] : columns)
            row[key] = value;
        std::string names, marks;
        for (const auto &[key, value] : row) {
            names += (names.empty() ? "" : ",") + key;
            marks += marks.empty() ? "?" : ",?";
        }
        Exec("INSERT INTO waybill (" + names + ") VALUES (" + marks + ")", row);
        return LastId();
    }

    // A print batch holding the waybills.
    void AddBatch(const std::string &account, const std::string &createTime, int number,
                  const std::string &caption, const std::vector<long long> &ids)
    {
        Exec("INSERT INTO waybill_group (account_id,create_time,number,caption) VALUES (?,?,?,?)",
             {{"1", account}, {"2", createTime}, {"3", std::to_string(number)}, {"4", caption}});
        const long long group = LastId();
        for (const long long id : ids)
            Exec("INSERT INTO waybill_group_print (group_id,waybill_id) VALUES (?,?)",
                 {{"1", std::to_string(group)}, {"2", std::to_string(id)}});
    }

    // An export as the program writes it: select runs the query into a
    // cursor, write streams its rows into the file; the file's bytes, or
    // "<failed>" when write or the commit failed.
    std::string StreamedExport(const std::function<bool()> &select,
                               const std::function<bool(TRowCursor &, TExportStream &)> &write)
    {
        TRowCursor rows;
        {
            const TCursorQuery into(*db, rows);
            EXPECT_TRUE(select());
        }
        const std::string path = folder.Root() + "export.txt";
        std::string error;
        {
            TExportStream out(path);
            if (!out.Open(error) || !write(rows, out) || !out.Commit(error))
                return "<failed>";
        }
        QFile file(QString::fromStdString(path));
        if (!file.open(QIODevice::ReadOnly))
            return "<failed>";
        return file.readAll().toStdString();
    }

    testdb::TestFolder folder;
    std::unique_ptr<TWaybillDb> db;

private:
    // Binds the values in key order (the callers' keys sort as the columns).
    void Exec(const std::string &sql, const Row &values)
    {
        sqlite3 *handle = nullptr;
        sqlite3_open(folder.DatabasePath().c_str(), &handle);
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(handle, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(handle));
        int index = 1;
        for (const auto &[key, value] : values) {
            if (value == "NULL")
                sqlite3_bind_null(stmt, index++);
            else
                sqlite3_bind_text(stmt, index++, value.c_str(), -1, SQLITE_TRANSIENT);
        }
        const int rc = sqlite3_step(stmt);
        sqlite3_finalize(stmt);
        m_lastId = sqlite3_last_insert_rowid(handle);
        sqlite3_close(handle);
        if (rc != SQLITE_DONE)
            throw std::runtime_error("insert failed: " + sql);
    }
    long long LastId() const { return m_lastId; }
    long long m_lastId = 0;
};

// The first five days of March 2026 by the given date column, for the
// default account of the rows above.
inline TReportSelection MarchDays(const std::string &dateColumn)
{
    TReportSelection s;
    s.dateColumn = dateColumn;
    s.firstDay = QDate(2026, 3, 1);
    s.lastDay = QDate(2026, 3, 5);
    s.defaultAccount = "1234567890";
    return s;
}
