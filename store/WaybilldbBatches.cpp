#include "Waybilldb.h"

#include "TableColumns.h"
#include "WaybillStatements.h"
#include "foundation/Datetimeex.h"

#include <algorithm>
#include <array>

namespace {

const char *const kBatchJoin =
    " FROM waybill JOIN waybill_group_print JOIN waybill_group ON "
    "(waybill.id=waybill_group_print.waybill_id AND waybill_group_print.group_id=waybill_group.id) "
    "WHERE date(waybill_group.create_time)=";
const char *const kMemberTail = "AND print_time IS NOT NULL AND cancelled=0 GROUP BY waybill.id";
constexpr const char *kRestriction = "CASE WHEN dept_closeed='N' THEN '配送限制' ELSE '' END";

// Where each column stands (from 1) in the four batch selects: the waybill
// list's batch view (A), the export (B) and the two report selects (C, D);
// 0 where a select lacks the column.
struct BatchColumn {
    std::string_view expression;
    int position[4];
};

const std::array<BatchColumn, 50> kBatchColumns = {{
    {"quantity", {1, 1, 1, 1}},
    {kRestriction, {2, 0, 0, 0}},
    {"delivery_base", {3, 35, 2, 36}},
    {"receiver_tovrel5", {4, 7, 8, 7}},
    {"tracking_number", {5, 2, 3, 2}},
    {"order_no", {6, 3, 4, 3}},
    {"member_no", {7, 4, 5, 4}},
    {"receiver_name", {8, 5, 6, 5}},
    {"receiver_address", {9, 6, 7, 6}},
    {"receiver_mobile", {10, 8, 9, 8}},
    {"receiver_phone", {11, 9, 10, 9}},
    {"product_name", {12, 10, 11, 10}},
    {"product_desc", {13, 0, 0, 0}},
    {"product_price", {14, 11, 12, 11}},
    {"insurance", {15, 12, 13, 12}},
    {"taxin", {16, 13, 14, 13}},
    {"taxout", {17, 14, 15, 14}},
    {"comment", {18, 15, 16, 15}},
    {"send_date", {19, 16, 17, 16}},
    {"delivery_date", {20, 17, 18, 17}},
    {"delivery_timezone", {21, 18, 19, 18}},
    {"date(print_time) AS print_time", {22, 19, 20, 19}},
    {"waybill.create_time", {23, 20, 21, 20}},
    {"waybill.account_id", {24, 21, 22, 21}},
    {waybillsql::UploadStatusColumn(), {25, 0, 23, 0}},
    {"is_barcode_mode", {26, 0, 0, 24}},
    {"customer_code", {27, 22, 24, 22}},
    {"tracking_type", {28, 23, 25, 23}},
    {"sender_name", {29, 24, 26, 25}},
    {"sender_address", {30, 25, 27, 26}},
    {"sender_tovrel5", {31, 26, 28, 27}},
    {"sender_mobile", {32, 27, 29, 28}},
    {"sender_phone", {33, 28, 30, 29}},
    {"temperature", {34, 29, 31, 30}},
    {"distance", {35, 30, 32, 31}},
    {"package_size", {36, 31, 33, 32}},
    {"fragileness", {37, 32, 34, 33}},
    {"precision", {38, 33, 35, 34}},
    {"sender_base", {39, 34, 36, 35}},
    {"delivery_base", {40, 0, 37, 0}},
    {"waybill_type", {41, 36, 38, 37}},
    {"print_count", {42, 37, 39, 38}},
    {"waybill.id", {43, 38, 40, 39}},
    {"tovrel5_version", {44, 39, 41, 40}},
    {"piece_count", {45, 40, 42, 41}},
    {"piece_index", {46, 41, 43, 42}},
    {"paper_type", {47, 42, 44, 43}},
    {"paper_id", {48, 43, 45, 44}},
    {"last_error", {49, 44, 46, 45}},
    {"ignore_parse", {50, 45, 47, 46}},
}};

std::string columnList(int layout)
{
    std::vector<std::pair<int, std::string_view>> columns;
    for (const BatchColumn &column : kBatchColumns)
        if (column.position[layout] > 0)
            columns.emplace_back(column.position[layout], column.expression);
    std::sort(columns.begin(), columns.end());
    std::string list;
    for (const auto &[position, expression] : columns) {
        if (!list.empty())
            list += ',';
        list += expression;
    }
    return list;
}

enum Layout { ListView = 0, Export = 1, Report = 2, ReportAll = 3 };

// " AND waybill_group.number=? " for one batch, a blank for every batch of the day.
std::string batchCondition(int batchNumber, TSqlValues &values)
{
    if (batchNumber == 0)
        return " ";
    values.emplace_back(std::in_place_type<std::int64_t>, batchNumber);
    return " AND waybill_group.number=? ";
}

// The account's own waybills and the shared ones, any account's, or every waybill.
std::string accountCondition(const std::string *account, bool anyAccountSet, TSqlValues &values)
{
    if (account) {
        values.push_back(*account);
        return " AND waybill.account_id in('0000000000',?) ";
    }
    return anyAccountSet ? " AND waybill.account_id IS NOT NULL" : "";
}

} // namespace

