/*
 * Wraps the waybill database's id queries for the list. A filter becomes a clause, and any pieces
 * the clause builder refused are logged. The clause, or a day's print batch, then selects ids into
 * the caller's list. CheckResult logs the row count and shows a box when the query failed or found
 * nothing. The database is held by reference, so it must outlive the selection.
 */
#include "app/WaybillListSelection.h"

#include "foundation/utils.h"
#include "store/ListedWaybills.h"
#include "store/Waybilldb.h"

TWaybillListSelection::TWaybillListSelection(TWaybillDb &db, TWaybillListServices services)
    : m_db(db), m_services(std::move(services))
{
}

TSqlClause TWaybillListSelection::Clause(const TWaybillListFilter &filter) const
{
    std::vector<std::string> refused;
    // BuildWaybillListClause adds one reason to refused for each piece it left out; each reason is
    // logged under tag 5786, and the clause is still returned and used.
    TSqlClause clause = BuildWaybillListClause(filter, refused);
    for (const std::string &why : refused)
        m_services.log("ERROR", "5786", why);
    return clause;
}

bool TWaybillListSelection::SelectFiltered(const TSqlClause &clause, TListedWaybills &ids)
{
    // The expanded clause is logged before the query runs, so the log shows the conditions even
    // when the query then fails.
    m_services.log("INFO", "5787", "查詢條件:" + clause.Expanded());
    return m_db.SelectWaybillIds(clause, ids);
}

bool TWaybillListSelection::SelectBatch(bool everyAccount, const std::string &account, int number,
                                        const QDate &day, TListedWaybills &ids)
{
    return everyAccount ? m_db.SelectBatchWaybillIdsAllAccounts(number, day, ids)
                        : m_db.SelectBatchWaybillIds(account, number, day, ids);
}

bool TWaybillListSelection::CheckResult(bool ok, const TListedWaybills &ids)
{
    // A failed query logs -1 instead of a count, so the log tells a failure apart from an empty
    // result of 0 rows.
    const int rows = ok ? int(ids.Size()) : -1;
    m_services.log("INFO", "5809", "查詢結果筆數=" + FormatNumber(rows));
    if (!ok)
        m_services.showBox("資料庫發生問題。", platform::MsgIcon::Error); // not "no result": the query failed
    else if (rows <= 0)
        m_services.showBox("沒有符合條件的查詢結果。", platform::MsgIcon::Information);
    // False for both failure and no rows; the caller only goes on to list when there is at least
    // one id.
    return ok && rows > 0;
}
