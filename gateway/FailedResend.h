#pragma once
// The re-send of the uploads that failed twice, once the user agrees.
#include "platform/MessageBox.h"

#include <QDate>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class TLogger;
class TWaybillDb;

// Counts, asks and marks, telling the user each outcome in a box. Holds references to the database and the logger, which outlive it.
class TFailedResend {
public:
    using TOpenDb = std::function<std::unique_ptr<TWaybillDb>()>;

    // db counts; openOwn gives a connection of the resend's own for the change.
    TFailedResend(TWaybillDb &db, TOpenDb openOwn, TLogger &logger, std::uint32_t processId,
                  platform::BoxShower boxes);
    TFailedResend(const TFailedResend &) = delete;
    TFailedResend &operator=(const TFailedResend &) = delete;

    // The waybills created from the start day to the end day, both whole.
    void Run(const QDate &start, const QDate &end);

private:
    // The settings' caption on every box of the resend.
    platform::MsgAnswer Box(const std::string &text, platform::MsgIcon icon,
                            platform::MsgButtons buttons = platform::MsgButtons::Ok,
                            std::optional<platform::MsgAnswer> defaultButton = std::nullopt) const;

    TWaybillDb &m_db;
    TOpenDb m_openOwn;
    TLogger &m_logger;
    const std::uint32_t m_processId;
    const platform::BoxShower m_boxes;
};