bool TWaybillDb::MaxBatchNumberOfDay(const std::string &dayTime)
{
    return Query("SELECT MAX(number) FROM waybill_group WHERE date(create_time) = date(?)",
                 {dayTime});
}

bool TWaybillDb::SelectBatchesOfDay(const std::string &account, const std::string &day)
{
    return Query("SELECT account_id,number,caption FROM waybill_group WHERE date(create_time) = "
                 "date(?) AND account_id=?",
                 {day, account});
}

bool TWaybillDb::SelectBatchesOfDayAll(const std::string &day)
{
    return Query("SELECT account_id,number,caption FROM waybill_group WHERE date(create_time) = "
                 "date(?)",
                 {day});
}

bool TWaybillDb::InsertBatch(const std::string &account, const std::string &createTime,
                             int number, const std::string &caption)
{
    return runChangeAsQuery("INSERT INTO waybill_group(account_id,create_time,number,caption) "
                            "VALUES(?,?,?,?)",
                            {account, createTime, std::int64_t(number), caption});
}

bool TWaybillDb::InsertBatchMember(const std::string &batchId, const std::string &waybillId)
{
    return runChangeAsQuery("INSERT INTO waybill_group_print(group_id,waybill_id) VALUES(?,?)",
                            {batchId, waybillId});
}

bool TWaybillDb::selectBatchRows(int layout, const std::string *account, bool anyAccountSet,
                                 int batchNumber, const QDate &day, const std::string *orderList)
{
    static const std::array<std::string, 4> heads = {
        "SELECT " + columnList(ListView) + kBatchJoin, "SELECT " + columnList(Export) + kBatchJoin,
        "SELECT " + columnList(Report) + kBatchJoin, "SELECT " + columnList(ReportAll) + kBatchJoin};
    std::string sql = heads[layout] + "?";
    TSqlValues values{IsoDateText(day)};
    sql += accountCondition(account, anyAccountSet, values);
    sql += batchCondition(batchNumber, values);
    sql += kMemberTail;
    if (!orderList)
        return runQuery(sql, values);
    TSqlClause order(" ORDER BY ");
    order.AddOrderList(*orderList);
    return runClauseQuery(sql, std::move(values), order);
}

bool TWaybillDb::SelectBatchWaybills(const std::string &account, int batchNumber, const QDate &day)
{
    return selectBatchRows(ListView, &account, false, batchNumber, day, nullptr);
}

bool TWaybillDb::SelectBatchWaybillsAllAccounts(int batchNumber, const QDate &day)
{
    return selectBatchRows(ListView, nullptr, true, batchNumber, day, nullptr);
}

bool TWaybillDb::selectBatchIds(const std::string *account, bool anyAccountSet, int batchNumber,
                                const QDate &day, TListedWaybills &rows)
{
    std::string sql = std::string("SELECT ") + ListedColumns + kBatchJoin + "?";
    TSqlValues values{IsoDateText(day)};
    sql += accountCondition(account, anyAccountSet, values);
    sql += batchCondition(batchNumber, values);
    sql += kMemberTail;
    return selectListed(sql, values, rows);
}

bool TWaybillDb::SelectBatchWaybillIds(const std::string &account, int batchNumber,
                                       const QDate &day, TListedWaybills &rows)
{
    return selectBatchIds(&account, false, batchNumber, day, rows);
}

bool TWaybillDb::SelectBatchWaybillIdsAllAccounts(int batchNumber, const QDate &day,
                                                  TListedWaybills &rows)
{
    return selectBatchIds(nullptr, true, batchNumber, day, rows);
}

bool TWaybillDb::SelectListedBatchWaybills(std::span<const std::int64_t> ids, TResultTable &rows)
{
    static const std::string sql = "SELECT " + columnList(ListView) +
                                   " FROM waybill WHERE waybill.id IN (SELECT value FROM json_each(?))";
    return QueryInto(sql, {idArray(ids)}, rows);
}

bool TWaybillDb::SelectBatchWaybillsForExport(int batchNumber, const QDate &day)
{
    return selectBatchRows(Export, nullptr, false, batchNumber, day, nullptr);
}

bool TWaybillDb::SelectBatchReportRows(const std::string &account, int batchNumber,
                                       const QDate &day, const std::string &orderList)
{
    return selectBatchRows(Report, &account, false, batchNumber, day, &orderList);
}

