#include "entry/ReceiverList.h"

#include "store/Waybilldb.h"

std::vector<TReceiverRow> ReadReceiverRows(const std::string &databasePath,
                                           std::uint32_t processId, const TSqlClause &clause)
{
    TWaybillDb db(databasePath, processId);
    const int total = db.SelectCustomers(clause) && db.RowCount() > 1 ? db.RowCount() - 1 : 0;
    std::vector<TReceiverRow> rows(static_cast<std::size_t>(total));
    for (int row = 1; row <= total; ++row)
        for (int column = 1; column < 7; ++column)
            rows[row - 1][column - 1] = db.GetField(row, column);
    return rows;
}
