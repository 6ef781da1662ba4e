// The purge of old waybills: only those created from a chosen day to today stay.
#pragma once
#include "platform/MessageBox.h"

#include <QDate>

#include <cstdint>
#include <functional>

class TLogger;
class TWaybillDb;

// Counts, asks and deletes, telling each outcome in the window's boxes.
// Holds references to the database and the logger, which outlive it.
class TOldWaybillPurge {
public:
    TOldWaybillPurge(TWaybillDb &db, TLogger &logger, std::uint32_t processId, platform::BoxShower showBox);
    TOldWaybillPurge(const TOldWaybillPurge &) = delete;
    TOldWaybillPurge &operator=(const TOldWaybillPurge &) = delete;

    // Keeps the waybills created from the first kept day to today, both whole.
    void Run(const QDate &firstKept, const QDate &today);

private:
    platform::MsgAnswer Box(const std::string &text, platform::MsgIcon icon,
                            platform::MsgButtons buttons = platform::MsgButtons::Ok);

    TWaybillDb &m_db;
    TLogger &m_logger;
    const std::uint32_t m_processId;
    const platform::BoxShower m_showBox;
};
