// The ids the waybill list shows, selected with the query's log lines and boxes.
#pragma once
#include "app/WaybillListClause.h"
#include "platform/MessageBox.h"

#include <QDate>
#include <functional>
#include <string>

class TListedWaybills;
class TWaybillDb;

// What the list's query asks of its owner: boxes and log lines.
struct TWaybillListServices {
    platform::BoxShower showBox;
    std::function<void(const char *level, const char *tag, const std::string &text)> log;
};

// Selects the rows of the list by the query controls' filter or by a print
// batch, and tells a failed query from an empty one.
class TWaybillListSelection {
public:
    TWaybillListSelection(TWaybillDb &db, TWaybillListServices services);

    // The filter's clause; each piece a check refused is logged.
    TSqlClause Clause(const TWaybillListFilter &filter) const;
    // The clause's rows; the clause is logged first.
    bool SelectFiltered(const TSqlClause &clause, TListedWaybills &ids);
    // The rows of the day's print batch: the account's, or every account's
    // when everyAccount.
    bool SelectBatch(bool everyAccount, const std::string &account, int number, const QDate &day,
                     TListedWaybills &ids);
    // Logs the count and tells of a failed or empty query; true when there
    // are rows to list.
    bool CheckResult(bool ok, const TListedWaybills &ids);

private:
    TWaybillDb &m_db;
    TWaybillListServices m_services;
};
