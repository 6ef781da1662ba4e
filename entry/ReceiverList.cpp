/*
 * Fills a tree view with the receivers a clause selects, one item per result row, numbered from 1,
 * with a sheet count of 1 and unchecked. The view is cleared first and repaints are held off while
 * items are added; then the columns are sized and the Id column is hidden.
 */
#include "entry/ReceiverList.h"

#include "gui/widgets/Listviewex.h"
#include "store/Waybilldb.h"

#include <QApplication>
#include <QTreeWidget>

int FillReceiverList(QTreeWidget *view, const std::string &databasePath, std::uint32_t processId,
                     const TSqlClause &clause)
{
    view->clear();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TWaybillDb db(databasePath, processId);
    // Result row 0 is the header, so RowCount 4 gives 3 receivers; a failed query or a header-only
    // result gives 0.
    const int total = db.SelectCustomers(clause) && db.RowCount() > 1 ? db.RowCount() - 1 : 0;
    QApplication::restoreOverrideCursor();
    view->setUpdatesEnabled(false);
    for (int row = 1; row <= total; ++row) {
        auto *item = new QTreeWidgetItem(view);
        item->setText(RcNumber, QString::number(row));
        item->setText(RcSheets, "1");
        for (int column = 1; column < 7; ++column)
            item->setText(RcSheets + column, QString::fromStdString(db.GetField(row, column)));
        SetItemChecked(item, false);
    }
    AutoResizeColumns(view);
    view->setColumnWidth(RcId, 0);
    view->setUpdatesEnabled(true);
    return total;
}
