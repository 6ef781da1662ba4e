#pragma once
// The re-send of the uploads that failed twice, once the user agrees.
#include <QDate>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QWidget;
class TLogger;
class TWaybillDb;

// Counts, asks and marks, telling the user each outcome in a box over the
// parent. Holds references to the database and the logger, which outlive it.
class TFailedResend {
public:
    using TOpenDb = std::function<std::unique_ptr<TWaybillDb>()>;

    // db counts; openOwn gives a connection of the resend's own for the change.
    TFailedResend(TWaybillDb &db, TOpenDb openOwn, TLogger &logger, std::uint32_t processId,
                  QWidget *boxParent);
    TFailedResend(const TFailedResend &) = delete;
    TFailedResend &operator=(const TFailedResend &) = delete;

    // The waybills created from the start day to the end day, both whole.
    void Run(const QDate &start, const QDate &end);

private:
    TWaybillDb &m_db;
    TOpenDb m_openOwn;
    TLogger &m_logger;
    const std::uint32_t m_processId;
    QWidget *const m_boxParent;
};
