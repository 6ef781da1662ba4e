#pragma once
// The check for a newer program version and the start of the updater.
#include "platform/MessageBox.h"

#include <cstdint>
#include <functional>
#include <string>

class TKestrinApi;
class TLogger;

// Asks the gateway for its newest version, offers it in the window's boxes
// and starts the updater. Holds references to the client and the logger,
// which outlive it.
class TUpdateOffer {
public:
    // The updater's start: its program path and its one argument.
    using TStarter = std::function<void(const std::string &program, const std::string &argument)>;

    TUpdateOffer(TKestrinApi &client, TLogger &logger, std::uint32_t processId,
                 platform::BoxShower box);
    TUpdateOffer(const TUpdateOffer &) = delete;
    TUpdateOffer &operator=(const TUpdateOffer &) = delete;

    // As TVersionCheck, with the no-connection box when the gateway gives no answer.
    bool QueryLatest(int &major, int &minor, int &tiny, std::string &url);
    bool CheckVersion(std::string &localVersion, std::string &serverVersion, std::string &url,
                      bool &newer);
    // Where the updater fetches the new version: the gateway's address, or
    // the one in AgentUpdaterIni where that is set.
    std::string UpdaterAddress(const std::string &gatewayUrl) const;
    // Starts the updater on a web address only; anything else is logged.
    void StartUpdater(const std::string &url);
    // The user's check: says the version is the newest, or offers the newer
    // one and starts the updater on Yes.
    void Offer();

    // The account agent's updater settings file; empty in the other editions.
    std::string AgentUpdaterIni;
    // Replaces the start of a detached process.
    TStarter Starter;

private:
    platform::MsgAnswer Box(const std::string &text, platform::MsgIcon icon,
                            platform::MsgButtons buttons = platform::MsgButtons::Ok);

    TKestrinApi &m_client;
    TLogger &m_logger;
    const std::uint32_t m_processId;
    const platform::BoxShower m_box;
};
