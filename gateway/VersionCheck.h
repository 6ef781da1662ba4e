#pragma once
// The newest program version the gateway offers, against the running one.
#include <cstdint>
#include <string>

class TKestrinApi;
class TLogger;

// Asks the gateway for its newest version and logs what it learns. Holds
// references to the client and the logger, which outlive it.
class TVersionCheck {
public:
    TVersionCheck(TKestrinApi &client, TLogger &logger, std::uint32_t processId);
    TVersionCheck(const TVersionCheck &) = delete;
    TVersionCheck &operator=(const TVersionCheck &) = delete;

    // The gateway's newest version and its download address; false when the
    // gateway gives no answer.
    bool QueryLatest(int &major, int &minor, int &tiny, std::string &url);
    // Both versions as "major.minor.tiny" and whether the gateway's is the
    // newer; false, and not newer, when the gateway gives no answer.
    bool Check(std::string &localVersion, std::string &serverVersion, std::string &url,
               bool &newer);

private:
    TKestrinApi &m_client;
    TLogger &m_logger;
    const std::uint32_t m_processId;
};
