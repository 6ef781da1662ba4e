/*
 * Checks the upload states, counts, cancel and delete operations of the waybill store against rows
 * the fixture prints. Printed inserts a sample with a distinct tracking number, then writes
 * print_time and create_time directly, so each row starts waiting for its first upload with
 * last_error 0. LastError and Count read back the state and the single result value that the count
 * methods leave in row 1. Tests move the state through MarkWaybillTransferred and
 * MarkFailedForResend, and edit cancelled and print_time by hand to build rows each rule must
 * skip.
 */
#include "StoreFixture.h"

namespace {

class WaybillState : public StoreTest {
protected:
    // A printed waybill with a tracking number, waiting for its first upload.
    std::string Printed(const std::string &pc = "PC1", const std::string &type = "1",
                        const std::string &created = "2021-05-03 10:00:00")
    {
        TWaybill w = Sample();
        w.Set("pc_name", pc);
        w.Set("waybill_type", type);
        // The per-fixture serial gives every printed row its own tracking number. A row without
        // one is never counted as waiting.
        w.Set("tracking_number", "9000000" + std::to_string(++m_serial));
        const std::string id = Insert(w);
        // Both times are written after the insert, because the insert stamps create_time with the
        // current time and the range tests need chosen times.
        raw->Exec("UPDATE waybill SET print_time='2021-05-03 11:00:00', create_time='" + created
                  + "' WHERE id=" + id);
        return id;
    }
    std::string LastError(const std::string &id)
    {
        return raw->Scalar("SELECT last_error FROM waybill WHERE id=" + id);
    }
    int Count()
    {
        // The count methods return one column named result, and this check fails the test if any
        // other result is read.
        EXPECT_EQ(db->GetField(0, 0), "result");
        return std::stoi(db->GetField(1, 0));
    }

private:
    int m_serial = 0;
};

} // namespace

TEST_F(WaybillState, UploadStateTransitions)
{
    // Each case sends the codes in order and expects the final last_error. Code 1 ends at 1, even
    // after a 2. Codes 2 then 3 end at 3, and a later MarkFailedForResend over a range holding the
    // row moves it back to 2.
    struct Case { const char *name; std::vector<int> codes; bool resend; int final; } cases[] = {
        {"sent", {1}, false, 1},
        {"failedThenSent", {2, 1}, false, 1},
        {"failedTwice", {2, 3}, false, 3},
        {"requeued", {2, 3}, true, 2},
    };
    for (const Case &c : cases) {
        const std::string id = Printed();
        EXPECT_EQ(LastError(id), "0");
        for (int code : c.codes) {
            ASSERT_TRUE(db->MarkWaybillTransferred(id, UploadState(code))) << c.name;
        }
        if (c.resend) {
            // The default creation time lies inside this range, so the row at 3 is taken back to
            // 2.
            ASSERT_TRUE(db->MarkFailedForResend("2021-05-03 00:00:00", "2021-05-03 23:59:59"));
        }
        EXPECT_EQ(LastError(id), std::to_string(c.final)) << c.name;
        // Each case leaves transfer_time set.
        EXPECT_NE(raw->Scalar("SELECT transfer_time FROM waybill WHERE id=" + id), "<null>");
    }
}

TEST_F(WaybillState, ResendTakesOnlyPrintedActiveRowsInTheRange)
{
    const std::string inside = Printed("PC1", "1", "2021-05-03 00:00:00");
    const std::string edge = Printed("PC1", "1", "2021-05-03 23:59:59");
    const std::string outside = Printed("PC1", "1", "2021-05-04 00:00:00");
    const std::string cancelled = Printed();
    const std::string unprinted = Printed();
    // All five rows are put at state 3 before the exclusions are made.
    for (const std::string &id : {inside, edge, outside, cancelled, unprinted})
        db->MarkWaybillTransferred(id, UploadState::ResendFailed);
    raw->Exec("UPDATE waybill SET cancelled=1 WHERE id=" + cancelled);
    raw->Exec("UPDATE waybill SET print_time=NULL WHERE id=" + unprinted);
    ASSERT_TRUE(db->CountFailedInRange("2021-05-03 00:00:00", "2021-05-03 23:59:59"));
    // Only inside and edge count: both bounds are inclusive. The cancelled and unprinted rows are
    // left out although they were created in range.
    EXPECT_EQ(Count(), 2);
    // The same two rows move from 3 to 2, and every other row keeps 3.
    ASSERT_TRUE(db->MarkFailedForResend("2021-05-03 00:00:00", "2021-05-03 23:59:59"));
    for (const std::string &id : {inside, edge})
        EXPECT_EQ(LastError(id), "2");
    for (const std::string &id : {outside, cancelled, unprinted})
        EXPECT_EQ(LastError(id), "3");
}

