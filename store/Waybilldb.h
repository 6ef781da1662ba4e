// TWaybillDb: the database object with every statement on the program's tables.
#pragma once
#include "Customer.h"
#include "ListedWaybills.h"
#include "SqlClause.h"
#include "Sqlite_api.h"
#include "UploadState.h"
#include "Waybill.h"

#include <QDate>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

// The program's database object: one connection and every statement on the
// tables waybill, waybill_group, waybill_group_print and customers. Values are
// bound, never spliced into the text; callers hand WHERE and ORDER BY parts in
// as clause objects.
class TWaybillDb : public TSqliteApi {
public:
    using TNotifyEvent = std::function<void(TWaybillDb *sender)>;
    using TResultEvent = std::function<void(TWaybillDb *sender, bool success)>;

    TWaybillDb(const std::string &path, std::uint32_t processId);
    ~TWaybillDb() override;

    TNotifyEvent OnBeforeQuery;
    TResultEvent OnAfterQuery;
    TNotifyEvent OnBeforeExecute;
    TResultEvent OnAfterExecute;

    // A cell of the last result; "" outside it.
    std::string GetField(int row, int column);

    // The value of a key for an insert: NULL when missing, empty or the blank
    // marker "''", else the text.
    static TSqlValue SqlValueOrNull(const TNameValueList &list, std::string_view key);
    // The same with the empty text in place of NULL.
    static TSqlValue SqlValueOrEmpty(const TNameValueList &list, std::string_view key);

    // Waybill rows. A record without a kind is stored as an ordinary waybill
    // (TWaybill::NormalKind), which the first time is logged.
    bool InsertWaybill(const TWaybill &waybill);
    bool InsertWaybillIgnoreParse(const TWaybill &waybill);
    // Fails when no row has the record's id.
    bool UpdateWaybill(const TWaybill &waybill);
    bool UpdateWaybillWithSender(const TWaybill &waybill);
    bool SelectWaybills(const TSqlClause &clause);
    // The waybill list reads a query as the ids of its rows in their order and
    // then the list columns of the rows it shows, so it never holds them all.
    bool SelectWaybillIds(const TSqlClause &clause, TListedWaybills &rows);
    // The columns of SelectWaybills for the rows with these ids, in id order;
    // into a table of the caller's, the object's result stays.
    bool SelectListedWaybills(std::span<const std::int64_t> ids, TResultTable &rows);
    bool SelectExportWaybills(const TSqlClause &clause);
    bool SelectBatchExportWaybills(const TSqlClause &clause, int batchNumber, const QDate &day);
    bool SelectNextUnsentWaybill(bool sharedEdition, const std::string &pcName);
    bool SelectNextResendWaybill(bool sharedEdition, const std::string &pcName);

    // After printing: the waybill's row (must exist) and the clean-ups of unprinted rows.
    bool SavePrintedWaybills(TWaybill &waybill);
    // How the list showed a stored waybill when its print job was made.
    struct TListedPrintState {
        std::string trackingNumber;
        std::int64_t printCount = 0;
        bool printed = false;
    };
    // NumberInUse: another stored waybill holds the number already.
    enum class TPrintedSave { Saved, ChangedElsewhere, NumberInUse, Failed };
    // The same as SavePrintedWaybills, with the reason of a refusal.
    TPrintedSave SavePrintedWaybill(TWaybill &waybill);
    // The same, but only while the row still reads as listed: another
    // computer on the same file may have printed or changed it meanwhile.
    TPrintedSave SavePrintedWaybill(TWaybill &waybill, const TListedPrintState &listed);
    static TListedPrintState ListedPrintState(const TWaybill &waybill);

    // State and counts.
    bool CancelWaybill(const TWaybill &waybill);
    bool DeleteWaybill(const std::string &id);
    bool MarkWaybillTransferred(const std::string &id, UploadState state);
    bool CountUnsentWaybills(bool sharedEdition, const std::string &pcName);
    // Gives a database made before it the index that count reads.
    bool EnsureWaitingIndex();
    bool CountFailedWaybills(bool sharedEdition, const std::string &pcName);
    bool MarkFailedForResend(const std::string &start, const std::string &end);
    bool CountFailedInRange(const std::string &start, const std::string &end);
    bool DeleteWaybillsOutsideRange(const std::string &firstKept, const std::string &lastKept);
    bool CountWaybillsOutsideRange(const std::string &firstKept, const std::string &lastKept);
    bool SelectUnprintedTrackingNumbers();
    bool DeleteWaybillsByTrackingNumbers(const std::vector<std::string> &numbers);

