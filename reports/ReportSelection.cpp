/*
 * Builds the pieces that the report page and its reports read: the date-range clause, the
 * selection limit check and its message, and the layout label texts.
 */
#include "ReportSelection.h"

#include "platform/TextCompare.h"
#include "foundation/utils.h"

#include <array>

TSqlClause BuildDateRangeWhere(const std::string &column, const QDate &first, const QDate &last)
{
    // Only send_date is compared as a bare date, so both of its bounds come out as the day alone.
    // For other columns the last day ends at 23:59:59, since the format drops the milliseconds.
    const bool dateOnly = SameTextBytes(column, "send_date");
    const char *format = dateOnly ? "yyyy-MM-dd" : "yyyy-MM-dd HH:mm:ss";
    const QDateTime from(first, QTime(0, 0, 0, 0));
    const QDateTime to(last, QTime(23, 59, 59, 999));
    TSqlClause clause;
    clause.Add("WHERE ").AddColumn(column);
    clause.Add(" BETWEEN ? AND ? ", SqlText(from.toString(format).toStdString()),
               SqlText(to.toString(format).toStdString()));
    return clause;
}

// The limit itself is allowed: with maxCount 500, a count of 500 passes and 501 is refused.
bool ExceedsReportLimit(int count, std::int32_t maxCount) { return count > maxCount; }

std::string ReportLimitMessage(std::int32_t maxCount)
{
    return "匯出的託運單數量超過系統的限制筆數(" + FormatNumber(maxCount) +
           "筆)\n請調整日期區間重新執行查詢。";
}

std::string ReportKindLabelText(int position)
{
    static const std::array<const char *, 6> texts = {
        "標準   (\"No.\", \"訂單號碼\", \"託運單號\", \"收件人\", \"地址\", \"尺寸\", \"報值\", \"代收\", \"出貨日期\")",
        "版型1 (\"No.\", \"訂單號碼\", \"託運單號\", \"收件人\", \"備註\", \"品名\", \"尺寸\", \"代收\", \"出貨日期\")",
        "版型2 (\"No.\", \"訂單號碼\", \"託運單號\", \"收件人\", \"品名\", \"地址\", \"備註\", \"尺寸\", \"代收\", \"出貨日期\")",
        "版型3 (\"No.\", \"訂單號碼\", \"託運單號\", \"收件人\", \"地址\", \"備註\", \"尺寸\", \"代收\", \"出貨日期\")",
        "版型4 (\"No.\", \"訂單號碼\", \"託運單號\", \"收件人\", \"地址\", \"品名\", \"尺寸\", \"代收\", \"出貨日期\")",
        "版型5 (\"No.\", \"訂單號碼\", \"託運單號\", \"收件人\", \"地址\", \"備註\", \"代收\", \"出貨日期\")"};
    // A negative index, such as the -1 of an empty combo box, gives an empty text.
    if (position < 0 || position >= int(texts.size()))
        return {};
    return texts[std::size_t(position)];
}
