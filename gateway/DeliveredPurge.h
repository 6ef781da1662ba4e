// The purge of unprinted waybills that the carrier already reports as under way.
#pragma once
#include "platform/MessageBox.h"

#include <cstdint>
#include <functional>
#include <string>

class TKestrinApi;
class TLogger;
class TWaybillDb;

// Asks the gateway for the status of the unprinted waybills a hundred at a
// time and deletes those it reports; a stop between two requests ends the
// run. Holds references to the database, the client and the logger, which
// outlive it.
class TDeliveredPurge {
public:
    // Shows the box as the window shows its own.
    using TShowBox = std::function<platform::MsgAnswer(const platform::MessageRequest &)>;
    // The window's gauge: shown with its last step, moved on per request, hidden.
    struct TGauge {
        std::function<void(int lastStep)> Show;
        std::function<void()> Step;
        std::function<void()> Hide;
    };

    TDeliveredPurge(TWaybillDb &db, TKestrinApi &client, TLogger &logger,
                    std::uint32_t processId, TShowBox showBox, TGauge gauge);
    TDeliveredPurge(const TDeliveredPurge &) = delete;
    TDeliveredPurge &operator=(const TDeliveredPurge &) = delete;

    // The account's waybills; running turns false when the user stops the run.
    void Run(const std::string &account, const bool &running);

private:
    void Box(const std::string &text, platform::MsgIcon icon);
    void Log(const char *tag, const std::string &text);

    TWaybillDb &m_db;
    TKestrinApi &m_client;
    TLogger &m_logger;
    const std::uint32_t m_processId;
    const TShowBox m_showBox;
    const TGauge m_gauge;
};
