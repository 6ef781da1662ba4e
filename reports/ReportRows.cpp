/*
 * Turns a database object's last result, whose row 0 holds the column names, into waybill records.
 * It can fill a typed list with one new record per row, or walk a cursor with one reused record.
 * Empty cells are never set, so a record only holds lines for cells that have text.
 */
#include "ReportRows.h"

#include "foundation/TypedList.h"
#include "store/RowCursor.h"
#include "store/Waybill.h"
#include "store/Waybilldb.h"

#include <memory>

// Row 0 is the header, so a result of 0 or 1 rows has no data rows, and a result of 5 rows gives
// 4.
int DataRowCount(const TWaybillDb &db) { return db.RowCount() > 1 ? db.RowCount() - 1 : 0; }

namespace {

std::vector<std::string> ColumnNames(TWaybillDb &db)
{
    std::vector<std::string> names;
    for (int column = 0; column < db.ColumnCount(); ++column)
        names.push_back(db.GetField(0, column));
    return names;
}

void ReadRow(TWaybillDb &db, int row, const std::vector<std::string> &names, TWaybill &waybill)
{
    for (std::size_t column = 0; column < names.size(); ++column) {
        const std::string cell = db.GetField(row, int(column));
        if (!cell.empty())
            waybill.Set(names[column], cell);
    }
}

} // namespace

void ForEachCursorRow(TRowCursor &rows, const std::function<void(TWaybill &)> &visit)
{
    // The cursor keeps its column names for the whole walk.
    std::vector<TNameValueList::TKey> keys;
    keys.reserve(std::size_t(rows.ColumnCount()));
    for (int column = 0; column < rows.ColumnCount(); ++column)
        keys.emplace_back(rows.ColumnName(column), TWaybill::KeySet());
    // One record serves every row, so the visitor sees the same object each time with new contents
    // and must copy anything it keeps.
    TWaybill waybill;
    while (rows.Next()) {
        waybill.ResetKeys();
        for (std::size_t column = 0; column < keys.size(); ++column) {
            const std::string_view cell = rows.Text(int(column));
            if (!cell.empty())
                waybill.Set(keys[column], cell);
        }
        visit(waybill);
    }
}

void LoadWaybillRows(TWaybillDb &db, TTypedList<TWaybill> &list,
                     const std::function<void(TWaybill &)> &prepare,
                     const std::function<void()> &step)
{
    const std::vector<std::string> names = ColumnNames(db);
    for (int row = 1; row <= DataRowCount(db); ++row) {
        // Each row gets its own record, which the list holds once it is added; prepare runs before
        // that and step after it.
        auto waybill = std::make_unique<TWaybill>();
        ReadRow(db, row, names, *waybill);
        if (prepare)
            prepare(*waybill);
        list.Add(std::move(waybill));
        if (step)
            step();
    }
}
