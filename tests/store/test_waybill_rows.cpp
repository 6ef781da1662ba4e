/*
 * Drives the waybill store through real SQLite rows: inserts, edits, list and export selects, id
 * listing and the picks for upload. Results are checked by reading the table back through raw or
 * by the header and fields of the select. Where the text of a statement matters, the table is
 * hidden so the statement fails and LastFailedStatement shows what was sent. The name constants
 * are the expected headers, split on commas with Tokenize. Result tables here carry the column
 * names in row 0, so a row count of 2 means one data row.
 */
#include "StoreFixture.h"
#include "foundation/Tokenize.h"

#include <QDateTime>

namespace {

// Header of the waybill list select. Its first 26 names are the catalogue's list columns in the
// same order, followed by further row columns. delivery_base appears both third and again later.
const std::string kListNames =
    "quantity,CASE WHEN dept_closeed='N' THEN '配送限制' ELSE '' END,delivery_base,"
    "receiver_tovrel5,tracking_number,order_no,member_no,receiver_name,receiver_address,"
    "receiver_mobile,receiver_phone,product_name,product_desc,product_price,insurance,taxin,"
    "taxout,comment,send_date,delivery_date,delivery_timezone,print_time,create_time,account_id,"
    "vesk_status,is_barcode_mode,customer_code,tracking_type,visa_print,temp_column2,pay_print,"
    "temp_column4,asap_print,temp_column5,sender_name,sender_address,sender_tovrel5,"
    "sender_mobile,sender_phone,temperature,distance,package_size,fragileness,precision,"
    "sender_base,delivery_base,waybill_type,print_count,id,tovrel5_version,piece_count,"
    "piece_index,paper_type,paper_id,last_error,ignore_parse,is_delivepay,is_insurance";

// Header of the export select, in export order rather than table order. order_type, breakable_flag
// and percision_flag are not table columns, so the select derives them.
const std::string kExportNames =
    "order_type,waybill_type,tracking_number,order_no,account_id,temperature,distance,"
    "breakable_flag,percision_flag,package_size,product_price,insurance,receiver_name,"
    "receiver_mobile,receiver_phone,receiver_tovrel5,receiver_address,sender_name,sender_mobile,"
    "sender_phone,sender_tovrel5,sender_address,delivery_timezone,delivery_date,member_no,taxin,"
    "taxout,visa_print,temp_column2,pay_print,temp_column4,asap_print,temp_column5,paper_id,"
    "comment,print_time,create_time";

// Header of the row picked for upload. The id leads, so Field("id") in the upload tests names the
// row that was picked.
const std::string kUploadNames =
    "id,order_type,tracking_number,order_no,member_no,receiver_name,receiver_address,"
    "receiver_tovrel5,receiver_mobile,receiver_phone,sender_name,sender_address,sender_tovrel5,"
    "sender_mobile,sender_phone,product_price,insurance,taxin,taxout,visa_print,temp_column2,"
    "pay_print,temp_column4,asap_print,temp_column5,product_name,comment,package_size,"
    "temperature,distance,breakable_flag,percision_flag,delivery_date,delivery_timezone,"
    "create_time,print_time,account_id,paper_id,is_delivepay,is_insurance,product_desc";

// The 47 insert columns, the same as the catalogue's insert list. The quoted-form tests build
// their expected statements from it.
const std::string kInsertColumns =
    "account_id,tracking_number,waybill_type,order_no,receiver_name,receiver_address,"
    "receiver_tovrel5,receiver_phone,receiver_mobile,sender_name,sender_address,sender_tovrel5,"
    "sender_mobile,sender_phone,product_name,product_price,insurance,comment,member_no,"
    "package_size,temperature,distance,fragileness,precision,send_date,delivery_date,"
    "delivery_timezone,sender_base,delivery_base,tovrel5_version,quantity,piece_count,"
    "piece_index,pc_name,customer_code,taxin,taxout,tracking_type,visa_print,pay_print,"
    "asap_print,is_delivepay,is_insurance,product_desc,dept_id,dept_name,dept_closeed";

} // namespace

