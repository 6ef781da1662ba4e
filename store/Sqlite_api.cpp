/*
 * Wraps one SQLite connection used from one thread. Every statement passes through run: it
 * prepares each statement of the text in turn, reusing cached prepared statements, binds the
 * values in order across them, steps rows into an optional Sink, then resets or finalizes. Exec
 * and the transaction calls go through execute, which retries while the file is locked and logs
 * failures. Query, QueryInto and QueryRows feed rows into a TableSink, which fills a result table
 * whose row 0 is the column header. The statement cache, change count, row and column counts and
 * the cursor target are state shared between these calls.
 */
#include "Sqlite_api.h"

#include "RowCursor.h"

#include "foundation/Logger.h"

#include <sqlite3.h>

#include <cstring>
#include <exception>
#include <thread>
#include <utility>

namespace {

// When 64 statements are cached, the whole cache is finalized and starts over; no single statement
// is evicted.
constexpr std::size_t kCacheLimit = 64;
// Pause between retries of a locked statement. It is also reserved from the wait limit, so the
// last sleep cannot overrun it.
constexpr auto kLockPause = std::chrono::milliseconds(10);

// True when only whitespace and semicolons follow the first statement, so "SELECT 1;\n" counts as
// a single statement and can be cached.
bool isBlankTail(const char *tail)
{
    for (; *tail; ++tail)
        if (*tail != ' ' && *tail != '\t' && *tail != '\r' && *tail != '\n' && *tail != ';')
            return false;
    return true;
}

// With SQLITE_STATIC, SQLite reads the caller's bytes without copying them, so the bound text must
// stay alive until release. A monostate binds as NULL.
int bind(sqlite3_stmt *stmt, int index, const TSqlValue &value)
{
    if (const auto *text = std::get_if<std::string>(&value))
        return sqlite3_bind_text(stmt, index, text->data(), int(text->size()), SQLITE_STATIC);
    if (const auto *view = std::get_if<std::string_view>(&value))
        return sqlite3_bind_text(stmt, index, view->data(), int(view->size()), SQLITE_STATIC);
    if (const auto *number = std::get_if<std::int64_t>(&value))
        return sqlite3_bind_int64(stmt, index, *number);
    return sqlite3_bind_null(stmt, index);
}

} // namespace

namespace {

// Collects the rows of a query the way the engine's table interface does: the
// header only when there is at least one row.
class TableSink : public TSqliteApi::Sink {
public:
    // Clearing here means a failed query never leaves earlier rows behind.
    explicit TableSink(TResultTable &table) : m_table(table) { m_table.Clear(); }
    void add(sqlite3_stmt *stmt) override
    {
        // The header is written once, from the first data row, so the column count stays 0 for a
        // result with no rows.
        if (m_dataRows == 0) {
            m_columns = sqlite3_column_count(stmt);
            m_table.SetColumns(m_columns);
            for (int c = 0; c < m_columns; ++c) {
                const char *name = sqlite3_column_name(stmt, c);
                m_table.AddCell(name ? name : "");
            }
        }
        for (int c = 0; c < m_columns; ++c) {
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, c));
            // A NULL column gives a null pointer and becomes an empty cell. The length comes from
            // sqlite3_column_bytes, so embedded NUL characters are kept.
            m_table.AddCell(text ? std::string_view(text, std::size_t(sqlite3_column_bytes(stmt, c)))
                                 : std::string_view());
        }
        ++m_dataRows;
    }
    int dataRows() const { return m_dataRows; }
    int columns() const { return m_columns; }
    // A result without rows is one empty row; a failed one has none.
    void finish(bool ok)
    {
        if (!ok)
            m_table.Clear();
        else if (m_dataRows == 0)
            m_table.AddEmptyRow();
    }

private:
    TResultTable &m_table;
    int m_dataRows = 0;
    int m_columns = 0;
};

} // namespace

bool TSqliteApi::Outcome::locked() const
{
    // A lock conflict is recognized by the message text, not by the code, so any error whose
    // message contains these words counts as locked.
    return message.find("database is locked") != std::string::npos;
}

TSqliteApi::TSqliteApi(const std::string &path, std::uint32_t processId)
    : TSqliteApi(path, processId, "TSqliteApi")
{
}

TSqliteApi::TSqliteApi(const std::string &path, std::uint32_t processId, std::string className)
    : m_path(path), m_className(std::move(className)), m_processId(processId)
{
    // A failed open does not throw. m_db stays null, and later calls report m_openError.
    open();
    Log("INFO", "32", "SQLite Version:" + std::string(SQLITE_VERSION) + " ("
                          + std::to_string(SQLITE_VERSION_NUMBER) + ")");
}

