/*
 * Changes the waybill table's state columns (cancelled, transfer_time, last_error) and counts the
 * rows waiting at each upload step. The shared filters live as statement text in the anonymous
 * namespace and are spliced into the methods' SQL. Counts go through Query and countUpload, writes
 * through runExec or runSingleRowExec, and each method returns that call's bool.
 */
#include "Waybilldb.h"

#include "UploadState.h"

namespace {

// A waybill waits for its first upload once it is printed and has a tracking number, and stops
// waiting when transfer_time is set. Only waybill_type 1 counts. The text ends inside its WHERE
// clause, so countUpload can append a pc_name condition.
const char *const kCountUnsent =
    "SELECT COUNT(*) AS result FROM waybill WHERE print_time IS NOT NULL AND transfer_time IS "
    "NULL AND tracking_number IS NOT NULL AND cancelled=0 AND waybill_type=1";
// Holds only the waybills waiting for their first upload, with every column
// the count above reads: the count never touches the table, however many
// waybills it holds. SQLite keeps it right in every transaction, on every
// computer that writes the file. The same statement is in install/schema.sql.
const char *const kWaitingIndex =
    "CREATE INDEX IF NOT EXISTS waybill_waiting ON waybill "
    "(waybill_type,pc_name,cancelled,print_time,transfer_time,tracking_number) "
    "WHERE print_time IS NOT NULL AND transfer_time IS NULL AND tracking_number IS NOT NULL "
    "AND cancelled=0";
// Unlike the unsent count, this one needs transfer_time set. A row counts as failed once it was
// sent and last_error holds the WaitingResend digit.
const std::string kCountFailed =
    "SELECT COUNT(*) AS result FROM waybill WHERE print_time IS NOT NULL AND transfer_time IS NOT "
    "NULL AND tracking_number IS NOT NULL AND cancelled=0 AND last_error="
    + UploadDigit(UploadState::WaitingResend) + " AND waybill_type=1";
// The failed re-sends of a creation range.
const std::string kResendFailedInRange =
    "print_time IS NOT NULL AND transfer_time IS NOT NULL AND cancelled=0 AND last_error="
    + UploadDigit(UploadState::ResendFailed) + " AND create_time >= ? AND create_time <= ?";

} // namespace

// Setting cancelled=1 keeps the row in the table but drops it from the upload counts and the
// resend range, since they all require cancelled=0.
bool TWaybillDb::CancelWaybill(const TWaybill &waybill)
{
    return runSingleRowExec(
        "UPDATE waybill SET cancelled=1,modify_time=datetime('now','localtime') WHERE id=?",
        {waybill.Get("id")});
}

bool TWaybillDb::DeleteWaybill(const std::string &id)
{
    return runExec("DELETE FROM waybill WHERE id=?", {id});
}

// Setting transfer_time takes the row out of the unsent count. The state stored in last_error
// decides whether it is counted as failed (WaitingResend) or falls in the resend range
// (ResendFailed).
bool TWaybillDb::MarkWaybillTransferred(const std::string &id, UploadState state)
{
    return runExec("UPDATE waybill SET transfer_time=datetime('now','localtime'),"
                   "modify_time=datetime('now','localtime'),last_error=? WHERE id=?",
                   {std::int64_t(state), id});
}

// In the shared edition the count is narrowed to pcName's rows by extending the WHERE clause, so
// sql must end inside that clause. For example, kCountUnsent becomes "... waybill_type=1 AND
// pc_name=? ".
bool TWaybillDb::countUpload(const std::string &sql, bool sharedEdition, const std::string &pcName)
{
    if (!sharedEdition)
        return Query(sql);
    return Query(sql + " AND pc_name=? ", {pcName});
}

bool TWaybillDb::CountUnsentWaybills(bool sharedEdition, const std::string &pcName)
{
    return countUpload(kCountUnsent, sharedEdition, pcName);
}

// IF NOT EXISTS lets this run again on a database that already has the index.
bool TWaybillDb::EnsureWaitingIndex() { return runExec(kWaitingIndex, {}); }

bool TWaybillDb::CountFailedWaybills(bool sharedEdition, const std::string &pcName)
{
    return countUpload(kCountFailed, sharedEdition, pcName);
}

// Puts ResendFailed rows created between start and end (both inclusive) back to WaitingResend, so
// they reappear in the failed count. CountFailedInRange uses the same filter, so it tells how many
// rows this would change.
bool TWaybillDb::MarkFailedForResend(const std::string &start, const std::string &end)
{
    static const std::string sql =
        "UPDATE waybill SET last_error=" + UploadDigit(UploadState::WaitingResend) + " WHERE "
        + kResendFailedInRange;
    return runExec(sql, {start, end});
}

bool TWaybillDb::CountFailedInRange(const std::string &start, const std::string &end)
{
    static const std::string sql = "SELECT COUNT(*) AS result FROM waybill WHERE "
                                   + kResendFailedInRange;
    return Query(sql, {start, end});
}

// Keeps only rows whose create_time lies strictly between the two values. A row equal to either
// bound is deleted. CountWaybillsOutsideRange uses the same condition.
bool TWaybillDb::DeleteWaybillsOutsideRange(const std::string &firstKept,
                                            const std::string &lastKept)
{
    return runExec("DELETE FROM waybill WHERE create_time <= ? OR create_time >= ?",
                   {firstKept, lastKept});
}

bool TWaybillDb::CountWaybillsOutsideRange(const std::string &firstKept,
                                           const std::string &lastKept)
{
    return Query("SELECT COUNT(*) AS result FROM waybill WHERE create_time <= ? OR "
                 "create_time >= ?",
                 {firstKept, lastKept});
}

// GROUP BY lists each tracking number once, even when several rows share it. The account filter is
// the same one DeleteWaybillsByTrackingNumbers appends.
bool TWaybillDb::SelectUnprintedTrackingNumbers()
{
    return runQuery("SELECT tracking_number FROM waybill WHERE account_id IS NOT NULL AND "
                    "account_id != '0000000000' AND cancelled=0 AND tracking_number is NOT NULL "
                    "AND print_time IS NULL GROUP BY tracking_number",
                    {});
}

bool TWaybillDb::DeleteWaybillsByTrackingNumbers(const std::vector<std::string> &numbers)
{
    // An empty list returns false without running SQL, since "in()" would not parse.
    if (numbers.empty())
        return false;
    std::string sql = "DELETE FROM waybill WHERE tracking_number in(";
    TSqlValues values;
    values.reserve(numbers.size());
    for (const std::string &number : numbers) {
        // One placeholder per number, with a comma before all but the first. For example,
        // {"A","B"} gives "in(?,?)", bound in the same order.
        sql += values.empty() ? "?" : ",?";
        values.push_back(number);
    }
    // Only the rows the purge asked the gateway about: a printed, cancelled
    // or shared-account row with the same number is another parcel.
    sql += ") AND account_id IS NOT NULL AND account_id != '0000000000' AND cancelled=0 AND "
           "print_time IS NULL";
    return runExec(sql, values);
}
