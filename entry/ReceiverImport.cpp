/*
 * Turns parsed spreadsheet rows into receivers and writes them into the book inside one
 * transaction. AddReceiverRow is the step for each row: ReadReceiverRow evaluates every column
 * expression into a fresh TCustomer, IsReceiverHeader drops a first row that repeats the captions,
 * and the receiver is appended together with its file row, so the two lists stay index-aligned.
 * TReceiverWriter::Write then walks both lists, calls WriteOne for each receiver, reports failures
 * by file row and commits only when at least one write succeeded.
 */
#include "ReceiverImport.h"

#include "ReceiverFile.h"

#include "foundation/TypedList.h"
#include "foundation/utils.h"
#include "import/FormatExpression.h"
#include "import/XlsParser.h"
#include "store/Customer.h"
#include "store/Waybilldb.h"

#include <memory>

TCustomer ReadReceiverRow(TMyRegExpr &matcher, TFormatExpression &evaluator, TXlsParser &parser)
{
    TCustomer receiver;
    for (const TReceiverColumn &column : ReceiverColumns) {
        // Cleared before every column, so an expression that sets nothing leaves this key empty
        // rather than repeating the previous column's value.
        parser.Value.clear();
        EvaluateExpression(matcher, evaluator, parser, column.expression);
        receiver.Set(column.key, parser.Value);
    }
    return receiver;
}

bool IsReceiverHeader(const TCustomer &receiver)
{
    // Any single key that differs from its caption means a real receiver.
    for (const TReceiverColumn &column : ReceiverColumns)
        if (receiver.Get(column.key) != column.caption)
            return false;
    return true;
}

void AddReceiverRow(TMyRegExpr &matcher, TFormatExpression &evaluator, TXlsParser &parser,
                    TTypedList<TCustomer> &receivers, std::vector<std::int32_t> &rows)
{
    auto receiver = std::make_unique<TCustomer>(ReadReceiverRow(matcher, evaluator, parser));
    // Only the first sheet row is tested, so a caption-like row further down is still imported.
    if (parser.CurrentRow == 1 && IsReceiverHeader(*receiver))
        return;
    receivers.Add(std::move(receiver));
    rows.push_back(parser.CurrentRow);
}

bool TReceiverWriter::WriteOne(const TCustomer &receiver)
{
    // The count query must succeed and return a data row below its header row; otherwise the
    // receiver counts as failed.
    if (!m_db.CountCustomersByCode(receiver.Get("code")) || m_db.RowCount() < 2)
        return false;
    // Field (1,0) holds the count of receivers with this code: zero means insert, any other count
    // means update the existing one.
    if (StringToInt(m_db.GetField(1, 0)) == 0)
        return m_db.InsertCustomer(receiver);
    return m_db.UpdateCustomerByCode(receiver);
}

TReceiverWriteResult TReceiverWriter::Write(const TTypedList<TCustomer> &receivers,
                                            const std::vector<std::int32_t> &rows)
{
    TReceiverWriteResult result;
    m_db.BeginTransaction();
    for (std::int32_t i = 0; i < receivers.Count(); ++i) {
        if (WriteOne(*receivers.Items(i)))
            ++result.stored;
        else
            result.failedRows.push_back(std::size_t(i) < rows.size() ? rows[std::size_t(i)] : i + 1);
        if (OnStep)
            OnStep();
    }
    // An empty or all-failed list never commits, so it ends in the rollback below.
    if (result.stored > 0 && m_db.Commit()) {
        result.committed = true;
        return result;
    }
    // Nothing written, or the commit itself failed: the book keeps what it had.
    result.commitFailed = result.stored > 0;
    m_db.Rollback();
    result.rolledBack = result.stored;
    result.stored = 0;
    return result;
}
