#pragma once
// The main window against the gateway stand-in: an application folder whose
// kestrin.ini points at a running gateway-sim, with the updater's start and
// the browser recorded.
#include "AppFolderFixture.h"
#include "SimProcess.h"

#include "app/ExitHooks.h"
#include "foundation/IniFile.h"
#include "foundation/Iniconfig.h"

#include <algorithm>

namespace showtest {

inline bool Contains(const std::string &text, const std::string &part)
{
    return text.find(part) != std::string::npos;
}

// The tags of the log lines, in file order.
inline std::vector<std::string> TagsInOrder(const std::string &log)
{
    std::vector<std::string> tags;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);)
        if (line.size() > 50) {
            std::string tag = line.substr(42, 8);
            tags.push_back(tag.substr(0, tag.find(' ')));
        }
    return tags;
}

// True when the wanted tags appear in this order (others may stand between).
inline bool InOrder(const std::vector<std::string> &tags, const std::vector<std::string> &wanted)
{
    auto at = tags.begin();
    for (const std::string &tag : wanted) {
        at = std::find(at, tags.end(), tag);
        if (at == tags.end())
            return false;
        ++at;
    }
    return true;
}

} // namespace showtest

class GatewayWindowFixture : public AppFolderFixture {
protected:
    // The accounts the stand-in authorises, as the main ini keeps them.
    static constexpr const char *kGatewayAccounts =
        "測試商店=8012345678\r\n示範企業=8023456789\r\n8034567890=8034567890\r\n";

    void SetUp() override
    {
        AppFolderFixture::SetUp();
        Sim = std::make_unique<SimProcess>(GATEWAY_SIM_BINARY);
        PointAtGateway(Sim->port());
    }

    void TearDown() override
    {
        Sim.reset();
        AppFolderFixture::TearDown();
    }

    void PointAtGateway(int port)
    {
        WriteFile("kestrin.ini", "[host]\r\nIp=http://127.0.0.1\r\nPort=" + std::to_string(port) +
                                     "\r\n");
    }

    // Writes one key of the main ini before the window reads it.
    void SetMainIni(const std::string &section, const std::string &key, const std::string &value)
    {
        TIniFile ini(PathOf(MainIniName()).string());
        ini.WriteString(section, key, value);
        ini.UpdateFile();
    }

    // The stored account list matches the gateway's, with a current account.
    void MatchGatewayAccounts(const std::string &current = "8012345678")
    {
        TIniFile ini(PathOf(MainIniName()).string());
        ini.EraseSection("account_id");
        ini.WriteString("account_id", "測試商店", "8012345678");
        ini.WriteString("account_id", "示範企業", "8023456789");
        ini.WriteString("account_id", "8034567890", "8034567890");
        ini.WriteString("current", "account_id", current);
        ini.UpdateFile();
    }

    // The whole window with the updater's start and the browser recorded.
    // Defined apart, so that only the suites that build it depend on the shell.
    std::unique_ptr<TMainFormCore> MakeRecordedForm(std::vector<std::string> options = {});
    // The same records on the exit hooks of a kit's session.
    void RecordExits(TExitHooks &exits)
    {
        exits.SetUpdaterStarter([this](const std::string &program, const std::string &argument) {
            Updates.emplace_back(program, argument);
        });
        exits.SetWebAddressOpener([this](const std::string &address) { Opened.push_back(address); });
    }

    std::string IniValue(const std::string &file, const std::string &section,
                         const std::string &key) const
    {
        return TIniFile(PathOf(file).string()).ReadString(section, key);
    }
    std::vector<std::string> IniLines(const std::string &file, const std::string &section) const
    {
        return TIniFile(PathOf(file).string()).ReadSectionValues(section);
    }

    std::vector<std::string> MessageTexts() const
    {
        std::vector<std::string> texts;
        for (const auto &message : Messages)
            texts.push_back(message.text);
        return texts;
    }

    std::unique_ptr<SimProcess> Sim;
    std::vector<std::pair<std::string, std::string>> Updates;
    std::vector<std::string> Opened;
};
