// The store tests' fixture: a fresh database, a plain second connection and the log.
#pragma once
#include "TestDb.h"
#include "platform/Clock.h"
#include "store/Waybilldb.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

// A second, plain connection on the test database: sets up rows and reads
// them back without going through the code under test.
class RawDb {
public:
    explicit RawDb(const std::string &path)
    {
        sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
    }
    ~RawDb() { sqlite3_close(m_db); }
    RawDb(const RawDb &) = delete;
    RawDb &operator=(const RawDb &) = delete;

    int Exec(const std::string &sql)
    {
        return sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, nullptr);
    }
    // The first column of the first row; "<null>" for NULL, "<none>" without a row.
    std::string Scalar(const std::string &sql)
    {
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
            return "<error:" + std::string(sqlite3_errmsg(m_db)) + ">";
        std::string value = "<none>";
        if (sqlite3_step(stmt) == SQLITE_ROW) {
            const auto *text = sqlite3_column_text(stmt, 0);
            value = text ? reinterpret_cast<const char *>(text) : "<null>";
        }
        sqlite3_finalize(stmt);
        return value;
    }
    std::string TypeOf(const std::string &column, const std::string &where)
    {
        return Scalar("SELECT typeof(" + column + ") FROM waybill WHERE " + where);
    }
    sqlite3 *Handle() { return m_db; }

private:
    sqlite3 *m_db = nullptr;
};

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = std::make_unique<testdb::TestFolder>("storetests" + std::to_string(getpid()));
        db = std::make_unique<TWaybillDb>(folder->DatabasePath(), 4711);
        raw = std::make_unique<RawDb>(folder->DatabasePath());
    }
    void TearDown() override
    {
        raw.reset();
        db.reset();
        platform::ResetClock();
        folder.reset();
    }

    // Lines of the log whose level is given (all when empty).
    std::vector<testdb::LogLine> Log(const std::string &level = {}) const
    {
        std::vector<testdb::LogLine> lines;
        for (const std::string &line : folder->LogLines()) {
            testdb::LogLine parsed = testdb::ParseLogLine(line);
            if (level.empty() || parsed.level == level)
                lines.push_back(parsed);
        }
        return lines;
    }
    // The statement text of the last failure logged with tag "121" (exec) or
    // "182" (query), without the "[TWaybillDb]" mark.
    std::string LastFailedStatement() const
    {
        std::string text;
        for (const testdb::LogLine &line : Log("ERROR"))
            if (line.tag == "121" || line.tag == "182")
                text = line.text.substr(std::string("[TWaybillDb]").size());
        return text;
    }
    // Hides the table so the next statement on it fails and logs its text.
    void HideTable(const std::string &table)
    {
        ASSERT_EQ(raw->Exec("ALTER TABLE " + table + " RENAME TO hidden_" + table), SQLITE_OK);
    }
    std::vector<std::string> Header() const
    {
        std::vector<std::string> names;
        for (int c = 0; c < db->ColumnCount(); ++c)
            names.push_back(db->GetField(0, c));
        return names;
    }
    // A value of the result by column name in row 1.
    std::string Field(const std::string &name, int row = 1) const
    {
        for (int c = 0; c < db->ColumnCount(); ++c)
            if (db->GetField(0, c) == name)
                return db->GetField(row, c);
        return "<no column " + name + ">";
    }
    // Stores a waybill through the store and returns its id.
    std::string Insert(TWaybill waybill)
    {
        EXPECT_TRUE(db->InsertWaybill(waybill));
        return std::to_string(db->LastInsertRowId());
    }
    static TWaybill Sample(const std::string &account = "1234567890")
    {
        TWaybill w;
        w.Set("account_id", account);
        w.Set("waybill_type", "1");
        w.Set("order_no", "ORD-1");
        w.Set("receiver_name", "王小明");
        w.Set("receiver_address", "台北市中正區重慶南路一段122號");
        w.Set("product_price", "0");
        w.Set("quantity", "1");
        w.Set("piece_count", "0");
        w.Set("piece_index", "0");
        w.Set("temperature", "0001");
        w.Set("package_size", "0001");
        return w;
    }

    std::unique_ptr<testdb::TestFolder> folder;
    std::unique_ptr<TWaybillDb> db;
    std::unique_ptr<RawDb> raw;
};
