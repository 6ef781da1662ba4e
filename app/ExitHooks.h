// The hooks that replace what leaves the program: the updater, the browser, the restart.
#pragma once
#include <functional>
#include <string>
#include <vector>

// Empty hooks mean the desktop's own ways; tests put stand-ins here.
class TExitHooks {
public:
    using TUpdaterStarter = std::function<void(const std::string &program, const std::string &argument)>;
    using TWebAddressOpener = std::function<void(const std::string &address)>;
    using TRestartStarter =
        std::function<void(const std::string &program, const std::vector<std::string> &arguments)>;

    const TUpdaterStarter &UpdaterStarter() const { return m_updaterStarter; }
    const TWebAddressOpener &WebAddressOpener() const { return m_webAddressOpener; }
    const TRestartStarter &RestartStarter() const { return m_restartStarter; }
    void SetUpdaterStarter(TUpdaterStarter starter) { m_updaterStarter = std::move(starter); }
    void SetWebAddressOpener(TWebAddressOpener opener) { m_webAddressOpener = std::move(opener); }
    void SetRestartStarter(TRestartStarter starter) { m_restartStarter = std::move(starter); }

private:
    TUpdaterStarter m_updaterStarter;
    TWebAddressOpener m_webAddressOpener;
    TRestartStarter m_restartStarter;
};
