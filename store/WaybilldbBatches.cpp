/*
 * Builds and runs the queries behind daily print batches: reading and creating batch rows, listing
 * a batch's waybills in several column layouts, and counting package sizes. Batch queries share
 * one text shape: a select head, the join through waybill_group_print ending in a day comparison,
 * then optional account and batch conditions, then the member tail. Each helper that appends a
 * condition also pushes its bound value in the same step, so the value list stays in placeholder
 * order. Results are left for the caller through Query, runQuery or the clause runners, and only
 * success is returned.
 */
#include "Waybilldb.h"

#include "TableColumns.h"
#include "WaybillFields.h"
#include "WaybillStatements.h"
#include "foundation/Datetimeex.h"

#include <array>

namespace {

// Ends with '=' so each caller appends the day placeholder right after it. The join ties a waybill
// to every batch it was printed in.
const char *const kBatchJoin =
    " FROM waybill JOIN waybill_group_print JOIN waybill_group ON "
    "(waybill.id=waybill_group_print.waybill_id AND waybill_group_print.group_id=waybill_group.id) "
    "WHERE date(waybill_group.create_time)=";
// Has no leading space, so it relies on the preceding text ending in one, which batchCondition's
// output always does. GROUP BY waybill.id turns a waybill linked to two batches of the day into
// one row. Only printed, uncancelled rows are kept.
const char *const kMemberTail = "AND print_time IS NOT NULL AND cancelled=0 GROUP BY waybill.id";
// Each value indexes one select head in selectBatchRows, so this order must match that array.
enum Layout { ListView = 0, Export = 1, Report = 2, ReportAll = 3 };

// " AND waybill_group.number=? " for one batch, a blank for every batch of the day.
std::string batchCondition(int batchNumber, TSqlValues &values)
{
    // Batch number 0 means the whole day: it adds no condition and no bound value, so the value
    // list stays aligned with the placeholders.
    if (batchNumber == 0)
        return " ";
    // Pushed together with the placeholder text. For example, batch 3 adds the value 3 for the '?'
    // returned below.
    values.emplace_back(std::in_place_type<std::int64_t>, batchNumber);
    return " AND waybill_group.number=? ";
}

// The account's own waybills and the shared ones, any account's, or every waybill.
std::string accountCondition(const std::string *account, bool anyAccountSet, TSqlValues &values)
{
    // With an account, one value is bound for the second entry of the in-list. Without one,
    // anyAccountSet chooses between requiring some account id and applying no account filter at
    // all.
    if (account) {
        values.push_back(*account);
        return " AND waybill.account_id in('0000000000',?) ";
    }
    return anyAccountSet ? " AND waybill.account_id IS NOT NULL" : "";
}

} // namespace

// date(?) reduces the argument to its day, so any time on that day matches. On a day with no
// batches, MAX yields a single NULL row.
bool TWaybillDb::MaxBatchNumberOfDay(const std::string &dayTime)
{
    return Query("SELECT MAX(number) FROM waybill_group WHERE date(create_time) = date(?)",
                 {dayTime});
}

// Lists only the given account's batches of the day; SelectBatchesOfDayAll drops the account
// condition.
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

// The number is bound as a 64-bit integer rather than as text.
bool TWaybillDb::InsertBatch(const std::string &account, const std::string &createTime,
                             int number, const std::string &caption)
{
    return runChangeAsQuery("INSERT INTO waybill_group(account_id,create_time,number,caption) "
                            "VALUES(?,?,?,?)",
                            {account, createTime, std::int64_t(number), caption});
}

// Links one waybill to one batch row. The batch-member queries find waybills only through these
// links.
bool TWaybillDb::InsertBatchMember(const std::string &batchId, const std::string &waybillId)
{
    return runChangeAsQuery("INSERT INTO waybill_group_print(group_id,waybill_id) VALUES(?,?)",
                            {batchId, waybillId});
}

