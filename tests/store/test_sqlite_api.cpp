/*
 * Exercises the store's SQLite wrapper through the StoreTest fixture, where db is the store under
 * test, raw is a second connection used to inspect rows and hold locks, and Log(level) returns the
 * captured lines of one level, each with a numeric tag and a text. A query result is a table whose
 * row 0 holds the column names and whose later rows hold cells as text, so one data row gives
 * RowCount 2. Failures are checked by their ERROR lines, which pair the statement (bound values
 * written in) with the engine's code and message. LockTest adds the retry path, where each wait
 * leaves a DASKLOG line.
 */
#include "StoreFixture.h"

#include <atomic>
#include <chrono>
#include <thread>

using namespace std::chrono_literals;

namespace {

// Counts the captured lines that came from one logging site, identified by its tag, for tests
// where other lines of the same level may also be present.
int CountLines(const std::vector<testdb::LogLine> &lines, const std::string &tag)
{
    return int(std::count_if(lines.begin(), lines.end(),
                             [&](const testdb::LogLine &l) { return l.tag == tag; }));
}

} // namespace

using SqliteApiTest = StoreTest;

// Opening leaves, as the newest INFO line, one with tag 32 carrying both the compiled-in SQLite
// version string and its number in parentheses.
TEST_F(SqliteApiTest, OpeningLogsTheLibraryVersion)
{
    const auto info = Log("INFO");
    ASSERT_FALSE(info.empty());
    EXPECT_EQ(info.back().tag, "32");
    EXPECT_EQ(info.back().text, "[TWaybillDb]SQLite Version:" SQLITE_VERSION " ("
                                    + std::to_string(SQLITE_VERSION_NUMBER) + ")");
}

TEST_F(SqliteApiTest, QueryKeepsHeaderAndTextCellsWithNullAsEmpty)
{
    // An unnamed column takes its expression text as its name, so the literal 2.5 names its own
    // column. The single data row makes RowCount 2, NULL reads as an empty string and the doubled
    // quote comes back as one.
    ASSERT_TRUE(db->Query("SELECT 1 AS one, NULL AS blank, 'O''Neil' AS name, 2.5"));
    EXPECT_EQ(db->RowCount(), 2);
    EXPECT_EQ(db->ColumnCount(), 4);
    EXPECT_EQ(Header(), (std::vector<std::string>{"one", "blank", "name", "2.5"}));
    EXPECT_EQ(db->GetValue(1, 0), "1");
    EXPECT_EQ(db->GetValue(1, 1), "");
    EXPECT_EQ(db->GetValue(1, 2), "O'Neil");
    EXPECT_EQ(db->GetValue(1, 3), "2.5");
}

TEST_F(SqliteApiTest, QueryWithoutRowsHasOneEmptyRowAndNoColumns)
{
    // The waybill table is empty, so only the header row is counted and no columns are known. With
    // zero columns even cell 0,0 is out of range, so both reads log tag 197.
    ASSERT_TRUE(db->Query("SELECT id FROM waybill"));
    EXPECT_EQ(db->RowCount(), 1);
    EXPECT_EQ(db->ColumnCount(), 0);
    EXPECT_EQ(db->GetValue(0, 0), "");
    EXPECT_EQ(db->GetValue(1, 0), "");
    const auto errors = Log("ERROR");
    ASSERT_EQ(CountLines(errors, "197"), 2);
    EXPECT_EQ(errors.back().text, "[TWaybillDb]超過指定的範圍");
}

TEST_F(SqliteApiTest, CellsOutsideTheTableAreEmptyAndLogged)
{
    ASSERT_TRUE(db->Query("SELECT 'a', 'b' UNION ALL SELECT 'c', 'd'"));
    // Two data rows give valid rows 0 to 2 and columns 0 to 1; each pair is one step past an edge,
    // the negative ones included.
    struct Cell { int row, column; } outside[] = {{3, 0}, {0, 2}, {-1, 0}, {0, -1}};
    for (const Cell &cell : outside)
        EXPECT_EQ(db->GetValue(cell.row, cell.column), "") << cell.row << "," << cell.column;
    EXPECT_EQ(CountLines(Log("ERROR"), "197"), 4);
    // Cell 2,1 is the last valid cell and still reads normally after the four range errors.
    EXPECT_EQ(db->GetValue(2, 1), "d");
}