TEST_F(WaybillState, UploadCountsFollowEditionAndKind)
{
    Printed("PC1");
    Printed("PC2");
    // Only waybill_type 1 counts. With false every pc_name counts; with true only the given one
    // does.
    Printed("PC1", "2"); // another kind never counts
    const std::string failed = Printed("PC1");
    db->MarkWaybillTransferred(failed, UploadState::WaitingResend);
    ASSERT_TRUE(db->CountUnsentWaybills(false, "PC1"));
    // Both type-1 rows still waiting are counted, while the row marked for resend has left the
    // unsent count.
    EXPECT_EQ(Count(), 2);
    ASSERT_TRUE(db->CountUnsentWaybills(true, "PC1"));
    EXPECT_EQ(Count(), 1);
    ASSERT_TRUE(db->CountFailedWaybills(false, ""));
    // Only the row marked for resend counts as failed, and it was not printed on PC2.
    EXPECT_EQ(Count(), 1);
    ASSERT_TRUE(db->CountFailedWaybills(true, "PC2"));
    EXPECT_EQ(Count(), 0);
}

// The waiting count reads an index that holds only the waiting rows, also in
// a database made before that index, so it costs the same after a year.
TEST_F(WaybillState, WaitingCountReadsOnlyTheWaitingIndex)
{
    const std::string count =
        "SELECT COUNT(*) AS result FROM waybill WHERE print_time IS NOT NULL AND transfer_time "
        "IS NULL AND tracking_number IS NOT NULL AND cancelled=0 AND waybill_type=1";
    // Returns the detail column of every EXPLAIN QUERY PLAN row joined into one string. If prepare
    // fails, the result is empty.
    auto plan = [this](const std::string &sql) {
        // A read first, so the plan sees the schema another connection changed.
        raw->Scalar("SELECT COUNT(*) FROM sqlite_master");
        sqlite3_stmt *stmt = nullptr;
        std::string details;
        if (sqlite3_prepare_v2(raw->Handle(), ("EXPLAIN QUERY PLAN " + sql).c_str(), -1, &stmt,
                               nullptr) == SQLITE_OK)
            while (sqlite3_step(stmt) == SQLITE_ROW)
                details += reinterpret_cast<const char *>(sqlite3_column_text(stmt, 3));
        sqlite3_finalize(stmt);
        return details;
    };
    // The new database already has the index. The second pass drops it to act as an older
    // database: there the count scans the whole table, and EnsureWaitingIndex builds the index
    // back.
    for (const bool madeBefore : {false, true}) {
        SCOPED_TRACE(madeBefore ? "database made before the index" : "new database");
        if (madeBefore) {
            ASSERT_EQ(raw->Exec("DROP INDEX waybill_waiting"), SQLITE_OK);
            EXPECT_EQ(plan(count), "SCAN waybill");
            ASSERT_TRUE(db->EnsureWaitingIndex());
        }
        // Called in both passes, so it must also succeed when the index already exists.
        ASSERT_TRUE(db->EnsureWaitingIndex());
        for (const std::string &sql : {count, count + " AND pc_name='PC1' "})
            EXPECT_EQ(plan(sql).rfind("SEARCH waybill USING COVERING INDEX waybill_waiting", 0), 0u)
                << plan(sql);
    }
    // The index follows every change of the rows it holds.
    const std::string sent = Printed("PC1");
    const std::string cancelled = Printed("PC1");
    const std::string unprinted = Printed("PC2");
    Printed("PC2");
    // Sending, cancelling and unprinting take three rows out of the waiting set and leave the last
    // PC2 row. Undoing the cancel puts the PC1 row back.
    db->MarkWaybillTransferred(sent, UploadState::Sent);
    raw->Exec("UPDATE waybill SET cancelled=1 WHERE id=" + cancelled);
    raw->Exec("UPDATE waybill SET print_time=NULL WHERE id=" + unprinted);
    ASSERT_TRUE(db->CountUnsentWaybills(false, ""));
    EXPECT_EQ(Count(), 1);
    raw->Exec("UPDATE waybill SET cancelled=0 WHERE id=" + cancelled);
    ASSERT_TRUE(db->CountUnsentWaybills(true, "PC1"));
    EXPECT_EQ(Count(), 1);
    // integrity_check also checks the partial index against the table rows.
    EXPECT_EQ(raw->Scalar("PRAGMA integrity_check"), "ok");
}