using WaybillRows = StoreTest;

// A key left unset, an empty value and the two-quote marker in comment are all stored as NULL. A
// quote inside a value and non-ASCII text arrive unchanged. This test never sets tracking_number.
TEST_F(WaybillRows, InsertWritesNullForMissingEmptyAndBlankMarkedValues)
{
    TWaybill w = Sample();
    w.Set("receiver_name", "O'Neil");
    w.Set("order_no", "");
    w.Set("comment", "''");
    w.Set("product_desc", "紅茶");
    const std::string id = Insert(w);
    const std::string where = "id=" + id;
    EXPECT_EQ(raw->TypeOf("tracking_number", where), "null");
    EXPECT_EQ(raw->TypeOf("order_no", where), "null");
    EXPECT_EQ(raw->TypeOf("comment", where), "null");
    EXPECT_EQ(raw->Scalar("SELECT receiver_name FROM waybill WHERE " + where), "O'Neil");
    EXPECT_EQ(raw->Scalar("SELECT product_desc FROM waybill WHERE " + where), "紅茶");
    // Table defaults and affinities the statements rely on.
    EXPECT_EQ(raw->Scalar("SELECT cancelled||'/'||last_error||'/'||ignore_parse FROM waybill"),
              "0/0/0");
    // A fresh insert is not printed, so print_time stays NULL.
    EXPECT_EQ(raw->TypeOf("print_time", where), "null");
    // quantity and product_price are stored as integers because the columns' integer affinity
    // converts the values on insert.
    EXPECT_EQ(raw->TypeOf("quantity", where), "integer");
    EXPECT_EQ(raw->TypeOf("product_price", where), "integer");
    // create_time comes from the statement's datetime('now','localtime'). The five-second window
    // allows for the clock moving between the insert and this check.
    EXPECT_EQ(raw->Scalar("SELECT create_time = datetime('now','localtime') OR "
                          "create_time >= datetime('now','localtime','-5 seconds') FROM waybill"),
              "1");
}

// With the table hidden the insert fails, and LastFailedStatement holds its exact text. The
// account id is quoted, the two-quote tracking number appears as six quotes because each quote is
// doubled, and waybill_type is '1'. The unset order_no is NULL and the name is 'O''Neil'.
TEST_F(WaybillRows, InsertStatementReadsAsTheQuotedForm)
{
    TWaybill w;
    w.Set("account_id", "1234567890");
    w.Set("tracking_number", "''");
    w.Set("receiver_name", "O'Neil");
    HideTable("waybill");
    EXPECT_FALSE(db->InsertWaybill(w));
    // A record without a kind goes in as an ordinary waybill.
    std::string values = "'1234567890','''''','1',NULL,'O''Neil'";
    // The 5 written values plus 42 NULLs cover the 47 insert columns.
    for (int i = 0; i < 42; ++i)
        values += ",NULL";
    EXPECT_EQ(LastFailedStatement(), "INSERT INTO waybill (" + kInsertColumns
                                         + ",create_time) VALUES( " + values
                                         + ",datetime('now','localtime') );");
    // The ignore-parse insert sends the same values and adds ignore_parse, set to 1, after
    // create_time.
    EXPECT_FALSE(db->InsertWaybillIgnoreParse(w));
    EXPECT_EQ(LastFailedStatement(), "INSERT INTO waybill (" + kInsertColumns
                                         + ",create_time,ignore_parse) VALUES( " + values
                                         + ",datetime('now','localtime'),1 );");
}

// The ignore-parse insert stores 1 in ignore_parse, where a plain insert leaves the default 0.
TEST_F(WaybillRows, IgnoreParseInsertMarksTheRow)
{
    ASSERT_TRUE(db->InsertWaybillIgnoreParse(Sample()));
    EXPECT_EQ(raw->Scalar("SELECT ignore_parse FROM waybill"), "1");
}

