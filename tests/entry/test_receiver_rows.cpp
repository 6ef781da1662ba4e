// The receiver rows both receiver dialogs list, read from a real receiver
// book without a widget.
#include "entry/ReceiverList.h"
#include "entry/ReceiverSearch.h"

#include "TestDb.h"
#include "store/Customer.h"
#include "store/Waybilldb.h"

#include <gtest/gtest.h>

namespace {

// Two receivers are inserted and then read back through ReadReceiverRows, once with no clause and
// twice with a search clause, to check column order, ids and matching.
TEST(ReceiverRows, AreTheBooksReceiversInTheListsColumnsAndMatchTheSearch)
{
    testdb::TestFolder folder;
    {
        // The database is opened in its own block, so this connection is closed before
        // ReadReceiverRows opens the book again and reads the two committed rows.
        TWaybillDb db(folder.DatabasePath(), 1);
        const char *const receivers[][5] = {
            {"R01", "王小明", "02-1111", "0911", "台北市信義路1號"},
            {"R02", "陳大文", "03-2222", "0922", "桃園市中正路2號"},
        };
        for (const auto &r : receivers) {
            TCustomer customer;
            customer.Set("code", r[0]);
            customer.Set("name", r[1]);
            customer.Set("phone", r[2]);
            customer.Set("mobile", r[3]);
            customer.Set("address", r[4]);
            ASSERT_TRUE(db.InsertCustomer(customer));
        }
    }

    // An empty clause lists every receiver, and the test expects them in insertion order, so
    // all[0] is R01.
    const std::vector<TReceiverRow> all = ReadReceiverRows(folder.DatabasePath(), 1, {});
    ASSERT_EQ(all.size(), 2u);
    const TReceiverRow &first = all[0];
    // Row cells are indexed from RcCode, so each column constant minus RcCode gives its position
    // in the row; RcCode itself maps to 0.
    EXPECT_EQ(first[RcCode - RcCode], "R01");
    EXPECT_EQ(first[RcName - RcCode], "王小明");
    EXPECT_EQ(first[RcPhone - RcCode], "02-1111");
    EXPECT_EQ(first[RcMobile - RcCode], "0911");
    EXPECT_EQ(first[RcAddress - RcCode], "台北市信義路1號");
    // The store fills in the id, not the test, so only that it is present and differs between the
    // two rows is checked.
    EXPECT_FALSE(first[RcId - RcCode].empty());
    EXPECT_NE(first[RcId - RcCode], all[1][RcId - RcCode]);

    // R02's phone is 03-2222 and its mobile is 0922, so finding it with a Phone search for "0922"
    // shows that this field's clause also matches the mobile column.
    const std::vector<TReceiverRow> found = ReadReceiverRows(
        folder.DatabasePath(), 1, ReceiverSearchClause(TReceiverField::Phone, "0922"));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0][RcName - RcCode], "陳大文");

    // No receiver name contains 林, so the search gives an empty list rather than an error.
    EXPECT_TRUE(ReadReceiverRows(folder.DatabasePath(), 1,
                                 ReceiverSearchClause(TReceiverField::Name, "林"))
                    .empty());
}

} // namespace