TEST_F(WaybillState, CancelAndDelete)
{
    // Cancelling sets cancelled to 1 and keeps print_time, so the expected text is 1 followed
    // directly by the print time.
    const std::string id = Printed();
    TWaybill w;
    w.Set("id", id);
    ASSERT_TRUE(db->CancelWaybill(w));
    EXPECT_EQ(raw->Scalar("SELECT cancelled||print_time FROM waybill WHERE id=" + id),
              "12021-05-03 11:00:00");
    TWaybill missing;
    // Cancel returns false both without an id and for an unknown id. A repeated delete still
    // returns true.
    EXPECT_FALSE(db->CancelWaybill(missing)); // no id: no row changed
    missing.Set("id", "424242");
    EXPECT_FALSE(db->CancelWaybill(missing));
    ASSERT_TRUE(db->DeleteWaybill(id));
    EXPECT_TRUE(db->DeleteWaybill(id)); // nothing left to delete is no failure
    EXPECT_EQ(raw->Scalar("SELECT COUNT(*) FROM waybill"), "0");
}

TEST_F(WaybillState, RangeDeleteMatchesBothBounds)
{
    // One row at each bound and one between. Counting outside the range finds the two bound rows,
    // and the delete leaves only the middle one, so a row equal to either bound counts as outside.
    Printed("PC1", "1", "2021-05-01 00:00:00");
    Printed("PC1", "1", "2021-05-02 12:00:00");
    Printed("PC1", "1", "2021-05-03 00:00:00");
    ASSERT_TRUE(db->CountWaybillsOutsideRange("2021-05-01 00:00:00", "2021-05-03 00:00:00"));
    EXPECT_EQ(Count(), 2);
    ASSERT_TRUE(db->DeleteWaybillsOutsideRange("2021-05-01 00:00:00", "2021-05-03 00:00:00"));
    EXPECT_EQ(raw->Scalar("SELECT create_time FROM waybill"), "2021-05-02 12:00:00");
}

TEST_F(WaybillState, UnprintedTrackingNumbersAndDeleteByNumbers)
{
    TWaybill w = Sample();
    w.Set("tracking_number", "111");
    Insert(w);
    Insert(w);                           // the same number twice: listed once
    w.Set("tracking_number", "222");
    Insert(w);
    TWaybill shared = Sample("0000000000");
    shared.Set("tracking_number", "333");
    Insert(shared);                      // the shared account is left out
    const std::string printed = Printed(); // printed rows are left out, also a twin of 111
    raw->Exec("UPDATE waybill SET tracking_number='111' WHERE id=" + printed);
    // Unprinted tracking numbers come out once each, as 111 then 222, without the shared account's
    // row or printed rows.
    ASSERT_TRUE(db->SelectUnprintedTrackingNumbers());
    ASSERT_EQ(db->RowCount(), 3);
    EXPECT_EQ(db->GetField(0, 0), "tracking_number");
    EXPECT_EQ(db->GetField(1, 0) + db->GetField(2, 0), "111222");

    // An empty list makes the delete return false.
    EXPECT_FALSE(db->DeleteWaybillsByTrackingNumbers({}));
    // Numbers are quoted as values, so the one holding quotes and OR matches nothing. Only the two
    // unprinted 111 rows are deleted, as Changes reports.
    ASSERT_TRUE(db->DeleteWaybillsByTrackingNumbers({"111", "333", "x') OR ('1'='1"}));
    // The two unprinted 111 go; the shared 333 and the printed 111 stay.
    EXPECT_EQ(raw->Scalar("SELECT COUNT(*) FROM waybill WHERE tracking_number='111'"), "1");
    EXPECT_EQ(raw->Scalar("SELECT COUNT(*) FROM waybill WHERE id=" + printed), "1");
    EXPECT_EQ(raw->Scalar("SELECT COUNT(*) FROM waybill WHERE tracking_number='333'"), "1");
    EXPECT_EQ(raw->Scalar("SELECT COUNT(*) FROM waybill"), "3");
    EXPECT_EQ(db->Changes(), 2);
    // With the table hidden, the statement text shows each number quoted inside in() and the
    // filters on account, cancellation and print.
    HideTable("waybill");
    EXPECT_FALSE(db->DeleteWaybillsByTrackingNumbers({"1", "2"}));
    EXPECT_EQ(LastFailedStatement(),
              "DELETE FROM waybill WHERE tracking_number in('1','2') AND account_id IS NOT NULL "
              "AND account_id != '0000000000' AND cancelled=0 AND print_time IS NULL");
}