// The plain edit rewrites only its update columns. The receiver fields change and sender_name
// keeps the inserted value. paper_type and paper_id become NULL and modify_time gets a text
// timestamp, while print_time and last_error keep what the setup wrote.
TEST_F(WaybillRows, EditRewritesItsColumnsAndClearsThePaper)
{
    TWaybill w = Sample();
    w.Set("comment", "keep me");
    w.Set("sender_name", "寄件人");
    const std::string id = Insert(w);
    // Gives the row a paper, a print time and an upload state, so the edit can be seen clearing
    // some of them and keeping others.
    raw->Exec("UPDATE waybill SET paper_type=1, paper_id=2, print_time='2021-05-03 10:00:00', "
              "last_error=1, modify_time=NULL WHERE id=" + id);

    TWaybill edited = Sample();
    edited.Set("id", id);
    edited.Set("comment", ""); // removes the key: the column becomes ''
    edited.Set("receiver_name", "林小姐");
    edited.Set("sender_name", "ignored by the plain edit");
    ASSERT_TRUE(db->UpdateWaybill(edited));
    const std::string where = "id=" + id;
    EXPECT_EQ(raw->Scalar("SELECT quote(comment) FROM waybill WHERE " + where), "''");
    EXPECT_EQ(raw->Scalar("SELECT receiver_name FROM waybill WHERE " + where), "林小姐");
    EXPECT_EQ(raw->Scalar("SELECT sender_name FROM waybill WHERE " + where), "寄件人");
    EXPECT_EQ(raw->TypeOf("paper_type", where), "null");
    EXPECT_EQ(raw->TypeOf("paper_id", where), "null");
    EXPECT_EQ(raw->TypeOf("modify_time", where), "text");
    EXPECT_EQ(raw->Scalar("SELECT print_time||'/'||last_error FROM waybill WHERE " + where),
              "2021-05-03 10:00:00/1");

    // The sender edit writes the sender fields but has no delivery_base column. delivery_base
    // therefore keeps the '' the plain edit wrote, not the new text.
    edited.Set("sender_name", "新寄件人");
    edited.Set("delivery_base", "changed only by the plain edit");
    ASSERT_TRUE(db->UpdateWaybillWithSender(edited));
    EXPECT_EQ(raw->Scalar("SELECT sender_name FROM waybill WHERE " + where), "新寄件人");
    EXPECT_EQ(raw->TypeOf("delivery_base", where), "text");
    EXPECT_EQ(raw->Scalar("SELECT delivery_base FROM waybill WHERE " + where), "");
}

// An edit without an id, or with an id no row has, changes nothing and returns false. The two
// failures leave four error lines, and the second reports error code 0 with the no-row-changed
// message.
TEST_F(WaybillRows, EditOfAMissingRowReportsFailure)
{
    Insert(Sample());
    TWaybill edited = Sample();
    edited.Set("receiver_name", "nobody");
    EXPECT_FALSE(db->UpdateWaybill(edited)); // no id
    edited.Set("id", "999");
    EXPECT_FALSE(db->UpdateWaybillWithSender(edited));
    EXPECT_EQ(raw->Scalar("SELECT COUNT(*) FROM waybill WHERE receiver_name='nobody'"), "0");
    const auto errors = Log("ERROR");
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_EQ(errors[1].text, "[TWaybillDb]error code=0,message=no row changed");
}

// The edit statement quotes every value and doubles the quote in A'1. It writes '' for each update
// column the record lacks, where the insert writes NULL. It also clears the paper to NULL, stamps
// modify_time and matches the id as the quoted text '7'.
TEST_F(WaybillRows, EditStatementReadsAsTheQuotedForm)
{
    TWaybill edited;
    edited.Set("order_no", "A'1");
    edited.Set("id", "7");
    HideTable("waybill");
    EXPECT_FALSE(db->UpdateWaybill(edited));
    std::string expected = "UPDATE waybill SET order_no='A''1'";
    for (const char *key :
         {"receiver_name", "receiver_address", "receiver_tovrel5", "delivery_base",
          "receiver_phone", "receiver_mobile", "product_price", "visa_print", "pay_print",
          "asap_print", "insurance", "product_name", "comment", "member_no", "temperature",
          "package_size", "distance", "fragileness", "precision", "quantity", "piece_count",
          "piece_index", "send_date", "delivery_date", "delivery_timezone", "account_id",
          "customer_code", "is_delivepay", "is_insurance", "product_desc", "dept_id",
          "dept_name", "dept_closeed"})
        expected += std::string(",") + key + "=''";
    expected += ",paper_type=NULL,paper_id=NULL,modify_time=datetime('now','localtime') WHERE "
                "id='7'";
    EXPECT_EQ(LastFailedStatement(), expected);
}