TSqliteApi::~TSqliteApi()
{
    dropCache();
    if (m_db && sqlite3_close(m_db) != SQLITE_OK)
        Log("ERROR", "45", "sqlite3_close");
}

void TSqliteApi::open()
{
    // The file comes with the installation; a missing one is an error, never a new database.
    // One thread uses a connection, so the engine's own mutexes are not needed.
    const int rc = sqlite3_open_v2(m_path.c_str(), &m_db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK)
        return;
    // sqlite3_open_v2 can return a handle even when it fails. That handle's message is more
    // specific than the generic text for the code, and the handle must still be closed.
    m_openError.code = m_db ? sqlite3_errcode(m_db) : rc;
    m_openError.message = m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc);
    Log("ERROR", "24", "error code=" + std::to_string(m_openError.code) + ",message="
                           + m_openError.message);
    sqlite3_close(m_db);
    m_db = nullptr;
}

void TSqliteApi::Log(const char *level, const char *tag, const std::string &text)
{
    TLogger::ForUnit<TSqliteApi>().Write(level, m_processId, tag, "[" + m_className + "]" + text);
}

void TSqliteApi::LogFailure(const char *tag, const std::string &first, const char *codeTag,
                            int code, const std::string &message)
{
    Log("ERROR", tag, first);
    Log("ERROR", codeTag, "error code=" + std::to_string(code) + ",message=" + message);
}

void TSqliteApi::RefuseQuery(const std::string &sql, const TSqlValues &values,
                             const std::string &why)
{
    // Leaves the counts as a failed Query does: one header row, no columns.
    m_rowCount = 1;
    m_columnCount = 0;
    LogFailure("182", ExpandSql(sql, values), "184", SQLITE_ERROR, why);
}

void TSqliteApi::dropCache()
{
    for (auto &entry : m_cache)
        sqlite3_finalize(entry.second);
    m_cache.clear();
}

// Returns the prepared first statement of the text, and puts any further statements into tail.
// Only a text that is one statement is cached, keyed by its exact text. A null return with an ok
// outcome means the text held no statement, for example only blanks or comments.
sqlite3_stmt *TSqliteApi::prepare(const std::string &sql, bool &cached, std::string &tail,
                                  Outcome &outcome)
{
    tail.clear();
    if (auto hit = m_cache.find(sql); hit != m_cache.end()) {
        cached = true;
        return hit->second;
    }
    cached = false;
    sqlite3_stmt *stmt = nullptr;
    const char *rest = nullptr;
    // Passing a size that includes the terminating NUL lets SQLite avoid copying the text.
    const int rc = sqlite3_prepare_v2(m_db, sql.c_str(), int(sql.size()) + 1, &stmt, &rest);
    if (rc != SQLITE_OK) {
        outcome = {sqlite3_errcode(m_db), sqlite3_errmsg(m_db)};
        sqlite3_finalize(stmt);
        return nullptr;
    }
    // A text with several statements is prepared anew on each run, because caching its first
    // statement under the whole text would lose the tail.
    if (rest && !isBlankTail(rest)) {
        tail = rest;
        return stmt;
    }
    if (stmt) {
        // For example, the 65th distinct statement finalizes the previous 64 before it is stored.
        if (m_cache.size() >= kCacheLimit)
            dropCache();
        m_cache.emplace(sql, stmt);
        cached = true;
    }
    return stmt;
}

// Cached statements are reset and unbound for their next use; the others are finalized. Either
// way, stmt must not be stepped again by the caller.
void TSqliteApi::release(sqlite3_stmt *stmt, bool cached)
{
    if (!cached) {
        sqlite3_finalize(stmt);
        return;
    }
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
}

