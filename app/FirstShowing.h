// The window-free steps of the first showing: settings read into the session,
// working folders, the gateway's address and the gateway-supplied tables.
#pragma once
#include <string>

class TConnections;
class TSettings;
class TStartFacts;

// Each step is one step of the first showing; the window runs them between its
// own in the order it shows its pages, a test kit runs them without a window.
class TFirstShowing {
public:
    TFirstShowing(TSettings &settings, const TStartFacts &facts, const TConnections &connections)
        : m_settings(settings), m_facts(facts), m_connections(connections)
    {
    }

    void EnsureWorkingFolders() const;
    void ReadLimits() const;
    void ReadHeaderRowOption() const;
    // Writes the side file with "0" the first time; the option as read.
    bool ReadAllAccountsOption() const;
    // Points both gateway clients at [host] and logs the address.
    void ApplyGatewayAddress() const;
    // Tells the gateway the program's edition, version and machine.
    void ReportInstallation() const;
    // The gateway's tables; a gateway without a list leaves what is stored.
    void LoadProductNames() const;
    void LoadSpecialZips() const;
    void LoadOffDates() const;
    void MergeSubBases() const;

private:
    TSettings &m_settings;
    const TStartFacts &m_facts;
    const TConnections &m_connections;
};