TEST_F(SqliteApiTest, FailedQueryLogsAndHidesTheEarlierResult)
{
    ASSERT_TRUE(db->Query("SELECT 'kept'"));
    // A failed query replaces the earlier result rather than leaving it readable; the bound string
    // reaches the log with its quote doubled.
    EXPECT_FALSE(db->Query("SELECT nonsense FROM nowhere WHERE x=?", {std::string("it's")}));
    EXPECT_EQ(db->RowCount(), 1);
    EXPECT_EQ(db->ColumnCount(), 0);
    EXPECT_EQ(db->GetValue(1, 0), "");
    const auto errors = Log("ERROR");
    ASSERT_GE(errors.size(), 3u);
    // The newest ERROR line comes from the out-of-range GetValue above, so the statement and
    // engine lines sit third and second from the end.
    const auto &statement = errors[errors.size() - 3];
    EXPECT_EQ(statement.tag, "182");
    EXPECT_EQ(statement.text, "[TWaybillDb]SELECT nonsense FROM nowhere WHERE x='it''s'");
    const auto &code = errors[errors.size() - 2];
    EXPECT_EQ(code.tag, "184");
    EXPECT_EQ(code.text, "[TWaybillDb]error code=1,message=no such table: nowhere");
}

TEST_F(SqliteApiTest, FailedQueryReleasesTheEarlierResult)
{
    ASSERT_TRUE(db->Query("SELECT 'kept', 'too'"));
    EXPECT_FALSE(db->Query("SELECT nonsense FROM nowhere"));
    // Result() itself is empty after the failure, while RowCount reports 1 in that same state.
    EXPECT_EQ(db->Result().Rows(), 0);
    EXPECT_EQ(db->Result().Columns(), 0);
}

// Texts of many rows share one buffer; empty texts and NULL read as empty.
TEST_F(SqliteApiTest, ResultTableReadsEveryCellBack)
{
    // The recursive CTE yields 3000 rows: odd i gives NULL, even i gives '列' followed by i, and
    // the third column is always ''. With the header that makes 3001 table rows.
    ASSERT_TRUE(db->Query("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                          "SELECT i, CASE WHEN i % 2 THEN NULL ELSE '列' || i END AS text, '' FROM n"));
    const TResultTable &result = db->Result();
    ASSERT_EQ(result.Rows(), 3001);
    // The header row carries the alias, not the CASE expression.
    EXPECT_EQ(result.At(0, 1), "text");
    for (int row = 1; row <= 3000; ++row) {
        ASSERT_EQ(result.At(row, 0), std::to_string(row));
        ASSERT_EQ(result.At(row, 1), row % 2 ? "" : "列" + std::to_string(row));
        ASSERT_EQ(result.At(row, 2), "");
    }
}

TEST_F(SqliteApiTest, CallerTablesLeaveTheResultAlone)
{
    ASSERT_TRUE(db->Query("SELECT 'own'"));
    TResultTable table;
    // QueryInto fills the caller's table (header plus one row) and leaves the store's own result
    // from the query above readable.
    ASSERT_TRUE(db->QueryInto("SELECT ? AS a", {std::string("x")}, table));
    EXPECT_EQ(table.Rows(), 2);
    EXPECT_EQ(table.At(1, 0), "x");
    EXPECT_EQ(db->GetValue(1, 0), "own");

    // On failure the caller's table drops to zero rows, while the store's own result still holds
    // 'own'.
    EXPECT_FALSE(db->QueryInto("SELECT x FROM nowhere", {}, table));
    EXPECT_EQ(table.Rows(), 0);
    EXPECT_EQ(db->GetValue(1, 0), "own");
}

TEST_F(SqliteApiTest, FailedExecLogsStatementAndEngineMessage)
{
    // An integer parameter is written into the logged statement unquoted, unlike strings; the
    // failed Exec logs exactly the statement (tag 121) and the engine message (tag 123).
    EXPECT_FALSE(db->Exec("INSERT INTO nowhere VALUES(?)", {std::int64_t(7)}));
    const auto errors = Log("ERROR");
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].tag, "121");
    EXPECT_EQ(errors[0].text, "[TWaybillDb]INSERT INTO nowhere VALUES(7)");
    EXPECT_EQ(errors[1].tag, "123");
    EXPECT_EQ(errors[1].text, "[TWaybillDb]error code=1,message=no such table: nowhere");
}

