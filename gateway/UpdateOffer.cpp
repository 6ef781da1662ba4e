// The check for a newer program version and the start of the updater.
#include "gateway/UpdateOffer.h"

#include "foundation/IniFile.h"
#include "foundation/Iniconfig.h"
#include "foundation/Logger.h"
#include "gateway/GatewayInfo.h"
#include "gateway/VersionCheck.h"
#include "platform/AppFolder.h"

#include <QProcess>
#include <QUrl>

#include <utility>

namespace {

// An absolute http or https address with a host.
bool IsWebAddress(const std::string &text)
{
    const QUrl url(QString::fromStdString(text), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == "http" || scheme == "https") && !url.host().isEmpty();
}

} // namespace

TUpdateOffer::TUpdateOffer(TKestrinApi &client, TLogger &logger, std::uint32_t processId,
                           platform::BoxShower box)
    : m_client(client), m_logger(logger), m_processId(processId), m_box(std::move(box))
{
}

platform::MsgAnswer TUpdateOffer::Box(const std::string &text, platform::MsgIcon icon,
                                      platform::MsgButtons buttons)
{
    return m_box ? m_box(text, icon, {}, buttons) : platform::MsgAnswer::No;
}

bool TUpdateOffer::QueryLatest(int &major, int &minor, int &tiny, std::string &url)
{
    if (!TVersionCheck(m_client, m_logger, m_processId).QueryLatest(major, minor, tiny, url)) {
        Box(TGatewayInfo::kNoConnection, platform::MsgIcon::Error);
        return false;
    }
    return true;
}

bool TUpdateOffer::CheckVersion(std::string &localVersion, std::string &serverVersion,
                                std::string &url, bool &newer)
{
    if (!TVersionCheck(m_client, m_logger, m_processId)
             .Check(localVersion, serverVersion, url, newer)) {
        Box(TGatewayInfo::kNoConnection, platform::MsgIcon::Error);
        return false;
    }
    return true;
}

std::string TUpdateOffer::UpdaterAddress(const std::string &gatewayUrl) const
{
    if (AgentUpdaterIni.empty())
        return gatewayUrl;
    TIniFile skelpo(AgentUpdaterIni);
    return TIniConfig(&skelpo, "settings").ReadString("url");
}

void TUpdateOffer::StartUpdater(const std::string &url)
{
    // The address comes from the gateway or a file: anything but a web
    // address could make the updater fetch or run something else.
    if (!IsWebAddress(url)) {
        m_logger.Write("ERROR", m_processId, "4562",
                       "更新檔案網址不是 http 或 https 網址，不啟動更新程式: " + url);
        return;
    }
    // By its full path in the application folder, the address one argument:
    // no shell and no search path can put another program in its place.
    const std::string program = platform::AppFolder() + "skelpo.exe";
    const std::string argument = "/url=" + url;
    if (Starter) {
        Starter(program, argument);
        return;
    }
    QProcess::startDetached(QString::fromStdString(program), {QString::fromStdString(argument)},
                            QString());
}

void TUpdateOffer::Offer()
{
    bool newer = false;
    std::string localVersion, serverVersion, url;
    if (!CheckVersion(localVersion, serverVersion, url, newer))
        return;
    if (!newer) {
        Box("您目前的系統版本是最新的版本。", platform::MsgIcon::Information);
        return;
    }
    const std::string question = "目前的系統版本號碼 : " + localVersion +
                                 "\n\n可以更新的版本號碼 : " + serverVersion +
                                 "\n\n按下[是] : 下載更新檔案\n按下[否] : 現在不更新";
    if (Box(question, platform::MsgIcon::Warning, platform::MsgButtons::YesNo) ==
        platform::MsgAnswer::Yes)
        StartUpdater(UpdaterAddress(url));
}