// The list select returns the list names as its header, and row 1 is the inserted waybill.
TEST_F(WaybillRows, ListSelectHasItsColumnsInOrder)
{
    TWaybill w = Sample();
    w.Set("dept_closeed", "N");
    const std::string id = Insert(w);
    raw->Exec("UPDATE waybill SET print_time='2021-05-03 10:11:12' WHERE id=" + id);
    // The account is bound through the clause's ? placeholder, not written into the SQL.
    ASSERT_TRUE(db->SelectWaybills(TSqlClause("WHERE account_id=? ORDER BY id",
                                              {std::string("1234567890")})));
    EXPECT_EQ(Header(), Tokenize(kListNames, ","));
    ASSERT_EQ(db->RowCount(), 2);
    // Column 1 is the CASE expression: with dept_closeed 'N' it yields the restriction caption,
    // otherwise ''.
    EXPECT_EQ(db->GetField(1, 1), "配送限制");
    EXPECT_EQ(db->GetField(0, 21), "print_time");
    // The list cuts print_time to its date part.
    EXPECT_EQ(db->GetField(1, 21), "2021-05-03");
    EXPECT_EQ(db->GetField(0, 24), "vesk_status");
    // vesk_status is derived from the transfer state, and a row never transferred shows the
    // not-uploaded text.
    EXPECT_EQ(db->GetField(1, 24), "未上傳");
    EXPECT_EQ(Field("id"), id);
}

// The list reads ids in the clause's order, then the list columns of some
// rows; a row gone since then is simply missing.
TEST_F(WaybillRows, ListReadsIdsThenTheColumnsOfChosenRows)
{
    std::vector<std::string> ids;
    for (const char *name : {"C", "A", "B"}) {
        TWaybill w = Sample();
        w.Set("receiver_name", name);
        ids.push_back(Insert(w));
    }
    // Only B gets a tracking number, a print count and a print time, so the listed print state can
    // be told apart per row.
    ASSERT_TRUE(db->Exec("UPDATE waybill SET tracking_number='1010000013',print_count=2,"
                         "print_time='2024-03-14 10:00:00' WHERE receiver_name='B'"));
    TListedWaybills listed;
    // ORDER BY receiver_name DESC lists C, B, A, so the ids come back as ids[0], ids[2], ids[1],
    // not in insert order.
    ASSERT_TRUE(db->SelectWaybillIds(TSqlClause("WHERE account_id=? ORDER BY receiver_name DESC",
                                                {std::string("1234567890")}),
                                     listed));
    ASSERT_EQ(listed.Size(), 3u);
    std::vector<std::int64_t> order;
    for (std::size_t i = 0; i < listed.Size(); ++i)
        order.push_back(listed.Id(i));
    EXPECT_EQ(order, (std::vector<std::int64_t>{std::stoll(ids[0]), std::stoll(ids[2]), std::stoll(ids[1])}));
    // The print state each row was read with.
    EXPECT_EQ(listed.TrackingNumber(1), "1010000013");
    EXPECT_EQ(listed.PrintCount(1), 2);
    EXPECT_TRUE(listed.Printed(1));
    // C was never given a tracking number or a print, so it reads as empty, with count 0, and not
    // printed.
    EXPECT_EQ(listed.TrackingNumber(0), "");
    EXPECT_EQ(listed.PrintCount(0), 0);
    EXPECT_FALSE(listed.Printed(0));

    // Leaves a result of the store's own, to show later that the listed select fills rows and
    // leaves that result alone.
    ASSERT_TRUE(db->Query("SELECT 'own'"));
    // A is deleted before its columns are fetched, so of the three wanted ids only B and C come
    // back.
    ASSERT_TRUE(db->DeleteWaybill(ids[1]));
    TResultTable rows;
    const std::int64_t wanted[] = {std::stoll(ids[2]), std::stoll(ids[1]), std::stoll(ids[0])};
    ASSERT_TRUE(db->SelectListedWaybills(wanted, rows));
    // Three rows: the header and the two remaining waybills.
    ASSERT_EQ(rows.Rows(), 3);
    int nameColumn = -1;
    // The receiver_name column is found by name in the header row, and the nameColumn < 0 test
    // keeps the first match.
    for (int c = 0; c < rows.Columns(); ++c)
        if (rows.At(0, c) == "receiver_name" && nameColumn < 0)
            nameColumn = c;
    ASSERT_GE(nameColumn, 0);
    // The rows come back as C then B, not in the order of wanted.
    EXPECT_EQ(rows.At(1, nameColumn), "C");
    EXPECT_EQ(rows.At(2, nameColumn), "B");
    // The store's own result still holds the 'own' row.
    EXPECT_EQ(db->GetField(1, 0), "own");
}