// Values are consumed left to right across statements. For example, "INSERT ... (?,?); UPDATE ...
// ?" with three values binds two to the first statement and one to the second. The first failure
// stops the run and is returned.
TSqliteApi::Outcome TSqliteApi::run(const std::string &sql, const TSqlValues &values, Sink *rows)
{
    if (!m_db)
        return m_openError;
    std::size_t next = 0;
    // Most statements are one: the text is copied only to run a tail.
    std::string rest;
    const std::string *text = &sql;
    while (true) {
        Outcome outcome;
        bool cached = false;
        std::string tail;
        sqlite3_stmt *stmt = prepare(*text, cached, tail, outcome);
        if (!outcome.ok())
            return outcome;
        if (!stmt)
            break;
        const int count = sqlite3_bind_parameter_count(stmt);
        // Too few values are caught before anything is bound, so no half-bound statement is
        // stepped.
        if (next + std::size_t(count) > values.size()) {
            release(stmt, cached);
            return {SQLITE_RANGE, "the statement has more placeholders than values"};
        }
        for (int i = 1; i <= count; ++i) {
            if (bind(stmt, i, values[next++]) != SQLITE_OK) {
                outcome = {sqlite3_errcode(m_db), sqlite3_errmsg(m_db)};
                release(stmt, cached);
                return outcome;
            }
        }
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
            if (rows)
                rows->add(stmt);
        if (rc != SQLITE_DONE) {
            outcome = {sqlite3_errcode(m_db), sqlite3_errmsg(m_db)};
            release(stmt, cached);
            return outcome;
        }
        // Recorded for each statement, so after several statements it holds the last one's count.
        m_changes = sqlite3_changes(m_db);
        release(stmt, cached);
        if (tail.empty())
            break;
        // The tail moves into rest before the next prepare, which clears tail; text then points at
        // storage that lives through the loop.
        rest = std::move(tail);
        text = &rest;
    }
    // This is checked only after all statements ran, so with a value left over the earlier
    // statements have already changed data when the error returns.
    if (next != values.size())
        return {SQLITE_RANGE, "the statement has fewer placeholders than values"};
    return {};
}

bool TSqliteApi::execute(const std::string &sql, const TSqlValues &values, Wait wait,
                         const char *lockTag, const char *excpTag, const char *failTag,
                         const char *codeTag, const std::string &failText)
{
    // Reset first, so that a failure never shows the count of an earlier statement.
    m_changes = 0;
    Outcome outcome;
    try {
        const auto start = std::chrono::steady_clock::now();
        while (true) {
            outcome = run(sql, values, nullptr);
            if (outcome.ok())
                return true;
            if (wait == Wait::Once || !outcome.locked())
                break;
            // Another connection holds the file: wait it out, but not forever.
            if (std::chrono::steady_clock::now() - start + kLockPause > m_lockWaitLimit)
                break;
            std::this_thread::sleep_for(kLockPause);
            // The retry line names no class, only the statement.
            TLogger::ForUnit<TSqliteApi>().Write("DASKLOG", m_processId, lockTag,
                                                 "SQL=" + ExpandSql(sql, values));
        }
    } catch (const std::exception &e) {
        // An exception carries no SQLite message, so the code is taken from the connection, or
        // from the open error when there is none, and the message stays empty.
        const int code = m_db ? sqlite3_errcode(m_db) : m_openError.code;
        Log("EXCP", excpTag, "error code=" + std::to_string(code) + ",message=" + e.what());
        outcome = {code, std::string()};
    }
    m_changes = 0;
    LogFailure(failTag, failText.empty() ? ExpandSql(sql, values) : failText, codeTag,
               outcome.code, outcome.message);
    return false;
}

bool TSqliteApi::Exec(const std::string &sql, const TSqlValues &values)
{
    return execute(sql, values, Wait::WhileLocked, "97", "114", "121", "123", {});
}

// Prepares directly, bypassing the cache, and hands the statement to the cursor. Texts with more
// than one statement, or with none, are refused.
bool TSqliteApi::openCursor(const std::string &sql, const TSqlValues &values, TRowCursor &cursor)
{
    ClearResult();
    m_columnCount = 0;
    Outcome outcome = m_openError;
    if (m_db) {
        sqlite3_stmt *stmt = nullptr;
        const char *rest = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.c_str(), int(sql.size()) + 1, &stmt, &rest) != SQLITE_OK)
            outcome = {sqlite3_errcode(m_db), sqlite3_errmsg(m_db)};
        else if (!stmt || (rest && !isBlankTail(rest))) {
            sqlite3_finalize(stmt);
            outcome = {SQLITE_MISUSE, "a cursor reads one SELECT"};
        } else if (!cursor.Open(m_db, stmt, sql, values, outcome.message)) {
            outcome.code = SQLITE_RANGE;
        }
    }
    if (outcome.ok())
        return true;
    LogFailure("182", ExpandSql(sql, values), "184", outcome.code, outcome.message);
    return false;
}

bool TSqliteApi::Query(const std::string &sql, const TSqlValues &values)
{
    // The exchange clears the target, so only the one query after a TCursorQuery goes to the
    // cursor.
    if (TRowCursor *cursor = std::exchange(m_cursorTarget, nullptr))
        return openCursor(sql, values, *cursor);
    // The previous result goes before the next one is read.
    TableSink rows(m_result);
    const bool ok = QueryRows(sql, values, rows);
    rows.finish(ok);
    if (!ok) {
        // As the engine's table interface: no rows and no columns, plus the header.
        m_rowCount = 1;
        m_columnCount = 0;
        return false;
    }
    // One is added for the header row: three data rows give RowCount 4, with data in rows 1 to 3.
    m_rowCount = rows.dataRows() + 1;
    m_columnCount = rows.columns();
    return true;
}