    // Package-size tallies; the clause is the caller's WHERE part.
    bool TallySizesPlain(const std::string &temperature, const std::string &account,
                         const TSqlClause &clause);
    bool TallySizesPlainAll(const std::string &temperature, const TSqlClause &clause);
    bool TallySizesCollect(const std::string &temperature, const std::string &account,
                           const TSqlClause &clause);
    bool TallySizesCollectAll(const std::string &temperature, const TSqlClause &clause);
    bool TallyBatchSizesPlain(const std::string &temperature, const std::string &account,
                              const QDate &day, int batchNumber);
    bool TallyBatchSizesPlainAll(const std::string &temperature, int batchNumber, const QDate &day);
    bool TallyBatchSizesCollect(const std::string &temperature, const std::string &account,
                                const QDate &day, int batchNumber);
    bool TallyBatchSizesCollectAll(const std::string &temperature, int batchNumber,
                                   const QDate &day);
    // The same tallies with their arguments in the order the report code names them.
    bool TallySizesPlain(const TSqlClause &clause, const std::string &temperature,
                         const std::string &account);
    bool TallySizesPlainAll(const TSqlClause &clause, const std::string &temperature);
    bool TallySizesCollect(const TSqlClause &clause, const std::string &temperature,
                           const std::string &account);
    bool TallySizesCollectAll(const TSqlClause &clause, const std::string &temperature);
    bool TallyBatchSizesPlain(const std::string &temperature, const std::string &account,
                              int batchNumber, const QDate &day);
    bool TallyBatchSizesCollect(const std::string &temperature, const std::string &account,
                                int batchNumber, const QDate &day);

    // Print batches.
    bool MaxBatchNumberOfDay(const std::string &dayTime);
    bool SelectBatchesOfDay(const std::string &account, const std::string &day);
    bool SelectBatchesOfDayAll(const std::string &day);
    bool InsertBatch(const std::string &account, const std::string &createTime, int number,
                     const std::string &caption);
    bool InsertBatchMember(const std::string &batchId, const std::string &waybillId);
    bool SelectBatchWaybills(const std::string &account, int batchNumber, const QDate &day);
    bool SelectBatchWaybillsAllAccounts(int batchNumber, const QDate &day);
    // The same for the list: ids first, then the columns of some rows.
    bool SelectBatchWaybillIds(const std::string &account, int batchNumber, const QDate &day,
                               TListedWaybills &rows);
    bool SelectBatchWaybillIdsAllAccounts(int batchNumber, const QDate &day, TListedWaybills &rows);
    bool SelectListedBatchWaybills(std::span<const std::int64_t> ids, TResultTable &rows);
    bool SelectBatchWaybillsForExport(int batchNumber, const QDate &day);
    // The order list is column names of waybill separated by commas; anything
    // else is refused.
    bool SelectBatchReportRows(const std::string &account, int batchNumber, const QDate &day,
                               const std::string &orderList);
    bool SelectBatchReportRowsAll(int batchNumber, const std::string &orderList, const QDate &day);
    // The same with the order list before the day, as the report code names them.
    bool SelectBatchReportRows(const std::string &account, int batchNumber,
                               const std::string &orderList, const QDate &day);

    // Receiver book.
    bool CountCustomersByCode(const std::string &code);
    bool SelectCustomerByCode(const std::string &code);
    bool SelectCustomers(const TSqlClause &clause);
    bool UpdateCustomerById(const std::string &code, const std::string &name,
                            const std::string &phone, const std::string &mobile,
                            const std::string &address, const std::string &id);
    // Removes the one receiver with this row id.
    bool DeleteCustomer(const std::string &id);
    bool InsertCustomer(const TCustomer &customer);
    bool InsertCustomerIfNew(const TCustomer &customer);
    bool UpdateCustomerByCode(const TCustomer &customer);

private:
    bool runExec(const std::string &sql, const TSqlValues &values);
    bool runQuery(const std::string &sql, const TSqlValues &values);
    // A change meant for exactly one row; no changed row is a failure.
    bool runSingleRowExec(const std::string &sql, const TSqlValues &values);
    // Query run for a statement that changes rows: execute events, no lock wait.
    bool runChangeAsQuery(const std::string &sql, const TSqlValues &values);
    bool runClauseQuery(const std::string &head, TSqlValues values, const TSqlClause &clause,
                        const std::string &tail = {}, const TSqlValues &tailValues = {});
    // Ids as one bound value, a JSON array that json_each reads.
    static TSqlValue idArray(std::span<const std::int64_t> ids);
    bool selectBatchIds(const std::string *account, bool anyAccountSet, int batchNumber,
                        const QDate &day, TListedWaybills &rows);
    // The columns it reads: id, tracking number, print count, printed.
    static const char *const ListedColumns;
    bool selectListed(const std::string &sql, const TSqlValues &values, TListedWaybills &rows);
    bool insertWaybill(const TWaybill &waybill, bool ignoreParse);
    // Once per connection: an installation without a configured kind would
    // otherwise log every waybill of an import.
    bool m_kindFallbackLogged = false;
    bool updateWaybill(const TWaybill &waybill, bool withSender);
    TPrintedSave savePrinted(TWaybill &waybill, const TListedPrintState *listed);
    // NumberInUse when another row holds the number, Saved when none does.
    TPrintedSave numberHeldElsewhere(const std::string &tracking, const std::string &id);
    bool selectUpload(bool sharedEdition, const std::string &pcName, const std::string &ending);
    bool countUpload(const std::string &sql, bool sharedEdition, const std::string &pcName);
    bool tally(const std::string &temperature, const std::string *account,
               const TSqlClause &clause, bool collect);
    bool tallyBatch(const std::string &temperature, const std::string *account, const QDate &day,
                    int batchNumber, bool collect);
    bool selectBatchRows(int layout, const std::string *account, bool anyAccountSet,
                         int batchNumber, const QDate &day, const std::string *orderList);
    void notifyBeforeQuery();
    void notifyAfterQuery(bool ok);
    void notifyBeforeExecute();
    void notifyAfterExecute(bool ok);
};
