/*
 * Exercises the store's print batches: numbering per day, the member lists each view reads, the
 * order-list check of the reports and the size tallies. The Batches fixture pins the clock with
 * At, opens a batch with NewBatch, which keeps the new row id in m_batch, and adds printed
 * waybills to that batch with Member, so NewBatch must come before the first Member of a test.
 * Results are read from the store's grid, where row 0 holds the column names and data starts at
 * row 1. The name lists below are the expected headers of the batch selects, compared in order.
 */
#include "StoreFixture.h"
#include "foundation/Tokenize.h"

#include <QDateTime>

namespace {

// Expected header of the list-view selects, one entry per result column in order; the CASE
// expression stands as its own column name, and delivery_base appears twice, as it must in the
// header.
const std::string kListViewNames =
    "quantity,CASE WHEN dept_closeed='N' THEN '配送限制' ELSE '' END,delivery_base,"
    "receiver_tovrel5,tracking_number,order_no,member_no,receiver_name,receiver_address,"
    "receiver_mobile,receiver_phone,product_name,product_desc,product_price,insurance,taxin,"
    "taxout,comment,send_date,delivery_date,delivery_timezone,print_time,create_time,account_id,"
    "vesk_status,is_barcode_mode,customer_code,tracking_type,sender_name,sender_address,"
    "sender_tovrel5,sender_mobile,sender_phone,temperature,distance,package_size,fragileness,"
    "precision,sender_base,delivery_base,waybill_type,print_count,id,tovrel5_version,"
    "piece_count,piece_index,paper_type,paper_id,last_error,ignore_parse";
// Expected header of the export select: unlike the list view it has no CASE column, no vesk_status
// and no is_barcode_mode.
const std::string kExportNames =
    "quantity,tracking_number,order_no,member_no,receiver_name,receiver_address,"
    "receiver_tovrel5,receiver_mobile,receiver_phone,product_name,product_price,insurance,taxin,"
    "taxout,comment,send_date,delivery_date,delivery_timezone,print_time,create_time,account_id,"
    "customer_code,tracking_type,sender_name,sender_address,sender_tovrel5,sender_mobile,"
    "sender_phone,temperature,distance,package_size,fragileness,precision,sender_base,"
    "delivery_base,waybill_type,print_count,id,tovrel5_version,piece_count,piece_index,"
    "paper_type,paper_id,last_error,ignore_parse";
// Expected header of the per-account report, which keeps vesk_status and has delivery_base both
// second and near the end.
const std::string kReportNames =
    "quantity,delivery_base,tracking_number,order_no,member_no,receiver_name,receiver_address,"
    "receiver_tovrel5,receiver_mobile,receiver_phone,product_name,product_price,insurance,taxin,"
    "taxout,comment,send_date,delivery_date,delivery_timezone,print_time,create_time,account_id,"
    "vesk_status,customer_code,tracking_type,sender_name,sender_address,sender_tovrel5,"
    "sender_mobile,sender_phone,temperature,distance,package_size,fragileness,precision,"
    "sender_base,delivery_base,waybill_type,print_count,id,tovrel5_version,piece_count,"
    "piece_index,paper_type,paper_id,last_error,ignore_parse";
// Expected header of the all-accounts report: no vesk_status, and is_barcode_mode right after
// tracking_type.
const std::string kReportAllNames =
    "quantity,tracking_number,order_no,member_no,receiver_name,receiver_address,"
    "receiver_tovrel5,receiver_mobile,receiver_phone,product_name,product_price,insurance,taxin,"
    "taxout,comment,send_date,delivery_date,delivery_timezone,print_time,create_time,account_id,"
    "customer_code,tracking_type,is_barcode_mode,sender_name,sender_address,sender_tovrel5,"
    "sender_mobile,sender_phone,temperature,distance,package_size,fragileness,precision,"
    "sender_base,delivery_base,waybill_type,print_count,id,tovrel5_version,piece_count,"
    "piece_index,paper_type,paper_id,last_error,ignore_parse";

// The day every batch test works on; Member stamps each print_time at noon of this day, whatever
// the clock says.
const QDate kDay(2021, 5, 3);

class Batches : public StoreTest {
protected:
    // Pins platform::Now to 2021-05-<day> hour:minute:00; TearDown restores the real clock.
    void At(int day, int hour, int minute)
    {
        const QDateTime now(QDate(2021, 5, day), QTime(hour, minute, 0));
        platform::SetClock([now] { return now; });
    }
    // What the printing step does: the day's largest number plus one, then the row.
    int NewBatch(const std::string &account)
    {
        // The current time as yyyy-MM-dd HH:mm:ss is both the day that is searched and the new
        // batch's create_time.
        const std::string now = platform::Now().toString("yyyy-MM-dd HH:mm:ss").toStdString();
        EXPECT_TRUE(db->MaxBatchNumberOfDay(now));
        // An empty field means the day has no batch yet, so the number starts at 1; a maximum of
        // "2" gives 3.
        const std::string max = db->GetField(1, 0);
        const int number = (max.empty() ? 0 : std::stoi(max)) + 1;
        // The caption is the time of day alone, e.g. 09:00:00 for a batch made at 9 o'clock.
        EXPECT_TRUE(db->InsertBatch(account, now, number,
                                    platform::Now().toString("HH:mm:ss").toStdString()));
        // Every later Member call joins this batch until the next NewBatch.
        m_batch = std::to_string(db->LastInsertRowId());
        return number;
    }
    // A printed waybill, member of the last batch.
    std::string Member(const std::string &account, const std::string &size = "0001",
                       const std::string &price = "0")
    {
        TWaybill w = Sample(account);
        w.Set("package_size", size);
        w.Set("product_price", price);
        // Insert leaves print_time empty; the raw update marks the row printed at noon on kDay
        // without the store's print path, so the lists and tallies that need print_time see it.
        const std::string id = Insert(w);
        raw->Exec("UPDATE waybill SET print_time='2021-05-03 12:00:00' WHERE id=" + id);
        // Joins whichever batch NewBatch made last; before any NewBatch, m_batch is empty.
        EXPECT_TRUE(db->InsertBatchMember(m_batch, id));
        return id;
    }
    // Turns a tally result into package_size to count, skipping the header row; a result without
    // data rows gives an empty map.
    std::map<std::string, std::string> Tally()
    {
        std::map<std::string, std::string> counts;
        if (db->RowCount() > 1) { // the engine names no columns of an empty result
            EXPECT_EQ(db->GetField(0, 0), "package_size");
            EXPECT_EQ(db->GetField(0, 1), "result");
        }
        for (int row = 1; row < db->RowCount(); ++row)
            counts[db->GetField(row, 0)] = db->GetField(row, 1);
        return counts;
    }

