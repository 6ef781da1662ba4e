// The close question: whether the main window may close while waybills wait for their upload.
#pragma once
#include <cstdint>
#include <string>

class QWidget;
class TLogger;
class TWaybillDb;
struct TBusyState;

// Refuses while the sender defaults are incomplete and asks, in a box over
// the parent, while waybills of this computer wait for their upload. Holds
// references to the busy state, the database and the logger, which outlive it.
class TCloseQuery {
public:
    TCloseQuery(const TBusyState &busy, TWaybillDb &db, std::string pcName, TLogger &logger,
                std::uint32_t processId, QWidget *boxParent);
    TCloseQuery(const TCloseQuery &) = delete;
    TCloseQuery &operator=(const TCloseQuery &) = delete;

    bool CanClose();
    // Printed waybills before their first upload, and those waiting for a re-send.
    int CountPendingUploads();
    int CountFailedUploads();

private:
    const TBusyState &m_busy;
    TWaybillDb &m_db;
    const std::string m_pcName;
    TLogger &m_logger;
    const std::uint32_t m_processId;
    QWidget *const m_boxParent;
};
