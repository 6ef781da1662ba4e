/*
 * Pins the exact SQL text each TWaybillDb statement method builds. SetUp hides every table the
 * methods touch, so each call fails and LastFailedStatement yields the statement as logged, bound
 * values written in as quoted literals. Hooks on the store append a marker before and after each
 * query or execute, so every case also shows which path ran and its outcome. The string constants
 * hold column lists and the batch join from which many expected texts are assembled. Three tests
 * compare full texts, compare batch selects slice by slice around the join, and check that
 * reordered-argument overloads build identical text.
 */
#include "StoreFixture.h"

#include <functional>

// Every statement, with its values written in as literals, must read exactly
// as the quoted form that peers and log readers know, and carry its own pair
// of events. The tables are hidden, so each statement fails and its text
// reaches the log.

namespace {

// The batch day, written into batch statements as '2021-05-03'.
const QDate kDay(2021, 5, 3);
const std::string kFrom19 = std::string(19, ' ');

// The list's upload column, vesk_status.
const std::string kUploadStatus =
    "CASE WHEN transfer_time IS NULL THEN '未上傳' WHEN transfer_time IS NOT NULL AND "
    "last_error == 1 THEN '已上傳' ELSE '上傳失敗' END as 'vesk_status'";

// Ends with a space so a caller's clause follows directly, as in FROM waybill WHERE
// account_id=...; several columns are selected twice, once under an alias.
const std::string kListSelect =
    "SELECT quantity,CASE WHEN dept_closeed='N' THEN '配送限制' ELSE '' END,delivery_base,"
    "receiver_tovrel5,tracking_number,order_no,member_no,receiver_name,receiver_address,"
    "receiver_mobile,receiver_phone,product_name,product_desc,product_price,insurance,taxin,"
    "taxout,comment,send_date,delivery_date,delivery_timezone,date(print_time) AS print_time,"
    "create_time,account_id," + kUploadStatus + ","
    "is_barcode_mode,customer_code,tracking_type,visa_print,visa_print as 'temp_column2',"
    "pay_print,pay_print as 'temp_column4',asap_print,asap_print as 'temp_column5',sender_name,"
    "sender_address,sender_tovrel5,sender_mobile,sender_phone,temperature,distance,"
    "package_size,fragileness,precision,sender_base,delivery_base,waybill_type,print_count,id,"
    "tovrel5_version,piece_count,piece_index,paper_type,paper_id,last_error,ignore_parse,"
    "is_delivepay,is_insurance FROM waybill ";

// Renames fragileness and precision to the flag names exactly as the quoted form spells them, and
// ends with the same trailing space for the clause.
const std::string kExportSelect =
    "SELECT CASE WHEN is_barcode_mode = 1 THEN '5' ELSE '1' END as 'order_type', waybill_type,"
    "tracking_number,order_no,account_id,temperature,distance,fragileness as 'breakable_flag',"
    "precision as 'percision_flag',package_size,product_price,insurance,receiver_name,"
    "receiver_mobile,receiver_phone,receiver_tovrel5,receiver_address,sender_name,sender_mobile,"
    "sender_phone,sender_tovrel5,sender_address,delivery_timezone,delivery_date,member_no,taxin,"
    "taxout,visa_print,visa_print as 'temp_column2',pay_print,pay_print as 'temp_column4',"
    "asap_print,asap_print as 'temp_column5',paper_id,comment,print_time,waybill.create_time "
    "FROM waybill ";

// Ends right after the equals sign, so the batch day follows as a quoted literal, giving
// ...create_time)='2021-05-03'.
const std::string kBatchExportSelect =
    "SELECT CASE WHEN is_barcode_mode = 1 THEN '5' ELSE '1' END as 'order_type', waybill_type,"
    "tracking_number,order_no,waybill.account_id,temperature,distance,fragileness as "
    "'breakable_flag',precision as 'percision_flag',package_size,product_price,insurance,"
    "receiver_name,receiver_mobile,receiver_phone,receiver_tovrel5,receiver_address,sender_name,"
    "sender_mobile,sender_phone,sender_tovrel5,sender_address,delivery_timezone,delivery_date,"
    "member_no,taxin,taxout,visa_print,visa_print as 'temp_column2',pay_print,pay_print as "
    "'temp_column4',asap_print,asap_print as 'temp_column5',paper_id,comment,print_time,"
    "waybill.create_time FROM waybill JOIN waybill_group_print JOIN waybill_group ON "
    "(waybill.id=waybill_group_print.waybill_id AND waybill_group_print.group_id=waybill_group.id)"
    " WHERE date(waybill_group.create_time)=";

// Ends with a space while the methods' own filters begin with " AND", so the expected texts carry
// two spaces there; the comparison is exact, spacing included.
const std::string kUploadSelect =
    "SELECT id,CASE WHEN is_barcode_mode = 1 THEN '5' ELSE '1' END as 'order_type',"
    "tracking_number,order_no,member_no,receiver_name,receiver_address,receiver_tovrel5,"
    "receiver_mobile,receiver_phone,sender_name,sender_address,sender_tovrel5,sender_mobile,"
    "sender_phone,product_price,insurance,taxin,taxout,visa_print,visa_print as 'temp_column2',"
    "pay_print,pay_print as 'temp_column4',asap_print,asap_print as 'temp_column5',product_name,"
    "comment,package_size,temperature,distance,fragileness as 'breakable_flag',precision as "
    "'percision_flag',delivery_date,delivery_timezone,create_time,print_time,account_id,"
    "paper_id,is_delivepay,is_insurance,product_desc FROM waybill WHERE tracking_number IS NOT "
    "NULL ";

// The join every batch statement shares; starting with a space, it is also the marker
// BatchSelectsEndAsComposed splits statements at.
const std::string kBatchJoin =
    " FROM waybill JOIN waybill_group_print JOIN waybill_group ON "
    "(waybill.id=waybill_group_print.waybill_id AND waybill_group_print.group_id=waybill_group.id)"
    " WHERE date(waybill_group.create_time)=";

// The waybill list's batch view: the list's first 26 columns, then the rest.
const std::string kBatchListColumns =
    "quantity,CASE WHEN dept_closeed='N' THEN '配送限制' ELSE '' END,delivery_base,"
    "receiver_tovrel5,tracking_number,order_no,member_no,receiver_name,receiver_address,"
    "receiver_mobile,receiver_phone,product_name,product_desc,product_price,insurance,taxin,"
    "taxout,comment,send_date,delivery_date,delivery_timezone,date(print_time) AS print_time,"
    "waybill.create_time,waybill.account_id," + kUploadStatus + ",is_barcode_mode,customer_code,tracking_type,sender_name,sender_address,"
    "sender_tovrel5,sender_mobile,sender_phone,temperature,distance,package_size,fragileness,"
    "precision,sender_base,delivery_base,waybill_type,print_count,waybill.id,tovrel5_version,"
    "piece_count,piece_index,paper_type,paper_id,last_error,ignore_parse";

// The batch export, and the two batch reports: the one account's and every account's.
const std::string kBatchExportColumns =
    "quantity,tracking_number,order_no,member_no,receiver_name,receiver_address,"
    "receiver_tovrel5,receiver_mobile,receiver_phone,product_name,product_price,insurance,"
    "taxin,taxout,comment,send_date,delivery_date,delivery_timezone,"
    "date(print_time) AS print_time,waybill.create_time,waybill.account_id,customer_code,"
    "tracking_type,sender_name,sender_address,sender_tovrel5,sender_mobile,sender_phone,"
    "temperature,distance,package_size,fragileness,precision,sender_base,delivery_base,"
    "waybill_type,print_count,waybill.id,tovrel5_version,piece_count,piece_index,"
    "paper_type,paper_id,last_error,ignore_parse";

// The one-account report keeps the upload status column and lists delivery_base twice.
const std::string kBatchReportColumns =
    "quantity,delivery_base,tracking_number,order_no,member_no,receiver_name,"
    "receiver_address,receiver_tovrel5,receiver_mobile,receiver_phone,product_name,"
    "product_price,insurance,taxin,taxout,comment,send_date,delivery_date,"
    "delivery_timezone,date(print_time) AS print_time,waybill.create_time,"
    "waybill.account_id,"
    + kUploadStatus + ",customer_code,tracking_type,sender_name,sender_address,sender_tovrel5,sender_mobile,"
    "sender_phone,temperature,distance,package_size,fragileness,precision,sender_base,"
    "delivery_base,waybill_type,print_count,waybill.id,tovrel5_version,piece_count,"
    "piece_index,paper_type,paper_id,last_error,ignore_parse";

// The every-account report has no upload status column but adds is_barcode_mode right after
// tracking_type.
const std::string kBatchReportAllColumns =
    "quantity,tracking_number,order_no,member_no,receiver_name,receiver_address,"
    "receiver_tovrel5,receiver_mobile,receiver_phone,product_name,product_price,insurance,"
    "taxin,taxout,comment,send_date,delivery_date,delivery_timezone,"
    "date(print_time) AS print_time,waybill.create_time,waybill.account_id,customer_code,"
    "tracking_type,is_barcode_mode,sender_name,sender_address,sender_tovrel5,sender_mobile,"
    "sender_phone,temperature,distance,package_size,fragileness,precision,sender_base,"
    "delivery_base,waybill_type,print_count,waybill.id,tovrel5_version,piece_count,"
    "piece_index,paper_type,paper_id,last_error,ignore_parse";

// kTallyClause is TallyClause below with its two values written in; it ends in a space and the
// tally filters begin with " AND", which gives a double space.
const std::string kTallyHead = "SELECT package_size,count(*) AS result FROM waybill ";
const std::string kTallyClause = "WHERE print_time BETWEEN '2021-05-01' AND '2021-05-03' ";

// Built fresh on each call, so every lambda passes its own clause and value list.
TSqlClause TallyClause()
{
    return TSqlClause("WHERE print_time BETWEEN ? AND ? ",
                      {std::string("2021-05-01"), std::string("2021-05-03")});
}

// A customer with code, name, address and mobile but no phone, the name holding a quote. The
// expected texts show the unset phone written as NULL by InsertCustomer and as '' by
// UpdateCustomerByCode.
TCustomer Receiver()
{
    TCustomer c;
    c.Set("code", "C1");
    c.Set("name", "O'Neil");
    c.Set("address", "台北");
    c.Set("mobile", "0912");
    return c;
}

// One method call and the whole statement it must fail with; name labels assertion messages and
// events picks the expected hook markers through Pair.
struct Case {
    const char *name;
    std::function<bool(TWaybillDb &)> run;
    std::string statement;
    const char *events; // "query", "execute" or "" for none
};

// For a statement whose text the test compares only from a marker on (the
// column lists are checked by the select tests).
struct TailCase {
    const char *name;
    std::function<bool(TWaybillDb &)> run;
    // Everything after kBatchJoin, beginning with the day literal.
    std::string tail;
    // The column list between "SELECT " and the join.
    std::string columns;
};

class StatementTexts : public StoreTest {
protected:
    // The base SetUp runs first so db and the tables exist before they are hidden.
    void SetUp() override
    {
        StoreTest::SetUp();
        // With all four tables hidden every statement fails, which is what brings its text to the
        // log.
        for (const char *table : {"waybill", "waybill_group", "waybill_group_print", "customers"})
            HideTable(table);
        // The after-hooks record the outcome, which is 0 for every call here because every
        // statement fails.
        db->OnBeforeQuery = [this](TWaybillDb *) { events += "Q<"; };
        db->OnAfterQuery = [this](TWaybillDb *, bool ok) { events += ok ? "Q>1" : "Q>0"; };
        db->OnBeforeExecute = [this](TWaybillDb *) { events += "X<"; };
        db->OnAfterExecute = [this](TWaybillDb *, bool ok) { events += ok ? "X>1" : "X>0"; };
    }
    // Expected markers for one failed call of the given kind; an empty kind means the method fired
    // neither hook pair.
    static std::string Pair(const std::string &kind)
    {
        if (kind == "query")
            return "Q<Q>0";
        if (kind == "execute")
            return "X<X>0";
        return {};
    }