    std::string m_batch;
};

using Counts = std::map<std::string, std::string>;

} // namespace

TEST_F(Batches, NumbersRestartEveryDay)
{
    // Two batches late on 2 May get 1 and 2.
    At(2, 23, 50);
    EXPECT_EQ(NewBatch("1234567890"), 1);
    EXPECT_EQ(NewBatch("1234567890"), 2);
    At(3, 0, 1); // just after midnight
    EXPECT_EQ(NewBatch("1234567890"), 1);
    EXPECT_EQ(NewBatch("0987654321"), 2); // any account counts
    // A day without batches still yields one data row, whose maximum reads as empty; that is what
    // lets NewBatch start at 1.
    ASSERT_TRUE(db->MaxBatchNumberOfDay("2021-05-09 10:00:00"));
    EXPECT_EQ(db->RowCount(), 2);
    EXPECT_EQ(db->GetField(1, 0), "");
    // For this account the 3 May list holds only the first batch of the day, read as account,
    // number and caption.
    ASSERT_TRUE(db->SelectBatchesOfDay("1234567890", "2021-05-03"));
    EXPECT_EQ(db->RowCount(), 2);
    EXPECT_EQ(db->GetField(1, 0) + "|" + db->GetField(1, 1) + "|" + db->GetField(1, 2),
              "1234567890|1|00:01:00");
    // Across accounts both 3 May batches are listed: header plus two rows.
    ASSERT_TRUE(db->SelectBatchesOfDayAll("2021-05-03"));
    EXPECT_EQ(db->RowCount(), 3);
}

