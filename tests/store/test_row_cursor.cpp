/*
 * Tests TRowCursor, which takes the rows of the next query run while a TCursorQuery guard lives,
 * instead of that query filling the table. Rows are read by column position, or by column name
 * without regard to case. Also tests WithoutTrailingOrder, which gives the SQL used to count rows.
 */
#include "StoreFixture.h"

#include "store/RowCursor.h"

namespace {

using RowCursorTest = StoreTest;

// While a TCursorQuery lives, the next query hands its rows to the cursor one
// at a time, read by position; the query after it fills the table again.
TEST_F(RowCursorTest, StepsTheRowsOfTheNextQueryByPosition)
{
    ASSERT_TRUE(db->Exec("CREATE TABLE t (a TEXT, b INTEGER, c TEXT)"));
    ASSERT_TRUE(db->Exec("INSERT INTO t VALUES ('x', 2, NULL), ('y', 1, 'O''Neil'), ('z', 3, '')"));
    TRowCursor rows;
    {
        // The guard is scoped to the block, so once the block ends the next query fills the table
        // again.
        const TCursorQuery into(*db, rows);
        const std::string bound = "q";
        ASSERT_TRUE(db->Query("SELECT a, b AS Bee, c FROM t WHERE a <> ? ORDER BY b", {std::string_view(bound)}));
    }
    EXPECT_EQ(db->RowCount(), 0); // no table was filled
    ASSERT_TRUE(rows.IsOpen());
    EXPECT_EQ(rows.ColumnCount(), 3);
    EXPECT_EQ(rows.ColumnName(1), "Bee");
    EXPECT_EQ(rows.ColumnOf("bee"), 1);
    EXPECT_EQ(rows.ColumnOf("d"), -1);
    EXPECT_EQ(rows.CountRows(), 3);
    std::string seen;
    while (rows.Next())
        seen += std::string(rows.Text(0)) + std::string(rows.Text(1)) + "[" + std::string(rows.Text(2)) + "]";
    EXPECT_EQ(seen, "y1[O'Neil]x2[]z3[]");
    EXPECT_FALSE(rows.Failed());
    EXPECT_FALSE(rows.Next()); // the end stays the end

    ASSERT_TRUE(db->Query("SELECT count(*) FROM t"));
    EXPECT_EQ(db->GetValue(1, 0), "3");
}

TEST_F(RowCursorTest, AFailedQueryLeavesTheCursorClosedAndIsLogged)
{
    TRowCursor rows;
    {
        const TCursorQuery into(*db, rows);
        // A failed query leaves the cursor closed, with a row count of -1, and logs an ERROR
        // entry.
        EXPECT_FALSE(db->Query("SELECT nothing FROM nowhere"));
    }
    EXPECT_FALSE(rows.IsOpen());
    EXPECT_FALSE(rows.Next());
    EXPECT_EQ(rows.CountRows(), -1);
    const auto errors = Log("ERROR");
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.back().tag, "184");
}

TEST(RowCursorCount, OnlyAClosingOrderOfPlainNamesIsLeftOut)
{
    struct Case {
        const char *sql;
        const char *counted;
    };
    // Only a trailing ORDER BY of plain names, DESC included, is dropped. An ordering by a
    // function, one inside a subquery, or one followed by LIMIT is kept.
    const Case cases[] = {
        {"SELECT a FROM t WHERE x=? ORDER BY a, b DESC", "SELECT a FROM t WHERE x=?"},
        {"SELECT a FROM t", "SELECT a FROM t"},
        {"SELECT a FROM t ORDER BY lower(a)", "SELECT a FROM t ORDER BY lower(a)"},
        {"SELECT a FROM (SELECT a FROM t ORDER BY a) WHERE a='x'",
         "SELECT a FROM (SELECT a FROM t ORDER BY a) WHERE a='x'"},
        {"SELECT a FROM t ORDER BY a LIMIT ?", "SELECT a FROM t ORDER BY a LIMIT ?"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(WithoutTrailingOrder(c.sql), c.counted) << c.sql;
}

} // namespace