    // Markers from the hooks, cleared before each case so only that call's hooks count.
    std::string events;
};

} // namespace

TEST_F(StatementTexts, EveryStatementReadsAsItsQuotedForm)
{
    // Only id is set; CancelWaybill writes it as the quoted '7'.
    TWaybill w;
    w.Set("id", "7");
    // Tail shared by the two last_error=3 range statements: the first bound becomes create_time >=
    // and the second create_time <=.
    const std::string range = "'2021-05-01 00:00:00' AND create_time <= '2021-05-03 23:59:59'";
    // Rules these cases pin: in the unsent and resend selects and counts a true first flag adds a
    // pc_name filter that false leaves out; UploadState::ResendFailed writes last_error=3; Plain
    // tallies require product_price=0 and Collect ones product_price>0; batch number 0 drops the
    // waybill_group.number filter; customer ids are written unquoted while codes and names are
    // quoted; the counts, the batch-of-day selects, and the customer select, update and delete by
    // id fire no hooks.
    const Case cases[] = {
        {"SelectWaybills",
         [](TWaybillDb &d) {
             // The bound account id is written in with its quote doubled, directly after the list
             // columns and their trailing space.
             return d.SelectWaybills(TSqlClause("WHERE account_id=? ORDER BY id", {std::string("O'1")}));
         },
         kListSelect + "WHERE account_id='O''1' ORDER BY id", "query"},
        {"SelectExportWaybills",
         [](TWaybillDb &d) { return d.SelectExportWaybills(TSqlClause("WHERE id=?", {std::string("7")})); },
         kExportSelect + "WHERE id='7'", "query"},
        {"SelectBatchExportWaybills",
         [](TWaybillDb &d) {
             // Batch 3 adds the number filter between the day and the caller's clause.
             return d.SelectBatchExportWaybills(TSqlClause("AND cancelled=0"), 3, kDay);
         },
         kBatchExportSelect + "'2021-05-03' AND waybill_group.number=3 AND cancelled=0", "query"},
        {"SelectBatchExportWaybillsAllBatches",
         [](TWaybillDb &d) {
             // Batch 0 leaves the number filter out, so the statement covers every batch of that
             // day.
             return d.SelectBatchExportWaybills(TSqlClause("AND cancelled=0"), 0, kDay);
         },
         kBatchExportSelect + "'2021-05-03' AND cancelled=0", "query"},
        {"SelectNextUnsentWaybill",
         [](TWaybillDb &d) { return d.SelectNextUnsentWaybill(false, "PC1"); },
         kUploadSelect + " AND print_time IS NOT NULL AND transfer_time IS NULL AND cancelled=0 "
                         "AND last_error=0 ORDER BY id ASC LIMIT 1",
         "query"},
        {"SelectNextResendWaybill",
         [](TWaybillDb &d) { return d.SelectNextResendWaybill(true, "PC'1"); },
         kUploadSelect + " AND pc_name='PC''1'  AND print_time IS NOT NULL AND transfer_time IS "
                         "NOT NULL AND cancelled=0 AND last_error=2 ORDER BY id ASC LIMIT 1",
         "query"},
        {"CancelWaybill", [&w](TWaybillDb &d) { return d.CancelWaybill(w); },
         "UPDATE waybill SET cancelled=1,modify_time=datetime('now','localtime') WHERE id='7'",
         "execute"},
        {"DeleteWaybill", [](TWaybillDb &d) { return d.DeleteWaybill("7"); },
         "DELETE FROM waybill WHERE id='7'", "execute"},
        {"MarkWaybillTransferred", [](TWaybillDb &d) { return d.MarkWaybillTransferred("7", UploadState::ResendFailed); },
         "UPDATE waybill SET transfer_time=datetime('now','localtime'),modify_time=datetime('now',"
         "'localtime'),last_error=3 WHERE id='7'",
         "execute"},
        {"CountUnsentWaybills", [](TWaybillDb &d) { return d.CountUnsentWaybills(true, "PC1"); },
         "SELECT COUNT(*) AS result FROM waybill WHERE print_time IS NOT NULL AND transfer_time "
         "IS NULL AND tracking_number IS NOT NULL AND cancelled=0 AND waybill_type=1 AND "
         "pc_name='PC1' ",
         ""},
        {"CountFailedWaybills", [](TWaybillDb &d) { return d.CountFailedWaybills(false, "PC1"); },
         "SELECT COUNT(*) AS result FROM waybill WHERE print_time IS NOT NULL AND transfer_time "
         "IS NOT NULL AND tracking_number IS NOT NULL AND cancelled=0 AND last_error=2 AND "
         "waybill_type=1",
         ""},
        {"MarkFailedForResend",
         [](TWaybillDb &d) {
             // Rows with last_error=3 inside the range are set back to last_error=2.
             return d.MarkFailedForResend("2021-05-01 00:00:00", "2021-05-03 23:59:59");
         },
         "UPDATE waybill SET last_error=2 WHERE print_time IS NOT NULL AND transfer_time IS NOT "
         "NULL AND cancelled=0 AND last_error=3 AND create_time >= " + range,
         "execute"},
        {"CountFailedInRange",
         [](TWaybillDb &d) {
             // Counts the same rows MarkFailedForResend changes, without firing hooks.
             return d.CountFailedInRange("2021-05-01 00:00:00", "2021-05-03 23:59:59");
         },
         "SELECT COUNT(*) AS result FROM waybill WHERE print_time IS NOT NULL AND transfer_time "
         "IS NOT NULL AND cancelled=0 AND last_error=3 AND create_time >= " + range,
         ""},
        {"DeleteWaybillsOutsideRange",
         [](TWaybillDb &d) {
             // Both bounds use <= and >=, so rows exactly at either bound fall in the deleted set
             // too.
             return d.DeleteWaybillsOutsideRange("2021-05-01 00:00:00", "2021-05-03 23:59:59");
         },
         "DELETE FROM waybill WHERE create_time <= '2021-05-01 00:00:00' OR create_time >= "
         "'2021-05-03 23:59:59'",
         "execute"},
        {"CountWaybillsOutsideRange",
         [](TWaybillDb &d) {
             // Same predicate as the delete, so it counts the rows that delete would remove.
             return d.CountWaybillsOutsideRange("2021-05-01 00:00:00", "2021-05-03 23:59:59");
         },
         "SELECT COUNT(*) AS result FROM waybill WHERE create_time <= '2021-05-01 00:00:00' OR "
         "create_time >= '2021-05-03 23:59:59'",
         ""},
        {"SelectUnprintedTrackingNumbers",
         [](TWaybillDb &d) { return d.SelectUnprintedTrackingNumbers(); },
         "SELECT tracking_number FROM waybill WHERE account_id IS NOT NULL AND account_id != "
         "'0000000000' AND cancelled=0 AND tracking_number is NOT NULL AND print_time IS NULL "
         "GROUP BY tracking_number",
         "query"},
        {"DeleteWaybillsByTrackingNumbers",
         [](TWaybillDb &d) { return d.DeleteWaybillsByTrackingNumbers({"100"}); },
         "DELETE FROM waybill WHERE tracking_number in('100') AND account_id IS NOT NULL AND "
         "account_id != '0000000000' AND cancelled=0 AND print_time IS NULL",
         "execute"},
        {"TallySizesPlain",
         [](TWaybillDb &d) { return d.TallySizesPlain("0001", "A'1", TallyClause()); },
         kTallyHead + kTallyClause + " AND temperature='0001' AND account_id in('0000000000',"
                                     "'A''1') AND print_time IS NOT NULL AND cancelled=0 AND "
                                     "product_price=0 GROUP BY package_size ORDER BY temperature",
         "query"},
        {"TallySizesPlainAll",
         [](TWaybillDb &d) { return d.TallySizesPlainAll("0001", TallyClause()); },
         kTallyHead + kTallyClause + " AND temperature='0001' AND print_time IS NOT NULL AND "
                                     "cancelled=0 AND product_price=0 GROUP BY package_size "
                                     "ORDER BY temperature",
         "query"},
        {"TallySizesCollect",
         [](TWaybillDb &d) { return d.TallySizesCollect("0002", "A1", TallyClause()); },
         kTallyHead + kTallyClause + " AND temperature='0002' AND account_id in('0000000000',"
                                     "'A1') AND print_time IS NOT NULL AND cancelled=0 AND "
                                     "product_price>0 GROUP BY package_size ORDER BY temperature",
         "query"},
        {"TallySizesCollectAll",
         [](TWaybillDb &d) { return d.TallySizesCollectAll("0002", TallyClause()); },
         kTallyHead + kTallyClause + " AND temperature='0002' AND print_time IS NOT NULL AND "
                                     "cancelled=0 AND product_price>0 GROUP BY package_size "
                                     "ORDER BY temperature",
         "query"},
        {"TallyBatchSizesPlainAll",
         [](TWaybillDb &d) { return d.TallyBatchSizesPlainAll("0001", 0, kDay); },
         "SELECT package_size,count(DISTINCT waybill.id) AS result" + kBatchJoin
             + "'2021-05-03' AND temperature='0001' AND print_time IS NOT NULL AND cancelled=0 "
               "AND product_price=0 GROUP BY package_size ORDER BY temperature",
         "query"},
        {"TallyBatchSizesCollect",
         [](TWaybillDb &d) { return d.TallyBatchSizesCollect("0001", "A1", kDay, 0); },
         "SELECT package_size,count(DISTINCT waybill.id) AS result" + kBatchJoin
             + "'2021-05-03' AND temperature='0001' AND waybill.account_id='A1' AND print_time "
               "IS NOT NULL AND cancelled=0 AND product_price>0 GROUP BY package_size ORDER BY "
               "temperature",
         "query"},
        {"TallyBatchSizesCollectAll",
         [](TWaybillDb &d) { return d.TallyBatchSizesCollectAll("0001", 5, kDay); },
         "SELECT package_size,count(DISTINCT waybill.id) AS result" + kBatchJoin
             + "'2021-05-03' AND waybill_group.number=5 AND temperature='0001' AND print_time IS "
               "NOT NULL AND cancelled=0 AND product_price>0 GROUP BY package_size ORDER BY "
               "temperature",
         "query"},
        {"MaxBatchNumberOfDay",
         [](TWaybillDb &d) { return d.MaxBatchNumberOfDay("2021-05-03 10:00:00"); },
         "SELECT MAX(number) FROM waybill_group WHERE date(create_time) = date('2021-05-03 "
         "10:00:00')",
         ""},
        {"SelectBatchesOfDay",
         [](TWaybillDb &d) { return d.SelectBatchesOfDay("A1", "2021-05-03"); },
         "SELECT account_id,number,caption FROM waybill_group WHERE date(create_time) = "
         "date('2021-05-03') AND account_id='A1'",
         ""},
        {"SelectBatchesOfDayAll",
         [](TWaybillDb &d) { return d.SelectBatchesOfDayAll("2021-05-03"); },
         "SELECT account_id,number,caption FROM waybill_group WHERE date(create_time) = "
         "date('2021-05-03')",
         ""},
        {"InsertBatchMember", [](TWaybillDb &d) { return d.InsertBatchMember("3", "7"); },
         "INSERT INTO waybill_group_print(group_id,waybill_id) VALUES('3','7')", "execute"},
        {"SelectBatchWaybills",
         [](TWaybillDb &d) { return d.SelectBatchWaybills("A1", 2, kDay); },
         "SELECT " + kBatchListColumns + kBatchJoin
             + "'2021-05-03' AND waybill.account_id in('0000000000','A1')  AND "
               "waybill_group.number=2 AND print_time IS NOT NULL AND cancelled=0 GROUP BY "
               "waybill.id",
         "query"},
        {"SelectBatchWaybillsAllAccounts",
         [](TWaybillDb &d) { return d.SelectBatchWaybillsAllAccounts(0, kDay); },
         "SELECT " + kBatchListColumns + kBatchJoin
             + "'2021-05-03' AND waybill.account_id IS NOT NULL AND print_time IS NOT NULL AND "
               "cancelled=0 GROUP BY waybill.id",
         "query"},
        {"CountCustomersByCode", [](TWaybillDb &d) { return d.CountCustomersByCode("C'1"); },
         "SELECT COUNT(*) AS result FROM customers WHERE code = 'C''1'", ""},
        {"SelectCustomerByCode", [](TWaybillDb &d) { return d.SelectCustomerByCode("C1"); },
         "SELECT name,phone,mobile,address,email FROM customers WHERE code='C1'", ""},
        {"SelectCustomers", [](TWaybillDb &d) { return d.SelectCustomers({}); },
         "SELECT 1 AS Qty, code, name, phone, mobile, address, id FROM customers", ""},
        {"SelectCustomersWithClause",
         [](TWaybillDb &d) {
             // A given clause follows the column list after one space with its pattern quoted; the
             // empty clause above adds nothing, not even a space.
             return d.SelectCustomers(TSqlClause("Where name like ?", {std::string("%林%")}));
         },
         "SELECT 1 AS Qty, code, name, phone, mobile, address, id FROM customers Where name like "
         "'%林%'",
         ""},
        {"UpdateCustomerById",
         [](TWaybillDb &d) { return d.UpdateCustomerById("C1", "林", "02", "0912", "台北", "5"); },
         "Update customers Set code = 'C1', name = '林', phone = '02', mobile = '0912', address "
         "= '台北' Where Id = 5",
         ""},
        {"DeleteCustomer", [](TWaybillDb &d) { return d.DeleteCustomer("5"); },
         "Delete FROM customers Where Id = 5", ""},
        {"InsertCustomer", [](TWaybillDb &d) { return d.InsertCustomer(Receiver()); },
         "INSERT INTO customers (code,name,address,phone,mobile,created_at) VALUES( "
         "'C1','O''Neil','台北',NULL,'0912',datetime('now','localtime') );",
         "execute"},
        {"UpdateCustomerByCode", [](TWaybillDb &d) { return d.UpdateCustomerByCode(Receiver()); },
         "UPDATE customers SET code='C1',name='O''Neil',address='台北',phone='',mobile='0912',"
         "updated_at=datetime('now','localtime') WHERE code='C1'",
         "execute"},
    };
    for (const Case &c : cases) {
        events.clear();
        EXPECT_FALSE(c.run(*db)) << c.name;
        // Compared exactly, quoting and spacing included.
        EXPECT_EQ(LastFailedStatement(), c.statement) << c.name;
        EXPECT_EQ(events, Pair(c.events)) << c.name;
    }
}