bool TSqliteApi::QueryInto(const std::string &sql, const TSqlValues &values, TResultTable &table)
{
    TableSink rows(table);
    const bool ok = QueryRows(sql, values, rows);
    rows.finish(ok);
    return ok;
}

bool TSqliteApi::QueryRows(const std::string &sql, const TSqlValues &values, Sink &rows)
{
    Outcome outcome;
    try {
        outcome = run(sql, values, &rows);
    } catch (const std::exception &e) {
        const int code = m_db ? sqlite3_errcode(m_db) : m_openError.code;
        Log("EXCP", "155", "error code=" + std::to_string(code) + ",message=" + e.what());
        // A code of 0 becomes SQLITE_ERROR, because an Outcome with code 0 reads as success.
        outcome = {code ? code : SQLITE_ERROR, std::string()};
    }
    if (outcome.ok())
        return true;
    LogFailure("182", ExpandSql(sql, values), "184", outcome.code, outcome.message);
    return false;
}

std::string TSqliteApi::GetValue(int row, int column)
{
    // Both the stored counts and the table's own size are checked, so counts that differ from the
    // table cannot index past it.
    if (row >= 0 && row < m_rowCount && column >= 0 && column < m_columnCount
        && row < m_result.Rows() && column < m_result.Columns())
        return std::string(m_result.At(row, column));
    Log("ERROR", "197", "超過指定的範圍");
    return {};
}

void TSqliteApi::ClearResult()
{
    m_result.Clear();
    m_rowCount = 0;
}

bool TSqliteApi::BeginTransaction()
{
    // Runs once, without waiting for a locked file.
    return execute("begin transaction", {}, Wait::Once, "", "225", "232", "234",
                   "begin transaction");
}

bool TSqliteApi::BeginWriteTransaction()
{
    return execute("begin immediate transaction", {}, Wait::WhileLocked, "225", "225", "232",
                   "234", "begin immediate transaction");
}

bool TSqliteApi::Commit()
{
    return execute("commit transaction", {}, Wait::WhileLocked, "261", "278", "285", "287",
                   "commit transaction");
}

bool TSqliteApi::Rollback()
{
    return execute("rollback transaction", {}, Wait::WhileLocked, "314", "331", "338", "340",
                   "rollback transaction");
}

bool TSqliteApi::Vacuum()
{
    // VACUUM cannot run while statements of this connection are prepared.
    dropCache();
    // Runs once, without waiting for a locked file.
    return execute("VACUUM;", {}, Wait::Once, "", "372", "379", "381", "VACUUM;");
}

std::int64_t TSqliteApi::LastInsertRowId()
{
    if (!m_db) {
        Log("EXCP", "355", "error code=" + std::to_string(m_openError.code) + ",message="
                               + m_openError.message);
        return 0;
    }
    // The rowid of the last insert on this connection; 0 is returned when the file never opened.
    return sqlite3_last_insert_rowid(m_db);
}

std::string TSqliteApi::UnreadableReason()
{
    if (!m_db)
        return m_openError.message;
    // The schema lies beyond the header: a file cut short or of another kind
    // fails here even where the header alone still reads.
    sqlite3_stmt *stmt = nullptr;
    // Stepping the count makes SQLite read the schema pages, not just the header.
    int code = sqlite3_prepare_v2(m_db, "SELECT count(*) FROM sqlite_master", -1, &stmt, nullptr);
    if (code == SQLITE_OK)
        code = sqlite3_step(stmt);
    const std::string reason = sqlite3_errmsg(m_db);
    sqlite3_finalize(stmt);
    // Masking to the low byte maps extended result codes to their primary code, so busy and locked
    // variants also count as readable.
    const int primary = code & 0xff;
    if (code == SQLITE_ROW || primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        return {};
    return reason;
}

std::string TSqliteApi::GetUserVersion()
{
    static const std::string kPragma = "PRAGMA user_version;";
    std::string version;
    try {
        const bool ok = Query(kPragma);
        // Row 0 is the header, so the version is in row 1.
        if (m_rowCount > 0)
            version = GetValue(1, 0);
        if (!ok) {
            const int code = m_db ? sqlite3_errcode(m_db) : m_openError.code;
            const std::string message = m_db ? sqlite3_errmsg(m_db) : m_openError.message;
            LogFailure("409", kPragma, "411", code, message);
        }
    } catch (const std::exception &e) {
        const int code = m_db ? sqlite3_errcode(m_db) : m_openError.code;
        Log("EXCP", "402", "error code=" + std::to_string(code) + ",message=" + e.what());
        return {};
    }
    return version;
}
