/*
 * Runs the database-making CMake script twice on a path with a space whose folders do not exist
 * yet: the first run makes a database the store can open and write, with user version 1 and 59
 * waybill columns; the second keeps that database and its row.
 */
#include "StoreFixture.h"

#include <cstdlib>

namespace {

// Returns std::system's status, 0 when cmake ran the script without error; its output is
// discarded.
int MakeDatabase(const std::string &path)
{
    const std::string command = std::string("\"" PELLIX_CMAKE "\" -DSQLITE3=\"" PELLIX_SQLITE3
                                            "\" -DSCHEMA=\"" PELLIX_SCHEMA_FILE "\" -DDATABASE=\"")
                                + path + "\" -P \"" PELLIX_MAKE_DATABASE_SCRIPT "\" >/dev/null";
    return std::system(command.c_str());
}

} // namespace

using MakeDatabaseScript = StoreTest;

TEST_F(MakeDatabaseScript, CreatesAMissingDatabaseAndNeverReplacesOne)
{
    const std::string path = folder->Root() + "app dir/db/pellix.sqlite";
    ASSERT_EQ(MakeDatabase(path), 0);
    {
        TWaybillDb made(path, 1);
        ASSERT_TRUE(made.IsOpen());
        EXPECT_EQ(made.GetUserVersion(), "1");
        ASSERT_TRUE(made.InsertWaybill(Sample()));
        ASSERT_TRUE(made.Query("SELECT COUNT(*) FROM pragma_table_info('waybill')"));
        EXPECT_EQ(made.GetField(1, 0), "59");
    }
    ASSERT_EQ(MakeDatabase(path), 0);
    TWaybillDb again(path, 1);
    ASSERT_TRUE(again.Query("SELECT COUNT(*) FROM waybill"));
    EXPECT_EQ(again.GetField(1, 0), "1");
    EXPECT_FALSE(std::filesystem::exists(path + ".partial"));
}
