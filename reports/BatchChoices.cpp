/*
 * Queries the day's batches for one account or for all accounts, formatting the day as yyyy-MM-dd.
 * It then builds a leading all-batches entry and one entry per result row.
 */
#include "BatchChoices.h"

#include "ReportSelection.h"

#include "store/Waybilldb.h"

#include <QString>

std::vector<TBatchChoice> BatchChoices(TWaybillDb &db, const std::string &account, const QDate &day,
                                       bool everyAccount, bool showAccount)
{
    const std::string dayText = day.toString("yyyy-MM-dd").toStdString();
    if (everyAccount)
        db.SelectBatchesOfDayAll(dayText);
    else
        db.SelectBatchesOfDay(account, dayText);
    // Result row 0 is not a batch, so the batch count is RowCount() - 1. A count of zero or less
    // gives an empty list, without the leading entry.
    const int rows = db.RowCount() - 1;
    std::vector<TBatchChoice> choices;
    if (rows <= 0)
        return choices;
    choices.push_back({reporttext::All, 0});
    for (int row = 1; row <= rows; ++row) {
        const std::string number = db.GetField(row, 1);
        bool ok = false;
        const int value = QString::fromStdString(number).toInt(&ok);
        std::string text = number + " (" + db.GetField(row, 2) + ")";
        if (showAccount)
            text += " 契客代號:" + db.GetField(row, 0);
        choices.push_back({text, ok ? value : 0});
    }
    return choices;
}