TEST_F(WaybillRows, UploadStatusTextFollowsTransferState)
{
    // Each case sets transfer_time and last_error directly and reads the derived vesk_status. No
    // transfer with 0 gives the not-uploaded text, a transfer with 1 gives the uploaded text, and
    // 2 and 3 both give the failed text.
    struct Case { const char *set; const char *status; } cases[] = {
        {"transfer_time=NULL, last_error=0", "未上傳"},
        {"transfer_time='2021-05-03 10:00:00', last_error=1", "已上傳"},
        {"transfer_time='2021-05-03 10:00:00', last_error=2", "上傳失敗"},
        {"transfer_time='2021-05-03 10:00:00', last_error=3", "上傳失敗"},
    };
    const std::string id = Insert(Sample());
    for (const Case &c : cases) {
        raw->Exec(std::string("UPDATE waybill SET ") + c.set + " WHERE id=" + id);
        // An empty clause selects every row, here the single inserted one.
        ASSERT_TRUE(db->SelectWaybills({}));
        EXPECT_EQ(Field("vesk_status"), c.status) << c.set;
    }
}

TEST_F(WaybillRows, ClauseValuesNeverBecomeSql)
{
    Insert(Sample());
    // A value bound through ? is compared as literal text, so a name holding quotes and OR matches
    // no row and only the header remains.
    ASSERT_TRUE(db->SelectWaybills(
        TSqlClause("WHERE receiver_name=?", {std::string("x' OR '1'='1")})));
    EXPECT_EQ(db->RowCount(), 1);
    // AddColumn does not accept a column text that is not a plain name, so the select fails and
    // its result reports no columns.
    EXPECT_FALSE(db->SelectWaybills(TSqlClause().Add("WHERE ").AddColumn("1=1 OR id").Add("=?", 1)));
    EXPECT_EQ(db->RowCount(), 1);
    EXPECT_EQ(db->ColumnCount(), 0);
    // A plain column name passes AddColumn, and the LIKE pattern, bound as a value, matches the
    // sample row.
    EXPECT_TRUE(db->SelectWaybills(TSqlClause().Add("WHERE ").AddColumn("receiver_name").Add(
        " LIKE ?", "%小%")));
    EXPECT_EQ(db->RowCount(), 2);
}

// Export rows carry an order_type derived from the scan mode: 1 for the plain row and 5 for the
// row with is_barcode_mode '1'. breakable_flag shows the fragileness value '01'.
TEST_F(WaybillRows, ExportSelectHasItsColumnsInOrder)
{
    TWaybill w = Sample();
    w.Set("fragileness", "01");
    const std::string plain = Insert(w);
    const std::string scanned = Insert(w);
    raw->Exec("UPDATE waybill SET is_barcode_mode='1' WHERE id=" + scanned);
    ASSERT_TRUE(db->SelectExportWaybills(TSqlClause("WHERE cancelled=0 ORDER BY id")));
    EXPECT_EQ(Header(), Tokenize(kExportNames, ","));
    ASSERT_EQ(db->RowCount(), 3);
    EXPECT_EQ(Field("order_type", 1), "1");
    EXPECT_EQ(Field("order_type", 2), "5");
    EXPECT_EQ(Field("breakable_flag", 1), "01");
}

