#pragma once
// The gateway address of the settings sheet: its save, which restarts the
// program, and the connection test.
#include "foundation/BusyCoordinator.h"
#include "platform/MessageBox.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TIniConfig;
class TKestrinApi;
class TLogger;

// Holds references to the sections, the clients, the busy coordinator and
// the logger, which outlive it.
class TGatewaySettings {
public:
    using TParameters = std::vector<std::string>;
    // Starts the new instance: program path, its arguments.
    using TRestarter =
        std::function<void(const std::string &program, const TParameters &arguments)>;
    // Shows the information of the gateway the client points at; false when
    // the gateway gives no answer.
    using TInfoShower = std::function<bool(TKestrinApi &client)>;

    // kestrin.ini's [host] and the main ini's [current] and [account_id].
    struct TSections {
        TIniConfig &host, &current, &accounts;
    };

    static constexpr std::int32_t kDefaultPort = 8800;

    // clients all follow a saved address; the gateway and the upload are
    // held while they change.
    TGatewaySettings(TSections sections, std::vector<TKestrinApi *> clients, TBusyCoordinator &busy,
                     TLogger &logger, std::uint32_t processId, platform::BoxShower box);
    TGatewaySettings(const TGatewaySettings &) = delete;
    TGatewaySettings &operator=(const TGatewaySettings &) = delete;

    // The port as typed; a text that is no whole number stands for the default.
    static std::int32_t PortOf(const std::string &text);
    // The address a new client points at.
    std::string DefaultHost() const;

    // Writes the address, points the clients at it, forgets the accounts of
    // the old gateway and restarts the program; false, with nothing changed,
    // when the address cannot be written to the file.
    bool Save(const std::string &host, const std::string &portText);
    // Shows the information of the gateway at the address typed; when it
    // answers and the address was edited, offers to save it.
    void Test(const std::string &host, const std::string &portText, bool edited);

    // The program's parameters, the program first: the restart passes on the rest.
    TParameters Parameters;
    TInfoShower ShowInfo;
    // Replaces the start of the new instance.
    TRestarter Restarter;
    // The window clears its status line as the clients stop.
    std::function<void()> OnBusy;
    // The window forgets its account choice once the accounts are gone.
    std::function<void()> OnSaved;

private:
    struct THeld {
        TBusyHold gateway;
        TBusyHold upload;
    };
    THeld Hold();
    // keepGateway: the gateway stays in use for the rest of the run too.
    bool SaveAddress(const std::string &host, const std::string &portText, bool keepGateway);
    platform::MsgAnswer Box(const std::string &text, platform::MsgIcon icon,
                            platform::MsgButtons buttons = platform::MsgButtons::Ok);

    TSections m_sections;
    const std::vector<TKestrinApi *> m_clients;
    TBusyCoordinator &m_busy;
    TLogger &m_logger;
    const std::uint32_t m_processId;
    const platform::BoxShower m_box;
};
