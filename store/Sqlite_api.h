// TSqliteApi: one connection to the database file, with bound values and logged failures.
#pragma once
#include "ResultTable.h"
#include "SqlValue.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
class TLogger;
class TRowCursor;

// One connection to the program's database file. Statements report success as
// a flag and log their failures; the last query's cells stay in a result table.
// Values reach SQLite only as bound parameters.
class TSqliteApi {
public:
    // Receives the stepped rows of a query.
    class Sink {
    public:
        virtual ~Sink() = default;
        virtual void add(sqlite3_stmt *stmt) = 0;
    };
    // Sends the next query to a cursor (RowCursor.h); a member so that it
    // reaches the connection's cursor target, which nothing else sets.
    class TCursorQuery;

    TSqliteApi(const std::string &path, std::uint32_t processId);
    virtual ~TSqliteApi();
    TSqliteApi(const TSqliteApi &) = delete;
    TSqliteApi &operator=(const TSqliteApi &) = delete;

    // INSERT, UPDATE, DELETE: waits while another connection locks the file,
    // for at most LockWaitLimit.
    bool Exec(const std::string &sql, const TSqlValues &values = {});
    // SELECT or PRAGMA: refills the result table; no wait on a locked file.
    // While a TCursorQuery is alive it opens that cursor instead and leaves
    // the result table empty.
    bool Query(const std::string &sql, const TSqlValues &values = {});
    // The same into a table of the caller's; the object's own result stays.
    bool QueryInto(const std::string &sql, const TSqlValues &values, TResultTable &table);
    std::string GetValue(int row, int column);
    void ClearResult();

    bool BeginTransaction();
    // Takes the write lock at once, waiting while another connection holds
    // it: two writers that both read first could otherwise block each other.
    bool BeginWriteTransaction();
    bool Commit();
    bool Rollback();
    std::int64_t LastInsertRowId();
    bool Vacuum();
    std::string GetUserVersion();
    // Empty when the file reads as a database; else SQLite's reason. A file
    // that another connection locks counts as readable.
    std::string UnreadableReason();

    // Row count includes the header row; 1 after a failed query, 0 after ClearResult.
    int RowCount() const { return m_rowCount; }
    int ColumnCount() const { return m_columnCount; }
    const TResultTable &Result() const { return m_result; }
    // Rows changed by the last successful Exec.
    int Changes() const { return m_changes; }
    bool IsOpen() const { return m_db != nullptr; }
    const std::string &Path() const { return m_path; }
    std::uint32_t ProcessId() const { return m_processId; }

    std::chrono::milliseconds LockWaitLimit() const { return m_lockWaitLimit; }
    void SetLockWaitLimit(std::chrono::milliseconds limit) { m_lockWaitLimit = limit; }

protected:
    TSqliteApi(const std::string &path, std::uint32_t processId, std::string className);
    const std::string &ClassName() const { return m_className; }
    // A query the object refuses to run: logged and left as a failed query.
    void RefuseQuery(const std::string &sql, const TSqlValues &values, const std::string &why);
    // A query whose rows go to the sink as they are stepped, kept nowhere.
    bool QueryRows(const std::string &sql, const TSqlValues &values, Sink &rows);
    void Log(const char *level, const char *tag, const std::string &text);
    void LogFailure(const char *tag, const std::string &first, const char *codeTag, int code,
                    const std::string &message);

private:
    struct Outcome {
        int code = 0;
        std::string message;
        bool ok() const { return code == 0; }
        bool locked() const;
    };
    enum class Wait { Once, WhileLocked };

    void open();
    Outcome run(const std::string &sql, const TSqlValues &values, Sink *rows);
    sqlite3_stmt *prepare(const std::string &sql, bool &cached, std::string &tail, Outcome &outcome);
    void release(sqlite3_stmt *stmt, bool cached);
    // failText: what the failure line shows; empty for the statement itself.
    bool execute(const std::string &sql, const TSqlValues &values, Wait wait, const char *lockTag,
                 const char *excpTag, const char *failTag, const char *codeTag,
                 const std::string &failText);
    void dropCache();
    bool openCursor(const std::string &sql, const TSqlValues &values, TRowCursor &cursor);

    std::string m_path;
    std::string m_className;
    sqlite3 *m_db = nullptr;
    int m_columnCount = 0;
    int m_rowCount = 0;
    int m_changes = 0;
    std::uint32_t m_processId = 0;
    TResultTable m_result;
    Outcome m_openError;
    std::chrono::milliseconds m_lockWaitLimit{30000};
    std::unordered_map<std::string, sqlite3_stmt *> m_cache;
    TRowCursor *m_cursorTarget = nullptr;
};
