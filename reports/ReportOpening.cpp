/*
 * Opens and checks a report's rows. OpenReportRows runs the query into a cursor and counts it.
 * CheckReportCount then turns that count into a refusal, either the empty text or the limit
 * message, or lets the report go on.
 */
#include "ReportOpening.h"

#include "ReportSelection.h"
#include "store/RowCursor.h"

#include <algorithm>
#include <climits>

TReportOpening CheckReportCount(std::int64_t count, const std::string &emptyText,
                                std::optional<std::int32_t> maxCount)
{
    TReportOpening opening;
    opening.count = count;
    if (count == 0) {
        opening.refusal = emptyText;
        opening.icon = platform::MsgIcon::Information;
    } else if (maxCount && ExceedsReportLimit(int(std::min<std::int64_t>(count, INT_MAX)), *maxCount)) {
        opening.refusal = ReportLimitMessage(*maxCount);
        opening.icon = platform::MsgIcon::Error;
    }
    return opening;
}

TReportOpening OpenReportRows(TSqliteApi &db, TRowCursor &rows, const std::function<void()> &select,
                              const std::string &emptyText, std::int32_t maxCount)
{
    {
        // The inner scope ends the TCursorQuery right after select, so only that query goes into
        // rows.
        const TCursorQuery into(db, rows);
        select();
    }
    // A cursor that did not open, or a negative count, gives zero.
    const std::int64_t count = rows.IsOpen() ? std::max<std::int64_t>(rows.CountRows(), 0) : 0;
    return CheckReportCount(count, emptyText, maxCount);
}