TEST_F(SqliteApiTest, ClearResultKeepsColumnCount)
{
    ASSERT_TRUE(db->Query("SELECT 1, 2"));
    // ClearResult drops every row, header included, but ColumnCount still reports the two columns
    // of the last query.
    db->ClearResult();
    EXPECT_EQ(db->RowCount(), 0);
    EXPECT_EQ(db->ColumnCount(), 2);
    EXPECT_EQ(db->GetValue(0, 0), "");
}

TEST_F(SqliteApiTest, TransactionsCommitAndRollBack)
{
    // In the empty customers table the first insert gets rowid 1; afterwards the second connection
    // sees only the committed row.
    ASSERT_TRUE(db->BeginTransaction());
    ASSERT_TRUE(db->Exec("INSERT INTO customers(code) VALUES('kept')"));
    EXPECT_EQ(db->LastInsertRowId(), 1);
    ASSERT_TRUE(db->Commit());
    ASSERT_TRUE(db->BeginTransaction());
    ASSERT_TRUE(db->Exec("INSERT INTO customers(code) VALUES('dropped')"));
    ASSERT_TRUE(db->Rollback());
    EXPECT_EQ(raw->Scalar("SELECT group_concat(code) FROM customers"), "kept");
}

TEST_F(SqliteApiTest, BeginInsideATransactionFailsAtOnceWithoutRetry)
{
    ASSERT_TRUE(db->BeginTransaction());
    // A nested BEGIN is an ordinary error rather than a lock, so it logs the statement and engine
    // lines once and writes no DASKLOG line.
    EXPECT_FALSE(db->BeginTransaction());
    const auto errors = Log("ERROR");
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].tag, "232");
    EXPECT_EQ(errors[0].text, "[TWaybillDb]begin transaction");
    EXPECT_EQ(errors[1].tag, "234");
    EXPECT_TRUE(Log("DASKLOG").empty());
    // The outer transaction is still open and has to be rolled back.
    EXPECT_TRUE(db->Rollback());
}

TEST_F(SqliteApiTest, UserVersionIsTheInstalledSchemaVersion)
{
    // The fixture installs schema version 1, which GetUserVersion returns as text.
    EXPECT_EQ(db->GetUserVersion(), "1");
    EXPECT_TRUE(db->Vacuum());
}

TEST_F(SqliteApiTest, MissingFileIsNotCreatedAndEveryOperationFails)
{
    const std::string missing = folder->Root() + "db/missing.sqlite";
    // A path that does not exist is not created; every later call fails or returns an empty or
    // zero value.
    TWaybillDb absent(missing, 9);
    EXPECT_FALSE(absent.IsOpen());
    EXPECT_FALSE(std::filesystem::exists(missing));
    EXPECT_EQ(absent.GetUserVersion(), "");
    EXPECT_FALSE(absent.Exec("DELETE FROM waybill"));
    EXPECT_FALSE(absent.BeginTransaction());
    EXPECT_EQ(absent.LastInsertRowId(), 0);
    const auto errors = Log("ERROR");
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.front().tag, "24");
    EXPECT_EQ(errors.front().text, "[TWaybillDb]error code=14,message=unable to open database file");
    // The first ERROR line is the failed open (tag 24, engine code 14); tag 409 appears exactly
    // once across all the failing calls.
    EXPECT_EQ(CountLines(errors, "409"), 1);
}

