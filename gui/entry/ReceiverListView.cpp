/*
 * Refills a receiver tree from the receiver book. The rows are read under a wait cursor, then
 * added with repaints off; each row is numbered, given one sheet and left unchecked, and the
 * book's columns are placed from RcCode on. It returns the number of rows found.
 */
#include "gui/entry/ReceiverListView.h"

#include "entry/ReceiverList.h"
#include "gui/widgets/Listviewex.h"

#include <QApplication>
#include <QTreeWidget>

int FillReceiverList(QTreeWidget *view, const std::string &databasePath, std::uint32_t processId,
                     const TSqlClause &clause)
{
    view->clear();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::vector<TReceiverRow> rows = ReadReceiverRows(databasePath, processId, clause);
    QApplication::restoreOverrideCursor();
    view->setUpdatesEnabled(false);
    int number = 0;
    for (const TReceiverRow &row : rows) {
        auto *item = new QTreeWidgetItem(view);
        // ++number numbers the first row 1, the second 2, and so on.
        item->setText(RcNumber, QString::number(++number));
        item->setText(RcSheets, "1");
        for (std::size_t column = 0; column < row.size(); ++column)
            item->setText(RcCode + static_cast<int>(column), QString::fromStdString(row[column]));
        SetItemChecked(item, false);
    }
    AutoResizeColumns(view);
    // The Id column is zeroed last, after the columns are fitted; its text stays in each item for
    // deleting and editing by id.
    view->setColumnWidth(RcId, 0);
    view->setUpdatesEnabled(true);
    return static_cast<int>(rows.size());
}