// layout picks the column set. account, anyAccountSet and batchNumber feed accountCondition and
// batchCondition. A non-null orderList adds an ORDER BY clause through runClauseQuery; otherwise
// the text runs as is.
bool TWaybillDb::selectBatchRows(int layout, const std::string *account, bool anyAccountSet,
                                 int batchNumber, const QDate &day, const std::string *orderList)
{
    using waybillfields::SelectColumns;
    using waybillfields::TSelect;
    // Built once, on the first call, and reused afterwards. Positions follow the Layout values.
    static const std::array<std::string, 4> heads = {
        "SELECT " + SelectColumns(TSelect::BatchList) + kBatchJoin,
        "SELECT " + SelectColumns(TSelect::BatchForExport) + kBatchJoin,
        "SELECT " + SelectColumns(TSelect::BatchReport) + kBatchJoin,
        "SELECT " + SelectColumns(TSelect::BatchReportAll) + kBatchJoin};
    // The day placeholder comes first, matching the first bound value below. For example, account
    // A with batch 2 binds [day text, A, 2] to the three placeholders in that order.
    std::string sql = heads[layout] + "?";
    TSqlValues values{IsoDateText(day)};
    sql += accountCondition(account, anyAccountSet, values);
    sql += batchCondition(batchNumber, values);
    sql += kMemberTail;
    if (!orderList)
        return runQuery(sql, values);
    // orderList is passed to the clause object rather than pasted into the statement text.
    TSqlClause order(" ORDER BY ");
    order.AddOrderList(*orderList);
    return runClauseQuery(sql, std::move(values), order);
}

bool TWaybillDb::SelectBatchWaybills(const std::string &account, int batchNumber, const QDate &day)
{
    // The account filter uses the in-list, and no order clause is applied.
    return selectBatchRows(ListView, &account, false, batchNumber, day, nullptr);
}

bool TWaybillDb::SelectBatchWaybillsAllAccounts(int batchNumber, const QDate &day)
{
    // With anyAccountSet true, every row that has some account id is kept, whatever the account.
    return selectBatchRows(ListView, nullptr, true, batchNumber, day, nullptr);
}

// Uses the same filters as selectBatchRows, but selects ListedColumns and reads the rows through
// selectListed into rows instead of into a result set.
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
    // The ids are sent as one JSON array bound to a single placeholder, so the statement text is
    // the same for any number of ids. No batch join or day filter applies here.
    static const std::string sql = "SELECT " + waybillfields::SelectColumns(waybillfields::TSelect::BatchList) +
                                   " FROM waybill WHERE waybill.id IN (SELECT value FROM json_each(?))";
    return QueryInto(sql, {idArray(ids)}, rows);
}

bool TWaybillDb::SelectBatchWaybillsForExport(int batchNumber, const QDate &day)
{
    // No account and anyAccountSet false means no account filter at all, so rows of every account
    // are kept, including rows without an account id.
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
    // Same as the account variant, minus the account condition.
    return selectBatchRows(ReportAll, nullptr, false, batchNumber, day, &orderList);
}

// Package-size tallies.

bool TWaybillDb::tally(const std::string &temperature, const std::string *account,
                       const TSqlClause &clause, bool collect)
{
    // The tail is built in placeholder order: temperature, then the account if one is given.
    // collect true keeps priced rows (product_price>0) and false keeps rows with price 0. Both
    // keep only printed, uncancelled rows.
    std::string tail = " AND temperature=?";
    TSqlValues values{temperature};
    if (account) {
        tail += " AND account_id in('0000000000',?)";
        values.push_back(*account);
    }
    tail += collect ? " AND print_time IS NOT NULL AND cancelled=0 AND product_price>0"
                    : " AND print_time IS NOT NULL AND cancelled=0 AND product_price=0";
    tail += " GROUP BY package_size ORDER BY temperature";
    // The head binds no values of its own. Rows come back one per package size, with the count in
    // the result column.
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
    // Placeholder order here is day, batch, temperature, account, matching each push below.
    TSqlValues values{IsoDateText(day)};
    sql += batchCondition(batchNumber, values);
    // No leading space is needed because batchCondition's text always ends in one.
    sql += "AND temperature=?";
    values.push_back(temperature);
    if (account) {
        // Unlike tally, the account condition here matches the account id alone, without the
        // in-list.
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
    // Forwards with day and orderList swapped into the main overload's order.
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

// Same as the overload that takes day before batchNumber.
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