TEST_F(Batches, SelectsHaveTheirColumnsInOrder)
{
    At(3, 9, 0);
    NewBatch("1234567890");
    Member("1234567890");
    // Each case runs one batch select and names the header it must produce; names refers to one of
    // the constants above.
    struct Case { const char *name; std::function<bool()> run; const std::string &names; };
    const Case cases[] = {
        {"listView", [&] { return db->SelectBatchWaybills("1234567890", 0, kDay); },
         kListViewNames},
        {"allAccounts", [&] { return db->SelectBatchWaybillsAllAccounts(0, kDay); },
         kListViewNames},
        {"export", [&] { return db->SelectBatchWaybillsForExport(0, kDay); }, kExportNames},
        {"report",
         [&] { return db->SelectBatchReportRows("1234567890", 0, kDay, "receiver_name, waybill.id"); },
         kReportNames},
        {"reportAll",
         [&] { return db->SelectBatchReportRowsAll(0, "waybill.id DESC", kDay); },
         kReportAllNames},
    };
    // With one batch of one member, every select yields the header plus exactly one row, whatever
    // its columns.
    for (const Case &c : cases) {
        ASSERT_TRUE(c.run()) << c.name;
        EXPECT_EQ(Header(), Tokenize(c.names, ",")) << c.name;
        EXPECT_EQ(db->RowCount(), 2) << c.name;
    }
}

TEST_F(Batches, MembersOfTheDayOnceEachWithoutCancelledOrDeletedRows)
{
    // Batch 1 at 9:00 takes six printed waybills: one later added again, one to be cancelled, one
    // to be deleted, one without account, one of account 0000000000 and one of another account.
    At(3, 9, 0);
    NewBatch("1234567890");
    const std::string twice = Member("1234567890");
    const std::string cancelled = Member("1234567890");
    const std::string deleted = Member("1234567890");
    const std::string noAccount = Member("");
    Member("0000000000");
    Member("5555555555");
    // Batch 2 at 10:00 takes the first waybill again and a new one, so the day holds a waybill in
    // two batches.
    At(3, 10, 0);
    NewBatch("1234567890");
    ASSERT_TRUE(db->InsertBatchMember(m_batch, twice));
    const std::string second = Member("1234567890");
    raw->Exec("UPDATE waybill SET cancelled=1 WHERE id=" + cancelled);
    ASSERT_TRUE(db->DeleteWaybill(deleted));

    // Batch 0 stands for all batches of the day: the first waybill once, the 0000000000 row and
    // the new one make 3 with the header 4; cancelled, deleted, empty-account and other-account
    // rows are left out.
    ASSERT_TRUE(db->SelectBatchWaybills("1234567890", 0, kDay));
    EXPECT_EQ(db->RowCount(), 4); // twice (once), shared account, second
    // Batch 2 alone: the re-added waybill and the new one.
    ASSERT_TRUE(db->SelectBatchWaybills("1234567890", 2, kDay));
    EXPECT_EQ(db->RowCount(), 3);
    // Across accounts the 5555555555 row joins in, still without the empty-account row.
    ASSERT_TRUE(db->SelectBatchWaybillsAllAccounts(0, kDay));
    EXPECT_EQ(db->RowCount(), 5);
    ASSERT_TRUE(db->SelectBatchWaybillsForExport(0, kDay));
    EXPECT_EQ(db->RowCount(), 6); // also the waybill without account
    // No batch numbered 7 exists, so only the header comes back.
    ASSERT_TRUE(db->SelectBatchWaybillsForExport(7, kDay));
    EXPECT_EQ(db->RowCount(), 1);
    (void)noAccount;
    (void)second;
}

TEST_F(Batches, ReportOrderListMustNameColumns)
{
    At(3, 9, 0);
    NewBatch("1234567890");
    Member("1234567890");
    // Each order list is refused: empty, a second statement, a subquery, an unknown column and a
    // trailing comma.
    for (const char *bad : {"", "receiver_name; DROP TABLE waybill", "(SELECT 1)",
                            "receiver_name, nosuchcolumn", "id DESC, "}) {
        EXPECT_FALSE(db->SelectBatchReportRowsAll(0, bad, kDay)) << bad;
        // A refused call leaves an empty result, not the one from before.
        EXPECT_EQ(db->ColumnCount(), 0);
    }
    // A list of plain column names passes, and the table still holds its one row, so the DROP in
    // the second case never ran.
    EXPECT_TRUE(db->SelectBatchReportRowsAll(0, "receiver_name, receiver_address, order_no", kDay));
    EXPECT_EQ(raw->Scalar("SELECT COUNT(*) FROM waybill"), "1");
}