// Each batch select is checked in three slices: "SELECT ", the column list up to kBatchJoin, and
// the tail after it, so a mismatch points at the slice that differs.
TEST_F(StatementTexts, BatchSelectsEndAsComposed)
{
    const TailCase cases[] = {
        {"SelectBatchWaybillsForExport",
         [](TWaybillDb &d) { return d.SelectBatchWaybillsForExport(4, kDay); },
         "'2021-05-03' AND waybill_group.number=4 AND print_time IS NOT NULL AND cancelled=0 "
         "GROUP BY waybill.id",
         kBatchExportColumns},
        {"SelectBatchReportRows",
         [](TWaybillDb &d) {
             // Batch 0 drops the number filter, and the order string is appended as given after
             // ORDER BY.
             return d.SelectBatchReportRows("A1", 0, kDay, "receiver_name,waybill.id");
         },
         "'2021-05-03' AND waybill.account_id in('0000000000','A1')  AND print_time IS NOT NULL "
         "AND cancelled=0 GROUP BY waybill.id ORDER BY receiver_name,waybill.id",
         kBatchReportColumns},
        {"SelectBatchReportRowsAll",
         [](TWaybillDb &d) { return d.SelectBatchReportRowsAll(1, "tracking_number", kDay); },
         "'2021-05-03' AND waybill_group.number=1 AND print_time IS NOT NULL AND cancelled=0 "
         "GROUP BY waybill.id ORDER BY tracking_number",
         kBatchReportAllColumns},
    };
    for (const TailCase &c : cases) {
        events.clear();
        EXPECT_FALSE(c.run(*db)) << c.name;
        const std::string statement = LastFailedStatement();
        // find takes the first occurrence; none of the column lists contains the join text, so
        // this lands on the join itself.
        const auto join = statement.find(kBatchJoin);
        ASSERT_NE(join, std::string::npos) << c.name;
        EXPECT_EQ(statement.substr(0, 7), "SELECT ") << c.name;
        // Length join - 7 skips the "SELECT " prefix checked on the line above.
        EXPECT_EQ(statement.substr(7, join - 7), c.columns) << c.name;
        EXPECT_EQ(statement.substr(join + kBatchJoin.size()), c.tail) << c.name;
        // All three batch selects run through the query hooks.
        EXPECT_EQ(events, "Q<Q>0") << c.name;
    }
}

