// The receiver file import: reading rows and writing them into the book in one transaction.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

class TCustomer;
class TFormatExpression;
class TMyRegExpr;
class TWaybillDb;
class TXlsParser;
template <typename T> class TTypedList;

// One row of a receiver file, the parser's current row, as a fresh receiver
// with code, name, address, phone and mobile set from columns A to E, each
// taken as the sheet gives it.
TCustomer ReadReceiverRow(TMyRegExpr &matcher, TFormatExpression &evaluator, TXlsParser &parser);

// The import's row step: reads the parser's current row and appends it to
// the list with its row number, except a row 1 that is the sample header.
void AddReceiverRow(TMyRegExpr &matcher, TFormatExpression &evaluator, TXlsParser &parser,
                    TTypedList<TCustomer> &receivers, std::vector<std::int32_t> &rows);

// True only when the five values are exactly the sample workbook's captions,
// so a filled-in sample does not bring its header in as a receiver.
bool IsReceiverHeader(const TCustomer &receiver);

// What one write of the receiver list came to.
struct TReceiverWriteResult {
    // Receivers actually in the book after the transaction.
    std::int32_t stored = 0;
    // File rows of the receivers that could not be written, in file order.
    std::vector<std::int32_t> failedRows;
    // Writes taken back because nothing was written or the commit failed.
    std::int32_t rolledBack = 0;
    bool committed = false;
    bool commitFailed = false;
};

// Writes receivers into the book in one transaction, inserting a code not
// yet there and updating every receiver with a code that is. The writes that
// succeeded are committed together; receivers that could not be written are
// named by their rows instead of being lost without a word.
class TReceiverWriter {
public:
    explicit TReceiverWriter(TWaybillDb &db) : m_db(db) {}

    // After each receiver, written or not.
    std::function<void()> OnStep;

    // rows[i] is the file row of receivers[i].
    TReceiverWriteResult Write(const TTypedList<TCustomer> &receivers,
                               const std::vector<std::int32_t> &rows);

private:
    // True when the receiver is in the book afterwards.
    bool WriteOne(const TCustomer &receiver);

    TWaybillDb &m_db;
};
