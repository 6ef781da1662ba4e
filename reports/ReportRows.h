// Waybill records made from query results, for the reports and exports.
#pragma once
#include <functional>

class TRowCursor;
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

// The same one row at a time over a cursor: one record is reset to a new
// record's lines and refilled for every row, and the rows are stepped, never
// held.
void ForEachCursorRow(TRowCursor &rows, const std::function<void(TWaybill &)> &visit);

// The number of data rows of the last result.
int DataRowCount(const TWaybillDb &db);
