#pragma once
#include <functional>

class TWaybill;
class TWaybillDb;
template <typename T> class TTypedList;

// Turns the last result of the database object into waybill records: for
// every data row a new record holding each non-empty cell under the column's
// name (an alias names its expression). Each record goes through prepare
// (when given) before it is added; step runs once per row.
void LoadWaybillRows(TWaybillDb &db, TTypedList<TWaybill> &list,
                     const std::function<void(TWaybill &)> &prepare = {},
                     const std::function<void()> &step = {});

// The same one record at a time: each record lives only while visit runs,
// so a large result never sits in memory as records all at once.
void ForEachWaybillRow(TWaybillDb &db, const std::function<void(TWaybill &)> &visit);

// The number of data rows of the last result.
int DataRowCount(const TWaybillDb &db);
