#include "ReportRows.h"

#include "foundation/TypedList.h"
#include "store/Waybill.h"
#include "store/Waybilldb.h"

#include <memory>

int DataRowCount(const TWaybillDb &db) { return db.RowCount() > 1 ? db.RowCount() - 1 : 0; }

void ForEachWaybillRow(TWaybillDb &db, const std::function<void(TWaybill &)> &visit)
{
    const int rows = DataRowCount(db);
    const int columns = db.ColumnCount();
    std::vector<std::string> names;
    names.reserve(std::size_t(columns));
    for (int column = 0; column < columns; ++column)
        names.push_back(db.GetField(0, column));
    for (int row = 1; row <= rows; ++row) {
        TWaybill waybill;
        for (int column = 0; column < columns; ++column) {
            const std::string cell = db.GetField(row, column);
            if (!cell.empty())
                waybill.Set(names[std::size_t(column)], cell);
        }
        visit(waybill);
    }
}

void LoadWaybillRows(TWaybillDb &db, TTypedList<TWaybill> &list,
                     const std::function<void(TWaybill &)> &prepare,
                     const std::function<void()> &step)
{
    ForEachWaybillRow(db, [&](TWaybill &row) {
        auto waybill = std::make_unique<TWaybill>(std::move(row));
        if (prepare)
            prepare(*waybill);
        list.Add(std::move(waybill));
        if (step)
            step();
    });
}