TEST_F(Batches, TalliesCountPrintedActiveWaybillsBySize)
{
    At(3, 9, 0);
    NewBatch("1234567890");
    // Members of batch 1, all at temperature 0001 from Sample: size 0001 twice and 0002 once at
    // price 0, 0002 at price 500, then rows of other accounts and three that no tally may count.
    Member("1234567890", "0001", "0");
    Member("1234567890", "0001", "0");
    Member("1234567890", "0002", "0");
    Member("1234567890", "0002", "500");
    Member("0000000000", "0003", "0");  // shared account
    Member("5555555555", "0004", "0");  // another account
    // Cancelled after printing, so the cancelled=0 filter drops it.
    const std::string cancelled = Member("1234567890", "0005", "0");
    raw->Exec("UPDATE waybill SET cancelled=1 WHERE id=" + cancelled);
    // Stored but never printed and in no batch, so print_time IS NOT NULL drops it.
    TWaybill unprinted = Sample();
    unprinted.Set("package_size", "0006");
    Insert(unprinted);
    // A NULL price matches neither the plain nor the collect tallies: size 0007 shows up in none.
    const std::string nullPrice = Member("1234567890", "0007", "0");
    raw->Exec("UPDATE waybill SET product_price=NULL WHERE id=" + nullPrice);

    // The range as a bound clause: print_time BETWEEN the start and end of 3 May, both values
    // passed as parameters.
    const TSqlClause range = TSqlClause("WHERE ")
                                 .AddColumn("print_time")
                                 .Add(" BETWEEN ? AND ? ", "2021-05-03 00:00:00",
                                      "2021-05-03 23:59:59");
    // Plain means price 0: sizes 0001 (2) and 0002 (1), plus the 0000000000 row's 0003, count for
    // the account; the priced 0002 does not.
    ASSERT_TRUE(db->TallySizesPlain("0001", "1234567890", range));
    EXPECT_EQ(Tally(), (Counts{{"0001", "2"}, {"0002", "1"}, {"0003", "1"}}));
    // Over every account 5555555555's 0004 is added.
    ASSERT_TRUE(db->TallySizesPlainAll("0001", range));
    EXPECT_EQ(Tally(), (Counts{{"0001", "2"}, {"0002", "1"}, {"0003", "1"}, {"0004", "1"}}));
    // Collect means a nonzero price: only the row priced 500.
    ASSERT_TRUE(db->TallySizesCollect("0001", "1234567890", range));
    EXPECT_EQ(Tally(), (Counts{{"0002", "1"}}));
    // Temperature 0002 matches no row, so the result is empty.
    ASSERT_TRUE(db->TallySizesCollectAll("0002", range));
    EXPECT_EQ(Tally(), Counts{});

    // Within batches the account filter is exact, so 0000000000's 0003 is missing, unlike in the
    // range tally.
    ASSERT_TRUE(db->TallyBatchSizesPlain("0001", "1234567890", kDay, 0));
    EXPECT_EQ(Tally(), (Counts{{"0001", "2"}, {"0002", "1"}})); // no shared account here
    // Batch 1 across accounts gives the same counts as the range tally over every account.
    ASSERT_TRUE(db->TallyBatchSizesPlainAll("0001", 1, kDay));
    EXPECT_EQ(Tally(), (Counts{{"0001", "2"}, {"0002", "1"}, {"0003", "1"}, {"0004", "1"}}));
    ASSERT_TRUE(db->TallyBatchSizesCollect("0001", "1234567890", kDay, 1));
    EXPECT_EQ(Tally(), (Counts{{"0002", "1"}}));
    // There is no batch 2, so no data rows.
    ASSERT_TRUE(db->TallyBatchSizesCollectAll("0001", 2, kDay));
    EXPECT_EQ(db->RowCount(), 1);
    // 4 May has no batch at all, so even batch 0 yields no data rows.
    ASSERT_TRUE(db->TallyBatchSizesCollectAll("0001", 0, QDate(2021, 5, 4)));
    EXPECT_EQ(db->RowCount(), 1);
}