bool TWaybillDb::SelectBatchReportRowsAll(int batchNumber, const std::string &orderList,
                                          const QDate &day)
{
    return selectBatchRows(ReportAll, nullptr, false, batchNumber, day, &orderList);
}

// Package-size tallies.

bool TWaybillDb::tally(const std::string &temperature, const std::string *account,
                       const TSqlClause &clause, bool collect)
{
    std::string tail = " AND temperature=?";
    TSqlValues values{temperature};
    if (account) {
        tail += " AND account_id in('0000000000',?)";
        values.push_back(*account);
    }
    tail += collect ? " AND print_time IS NOT NULL AND cancelled=0 AND product_price>0"
                    : " AND print_time IS NOT NULL AND cancelled=0 AND product_price=0";
    tail += " GROUP BY package_size ORDER BY temperature";
    return runClauseQuery("SELECT package_size,count(*) AS result FROM waybill ", {}, clause, tail,
                          values);
}

bool TWaybillDb::TallySizesPlain(const std::string &temperature, const std::string &account,
                                 const TSqlClause &clause)
{
    return tally(temperature, &account, clause, false);
}

bool TWaybillDb::TallySizesPlainAll(const std::string &temperature, const TSqlClause &clause)
{
    return tally(temperature, nullptr, clause, false);
}

bool TWaybillDb::TallySizesCollect(const std::string &temperature, const std::string &account,
                                   const TSqlClause &clause)
{
    return tally(temperature, &account, clause, true);
}

bool TWaybillDb::TallySizesCollectAll(const std::string &temperature, const TSqlClause &clause)
{
    return tally(temperature, nullptr, clause, true);
}

bool TWaybillDb::tallyBatch(const std::string &temperature, const std::string *account,
                            const QDate &day, int batchNumber, bool collect)
{
    // A waybill in two batches of the day (a reprint) is one parcel: it
    // counts once, as the batch lists show it once.
    std::string sql = std::string("SELECT package_size,count(DISTINCT waybill.id) AS result") +
                      kBatchJoin + "?";
    TSqlValues values{IsoDateText(day)};
    sql += batchCondition(batchNumber, values);
    sql += "AND temperature=?";
    values.push_back(temperature);
    if (account) {
        sql += " AND waybill.account_id=?";
        values.push_back(*account);
    }
    sql += collect ? " AND print_time IS NOT NULL AND cancelled=0 AND product_price>0"
                   : " AND print_time IS NOT NULL AND cancelled=0 AND product_price=0";
    sql += " GROUP BY package_size ORDER BY temperature";
    return runQuery(sql, values);
}

bool TWaybillDb::TallyBatchSizesPlain(const std::string &temperature, const std::string &account,
                                      const QDate &day, int batchNumber)
{
    return tallyBatch(temperature, &account, day, batchNumber, false);
}

bool TWaybillDb::TallyBatchSizesPlainAll(const std::string &temperature, int batchNumber,
                                         const QDate &day)
{
    return tallyBatch(temperature, nullptr, day, batchNumber, false);
}

bool TWaybillDb::TallyBatchSizesCollect(const std::string &temperature,
                                        const std::string &account, const QDate &day,
                                        int batchNumber)
{
    return tallyBatch(temperature, &account, day, batchNumber, true);
}

bool TWaybillDb::TallyBatchSizesCollectAll(const std::string &temperature, int batchNumber,
                                           const QDate &day)
{
    return tallyBatch(temperature, nullptr, day, batchNumber, true);
}

// The argument orders the report code uses.

bool TWaybillDb::SelectBatchReportRows(const std::string &account, int batchNumber,
                                       const std::string &orderList, const QDate &day)
{
    return SelectBatchReportRows(account, batchNumber, day, orderList);
}

bool TWaybillDb::TallySizesPlain(const TSqlClause &clause, const std::string &temperature,
                                 const std::string &account)
{
    return tally(temperature, &account, clause, false);
}

bool TWaybillDb::TallySizesPlainAll(const TSqlClause &clause, const std::string &temperature)
{
    return tally(temperature, nullptr, clause, false);
}

bool TWaybillDb::TallySizesCollect(const TSqlClause &clause, const std::string &temperature,
                                   const std::string &account)
{
    return tally(temperature, &account, clause, true);
}

bool TWaybillDb::TallySizesCollectAll(const TSqlClause &clause, const std::string &temperature)
{
    return tally(temperature, nullptr, clause, true);
}

bool TWaybillDb::TallyBatchSizesPlain(const std::string &temperature, const std::string &account,
                                      int batchNumber, const QDate &day)
{
    return tallyBatch(temperature, &account, day, batchNumber, false);
}

bool TWaybillDb::TallyBatchSizesCollect(const std::string &temperature,
                                        const std::string &account, int batchNumber,
                                        const QDate &day)
{
    return tallyBatch(temperature, &account, day, batchNumber, true);
}