// Each pair calls one method in the stored and in the report argument order; both calls must fail
// with identical statements.
TEST_F(StatementTexts, ReportArgumentOrderRunsTheSameStatements)
{
    // This local Pair hides the fixture's static Pair inside this test.
    struct Pair {
        const char *name;
        std::function<bool(TWaybillDb &)> stored, report;
    };
    const Pair pairs[] = {
        {"TallySizesPlain",
         [](TWaybillDb &d) { return d.TallySizesPlain("0001", "A1", TallyClause()); },
         [](TWaybillDb &d) { return d.TallySizesPlain(TallyClause(), "0001", "A1"); }},
        {"TallySizesPlainAll",
         [](TWaybillDb &d) { return d.TallySizesPlainAll("0001", TallyClause()); },
         [](TWaybillDb &d) { return d.TallySizesPlainAll(TallyClause(), "0001"); }},
        {"TallySizesCollect",
         [](TWaybillDb &d) { return d.TallySizesCollect("0001", "A1", TallyClause()); },
         [](TWaybillDb &d) { return d.TallySizesCollect(TallyClause(), "0001", "A1"); }},
        {"TallySizesCollectAll",
         [](TWaybillDb &d) { return d.TallySizesCollectAll("0001", TallyClause()); },
         [](TWaybillDb &d) { return d.TallySizesCollectAll(TallyClause(), "0001"); }},
        {"TallyBatchSizesPlain",
         [](TWaybillDb &d) { return d.TallyBatchSizesPlain("0001", "A1", kDay, 2); },
         [](TWaybillDb &d) { return d.TallyBatchSizesPlain("0001", "A1", 2, kDay); }},
        {"TallyBatchSizesCollect",
         [](TWaybillDb &d) { return d.TallyBatchSizesCollect("0001", "A1", kDay, 2); },
         [](TWaybillDb &d) { return d.TallyBatchSizesCollect("0001", "A1", 2, kDay); }},
        {"SelectBatchReportRows",
         [](TWaybillDb &d) { return d.SelectBatchReportRows("A1", 2, kDay, "order_no"); },
         [](TWaybillDb &d) { return d.SelectBatchReportRows("A1", 2, "order_no", kDay); }},
    };
    for (const Pair &p : pairs) {
        EXPECT_FALSE(p.stored(*db)) << p.name;
        // Copied before the second call records its own failed statement.
        const std::string stored = LastFailedStatement();
        EXPECT_FALSE(p.report(*db)) << p.name;
        EXPECT_EQ(LastFailedStatement(), stored) << p.name;
        // Rules out two empty texts comparing equal.
        EXPECT_FALSE(stored.empty()) << p.name;
    }
}