// Another connection holds the write lock; the statement waits it out.
class LockTest : public StoreTest {
protected:
    // BEGIN EXCLUSIVE on the second connection takes the write lock at once, so the store's
    // statements have to wait.
    void Lock() { ASSERT_EQ(raw->Exec("BEGIN EXCLUSIVE"), SQLITE_OK); }
    int DaskLines() const { return int(Log("DASKLOG").size()); }
};

TEST_F(LockTest, LockReleasedDuringTheRetrySucceeds)
{
    Lock();
    // The releaser commits once the store has logged two retries, or after 20 seconds, so join
    // cannot hang if retries are never logged.
    std::thread releaser([&] {
        // Release only once the store has retried twice.
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (DaskLines() < 2 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(2ms);
        raw->Exec("COMMIT");
    });
    const bool ok = db->Exec("INSERT INTO customers(code) VALUES(?)", {std::string("late")});
    releaser.join();
    EXPECT_TRUE(ok);
    const auto retries = Log("DASKLOG");
    ASSERT_GE(retries.size(), 2u);
    // Every retry line has tag 97 and the statement with its bound string written in.
    for (const auto &line : retries) {
        EXPECT_EQ(line.tag, "97");
        EXPECT_EQ(line.text, "SQL=INSERT INTO customers(code) VALUES('late')");
    }
    // A statement that succeeds after retrying logs no error.
    EXPECT_TRUE(Log("ERROR").empty());
    EXPECT_EQ(raw->Scalar("SELECT code FROM customers"), "late");
}

TEST_F(LockTest, LockThatNeverClearsGivesUpAfterTheBound)
{
    // With a one-second bound the store gives up well inside the ten seconds the test allows.
    db->SetLockWaitLimit(1s);
    Lock();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(db->Exec("DELETE FROM waybill"));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
    EXPECT_GE(DaskLines(), 1);
    const auto errors = Log("ERROR");
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].text, "[TWaybillDb]DELETE FROM waybill");
    // After giving up it logs the statement and the engine's busy error, code 5.
    EXPECT_EQ(errors[1].text, "[TWaybillDb]error code=5,message=database is locked");
    raw->Exec("ROLLBACK");
}

TEST_F(LockTest, CommitWaitsAndQueriesDoNot)
{
    db->SetLockWaitLimit(1s);
    Lock();
    // Under the exclusive lock the query fails at once and writes no DASKLOG line, so queries do
    // not enter the retry loop.
    EXPECT_FALSE(db->Query("SELECT COUNT(*) FROM waybill"));
    EXPECT_EQ(DaskLines(), 0);
    raw->Exec("ROLLBACK");

    ASSERT_TRUE(db->BeginTransaction());
    ASSERT_TRUE(db->Exec("INSERT INTO customers(code) VALUES('x')"));
    // A reader holding a shared lock keeps the commit from finishing.
    ASSERT_EQ(raw->Exec("BEGIN"), SQLITE_OK);
    // BEGIN alone takes no lock; this read takes the shared lock, and it sees none of the
    // uncommitted insert.
    ASSERT_EQ(raw->Scalar("SELECT COUNT(*) FROM customers"), "0");
    // Commit retries under tag 261 until the bound runs out, then fails with the transaction still
    // open.
    EXPECT_FALSE(db->Commit());
    const auto retries = Log("DASKLOG");
    ASSERT_GE(retries.size(), 1u);
    EXPECT_EQ(retries.back().tag, "261");
    EXPECT_EQ(retries.back().text, "SQL=commit transaction");
    raw->Exec("COMMIT");
    // Once the reader ends, a second Commit of the same transaction succeeds.
    EXPECT_TRUE(db->Commit());
    EXPECT_EQ(raw->Scalar("SELECT code FROM customers"), "x");
}
