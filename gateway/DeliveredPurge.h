// The purge of unprinted waybills that the carrier already reports as under way.
#pragma once
#include "foundation/ProgressHooks.h"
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
    // gauge: shown with its last step, moved on per request, hidden.
    TDeliveredPurge(TWaybillDb &db, TKestrinApi &client, TLogger &logger,
                    std::uint32_t processId, platform::BoxShower showBox, TProgressHooks gauge);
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
    const platform::BoxShower m_showBox;
    const TProgressHooks m_gauge;
};