// A waybill printed again joins a second batch of the day: every batch
// tally over the whole day counts it once, as the batch lists show it.
TEST_F(Batches, BatchTallyCountsAReprintedWaybillOnce)
{
    // Batch 1 holds a plain waybill and a collect one priced 300.
    At(3, 9, 0);
    NewBatch("1234567890");
    const std::string plain = Member("1234567890");
    const std::string collect = Member("1234567890", "0002", "300");
    At(3, 10, 0);
    // Batch 2 holds both again plus a new plain waybill.
    NewBatch("1234567890");
    ASSERT_TRUE(db->InsertBatchMember(m_batch, plain));
    ASSERT_TRUE(db->InsertBatchMember(m_batch, collect));
    Member("1234567890");

    // Each case names a tally and the map it must yield.
    const struct {
        const char *name;
        std::function<bool()> run;
        Counts counts;
    } cases[] = {
        {"plain", [&] { return db->TallyBatchSizesPlain("0001", "1234567890", kDay, 0); },
         {{"0001", "2"}}},
        {"plainAll", [&] { return db->TallyBatchSizesPlainAll("0001", 0, kDay); },
         {{"0001", "2"}}},
        {"collect", [&] { return db->TallyBatchSizesCollect("0001", "1234567890", kDay, 0); },
         {{"0002", "1"}}},
        {"collectAll", [&] { return db->TallyBatchSizesCollectAll("0001", 0, kDay); },
         {{"0002", "1"}}},
        {"secondBatch", [&] { return db->TallyBatchSizesPlainAll("0001", 2, kDay); },
         {{"0001", "2"}}},
    };
    // Over the day the first plain waybill counts once though it is in both batches, so plain
    // gives 2 (it and the new one), not 3; the collect waybill gives 1; batch 2 alone also holds
    // two plain waybills.
    for (const auto &c : cases) {
        ASSERT_TRUE(c.run()) << c.name;
        EXPECT_EQ(Tally(), c.counts) << c.name;
    }
    // The list: the header plus the three waybills.
    ASSERT_TRUE(db->SelectBatchWaybillsAllAccounts(0, kDay));
    EXPECT_EQ(db->RowCount(), 4) << "the list shows the three waybills once each";
}

TEST_F(Batches, BatchStatementsReadAsTheQuotedForm)
{
    // With waybill_group renamed, each statement on it fails and the store logs its text.
    HideTable("waybill_group");
    // The logged insert shows the values written into the text, the quote in O'1 doubled.
    EXPECT_FALSE(db->InsertBatch("O'1", "2021-05-03 09:00:00", 4, "09:00:00"));
    EXPECT_EQ(LastFailedStatement(), "INSERT INTO waybill_group(account_id,create_time,number,"
                                     "caption) VALUES('O''1','2021-05-03 09:00:00',4,'09:00:00')");
    // The tally joins waybill_group too, so it fails and logs; its text shows the day of
    // create_time, the batch number, temperature, the exact account, printed, not cancelled, price
    // 0, and count(DISTINCT waybill.id), which counts a waybill in two batches once.
    EXPECT_FALSE(db->TallyBatchSizesPlain("0001", "123", kDay, 2));
    EXPECT_EQ(LastFailedStatement(),
              "SELECT package_size,count(DISTINCT waybill.id) AS result FROM waybill JOIN "
              "waybill_group_print JOIN "
              "waybill_group ON (waybill.id=waybill_group_print.waybill_id AND "
              "waybill_group_print.group_id=waybill_group.id) WHERE "
              "date(waybill_group.create_time)='2021-05-03' AND waybill_group.number=2 AND "
              "temperature='0001' AND waybill.account_id='123' AND print_time IS NOT NULL AND "
              "cancelled=0 AND product_price=0 GROUP BY package_size ORDER BY temperature");
}
