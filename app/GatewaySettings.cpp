// The gateway address of the settings sheet: its save, which restarts the
// program, and the connection test.
#include "app/GatewaySettings.h"

#include "app/Termination.h"
#include "app/Restart.h"
#include "app/SettingValues.h"
#include "foundation/IniFile.h"
#include "foundation/Iniconfig.h"
#include "foundation/Logger.h"
#include "gateway/Kestrin_api_a.h"
#include "platform/AppFolder.h"

#include <charconv>
#include <utility>

TGatewaySettings::TGatewaySettings(TSections sections, std::vector<TKestrinApi *> clients,
                                   TBusyCoordinator &busy, TLogger &logger, std::uint32_t processId,
                                   platform::BoxShower box)
    : m_sections(sections), m_clients(std::move(clients)), m_busy(busy),
      m_logger(logger), m_processId(processId), m_box(std::move(box))
{
}

// Trims the typed text, then parses it as a decimal integer with from_chars. An empty text, a text
// from_chars rejects (including a number too large for int32), or a text with anything after the
// digits gives kDefaultPort. For example, " 8080 " trims to "8080" and gives 8080, while "80a"
// stops at 'a' and gives 8800.
std::int32_t TGatewaySettings::PortOf(const std::string &typed)
{
    const std::string text = QString::fromStdString(typed).trimmed().toStdString();
    std::int32_t port = 0;
    const char *begin = text.data(), *end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(begin, end, port);
    return text.empty() || error != std::errc() || stop != end ? kDefaultPort : port;
}

// Builds a throwaway client for this process and reads its host, so the default is whatever the
// client's constructor puts there.
std::string TGatewaySettings::DefaultHost() const
{
    return TKestrinApi(static_cast<std::int32_t>(m_processId)).host;
}

// Without a box shower every box answers No, so Test then never offers a save. The caption is the
// same for every box of this class.
platform::MsgAnswer TGatewaySettings::Box(const std::string &text, platform::MsgIcon icon,
                                          platform::MsgButtons buttons)
{
    return m_box ? m_box(text, icon, "設定", buttons) : platform::MsgAnswer::No;
}

// Takes the gateway hold first, then the upload hold, and only then calls OnBusy. How long the
// holds last depends on what the caller does with the returned THeld.
TGatewaySettings::THeld TGatewaySettings::Hold()
{
    THeld held{m_busy.Hold(TBusy::Gateway), m_busy.Hold(TBusy::Upload)};
    if (OnBusy)
        OnBusy();
    return held;
}

bool TGatewaySettings::Save(const std::string &host, const std::string &portText)
{
    return SaveAddress(host, portText, true);
}

// The host is checked before anything is held or written, so a refused host leaves the file, the
// clients and the holds untouched.
bool TGatewaySettings::SaveAddress(const std::string &host, const std::string &portText,
                                   bool keepGateway)
{
    if (!TIniFile::IsWritableValue(host)) {
        Box(UnwritableText("IP 位址"), platform::MsgIcon::Warning);
        return false;
    }
    THeld held = Hold();

    // The parsed port is what gets saved, so a port text that does not parse is written to the
    // file as 8800.
    const std::int32_t port = PortOf(portText);
    m_sections.host.WriteString("Ip", host);
    m_sections.host.WriteInteger("Port", port);
    // The host section is written and reloaded before the clients change, so the file and the
    // clients agree before the restart.
    m_sections.host.Reload();
    // Each client is disconnected before its address changes, so none stays connected to the old
    // gateway.
    for (TKestrinApi *client : m_clients) {
        client->Disconnect();
        client->host = host;
        client->port = port;
    }

    // Accounts belong to the gateway they came from.
    m_sections.current.WriteString("account_id", "");
    m_sections.current.Reload();
    m_sections.accounts.EraseSection();
    if (OnSaved)
        OnSaved();

    Box("為了讓變更後的的設定值生效，pellix即將重新啟動。\n", platform::MsgIcon::Warning);
    // Drops parameter 0, which is the program itself. For example, {"/opt/app/pellix", "-a"}
    // becomes {"-a"}. An empty Parameters list yields no arguments.
    const TParameters arguments(Parameters.begin() + (Parameters.empty() ? 0 : 1),
                                Parameters.end());
    m_logger.Write("WARNING", m_processId, "6191",
                   "準備重新啟動系統，(參數 " + RestartParameterText(arguments) + ")");
    // The upload stays held for the rest of this run.
    m_busy.KeepForTheRun(std::move(held.upload));
    if (keepGateway)
        m_busy.KeepForTheRun(std::move(held.gateway));
    // A set Restarter replaces starting the new instance. Either way the application is terminated
    // afterwards.
    if (Restarter)
        Restarter(platform::ExePath(), arguments);
    else
        StartRestartedInstance(platform::ExePath(), arguments);
    TerminateApplication();
    return true;
}

// The holds are taken before the temporary client exists and outlive it, because held is declared
// outside the inner block.
void TGatewaySettings::Test(const std::string &host, const std::string &portText, bool edited)
{
    const THeld held = Hold();
    {
        // The address under test, not the saved one.
        TKestrinApi client(static_cast<std::int32_t>(m_processId));
        client.host = host;
        client.port = PortOf(portText);
        // A missing ShowInfo counts as a failed test and is logged the same way. Only a test that
        // succeeds on an edited address asks to save, and a Yes saves without keeping the gateway.
        if (!ShowInfo || !ShowInfo(client)) {
            m_logger.Write("ERROR", m_processId, "6217", "無法取得kestrin連線資訊");
        } else if (edited && Box("是否要儲存 kestrin 設定?", platform::MsgIcon::Information,
                                 platform::MsgButtons::YesNo) == platform::MsgAnswer::Yes) {
            // The test gives the gateway back as it ends; the upload stays held.
            SaveAddress(host, portText, false);
        }
    }
}