TEST_F(WaybillRows, BatchExportTakesTheDaysBatches)
{
    const std::string a = Insert(Sample()), b = Insert(Sample()), c = Insert(Sample());
    // Three waybills, each in its own batch. Two batches fall on the chosen day with numbers 1 and
    // 3, and one batch with number 3 falls on the following day.
    raw->Exec("INSERT INTO waybill_group(id,account_id,create_time,number,caption) VALUES "
              "(1,'1234567890','2021-05-03 09:00:00',1,'09:00:00'),"
              "(2,'1234567890','2021-05-03 10:00:00',3,'10:00:00'),"
              "(3,'1234567890','2021-05-04 10:00:00',3,'10:00:00')");
    raw->Exec("INSERT INTO waybill_group_print VALUES (1," + a + "),(2," + b + "),(3," + c + ")");
    const QDate day(2021, 5, 3);
    // Batch number 0 takes every batch of the day, so a and b come back with the header: 3 rows.
    ASSERT_TRUE(db->SelectBatchExportWaybills(TSqlClause("ORDER BY waybill.id"), 0, day));
    EXPECT_EQ(Header(), Tokenize(kExportNames, ","));
    EXPECT_EQ(db->RowCount(), 3);
    // Batch 3 of the day picks only b, and the same number on the other day is left out. The
    // clause starts with AND, so it extends the condition the method writes.
    ASSERT_TRUE(db->SelectBatchExportWaybills(
        TSqlClause("AND waybill.account_id=?", {std::string("1234567890")}), 3, day));
    EXPECT_EQ(db->RowCount(), 2);
    EXPECT_EQ(Field("tracking_number"), "");
}

class UploadSelect : public StoreTest {
protected:
    // Prints a sample waybill for the given pc_name and tracking number by writing print_time, and
    // returns its id.
    std::string Printed(const std::string &pc, const std::string &tracking)
    {
        TWaybill w = Sample();
        w.Set("pc_name", pc);
        w.Set("tracking_number", tracking);
        const std::string id = Insert(w);
        raw->Exec("UPDATE waybill SET print_time='2021-05-03 10:00:00' WHERE id=" + id);
        return id;
    }
};

TEST_F(UploadSelect, PicksTheOldestWaitingWaybill)
{
    Printed("PC1", "");           // no tracking number: never sent
    const std::string first = Printed("PC2", "900000000001");
    const std::string second = Printed("PC1", "900000000002");
    // A pick needs both a print and a tracking number. With false the pc_name is not looked at, so
    // the older PC2 row wins; with true only PC1 rows are considered.
    ASSERT_TRUE(db->SelectNextUnsentWaybill(false, "PC1"));
    EXPECT_EQ(Header(), Tokenize(kUploadNames, ","));
    ASSERT_EQ(db->RowCount(), 2);
    EXPECT_EQ(Field("id"), first);
    ASSERT_TRUE(db->SelectNextUnsentWaybill(true, "PC1"));
    EXPECT_EQ(Field("id"), second);
    // No row is waiting for resend yet, so only the header comes back.
    ASSERT_TRUE(db->SelectNextResendWaybill(false, ""));
    EXPECT_EQ(db->RowCount(), 1);

    // Marking first for resend makes it the resend pick, but not for PC1, because it was printed
    // on PC2.
    ASSERT_TRUE(db->MarkWaybillTransferred(first, UploadState::WaitingResend));
    ASSERT_TRUE(db->SelectNextResendWaybill(false, ""));
    EXPECT_EQ(Field("id"), first);
    ASSERT_TRUE(db->SelectNextResendWaybill(true, "PC1"));
    EXPECT_EQ(db->RowCount(), 1);
}
