/*
 * Carries out the window-free steps of the first showing against the session settings, the start
 * facts and the connections. The folder and limit steps read [directory] and default.ini. The
 * header options read small side files in the template folder. The gateway steps set the address
 * on both clients, then load tables through short-lived TGatewayLists and TGatewayTables objects
 * built on the main client. Each step stands alone and writes its result into the settings or the
 * configuration.
 */
#include "app/FirstShowing.h"

#include "app/Connections.h"
#include "app/Settings.h"
#include "app/StartFacts.h"
#include "foundation/Configuration.h"
#include "foundation/IniFile.h"
#include "foundation/Iniconfig.h"
#include "foundation/Logger.h"
#include "foundation/SHA1.h"
#include "foundation/SystemInfo.h"
#include "foundation/utils.h"
#include "gateway/GatewayLists.h"
#include "gateway/GatewayTables.h"
#include "gateway/Kestrin_api_a.h"
#include "import/FormatFiles.h"
#include "platform/FolderPath.h"
#include "platform/Utf8.h"
#include "print/TallyAreas.h"

#include <QFile>
#include <cstdint>
#include <filesystem>
#include <utility>
#include <vector>

void TFirstShowing::EnsureWorkingFolders() const
{
    const std::pair<const char *, const char *> folders[] = {{"SourceFolder", "source/"},
                                                             {"BackupFolder", "backup/"},
                                                             {"EodFolder", "eod/"},
                                                             {"CsvFolder", "csv/"}};
    // A trailing slash is added to each folder setting before the folder is ensured.
    for (const auto &[key, def] : folders)
        EnsureFolder(WithSlash(m_settings.FolderSetting(key, def)));
}

void TFirstShowing::ReadLimits() const
{
    const TConfiguration &config = m_settings.Configuration();
    // A value that is missing, blank after trimming or not a number takes the default. The cast
    // drops the fraction, so 99999.9 becomes 99999.
    auto readLimit = [&config](const char *section, const char *key, double def) {
        bool ok = false;
        const double value = Q(config.DefaultIni->ReadString(section, key)).trimmed().toDouble(&ok);
        return static_cast<std::int32_t>(ok ? value : def);
    };
    m_settings.SetCollectLimit(readLimit("collect", "limit", 100000));
    const std::int32_t insuranceMax = readLimit("insurance_max", "limit_max", 100000);
    // Both bounds reach SetInsuranceRange together. With the defaults, the range is 20001..100000.
    m_settings.SetInsuranceRange(readLimit("insurance_min", "limit_min", 20001), insuranceMax);
    m_settings.SetReportMaxCount(readLimit("report", "max_count", 5000));
}

void TFirstShowing::ReadHeaderRowOption() const
{
    // Reset first, so a blank current template leaves the option off.
    m_settings.SetFirstRowHeader(false);
    const TConfiguration &config = m_settings.Configuration();
    const std::string current = config.CurrentSection->ReadString("template");
    if (current.empty())
        return;
    // The template's file name is read from [template] under the current template's name. Its side
    // file is that path plus .IsHeader.
    const std::string path = m_facts.TemplateFolder() + config.TemplateSection->ReadString(current);
    m_settings.SetFirstRowHeader(ReadHeaderSideFile(path + ".IsHeader"));
}

bool TFirstShowing::ReadAllAccountsOption() const
{
    // The side file is named by the SHA-1 hex of a fixed text and lies in the template folder.
    const std::string path = m_facts.TemplateFolder() + Sha1Hex("IsAccountFree") + ".IsHeader";
    m_settings.SetShowAllAccounts(false);
    std::error_code ec;
    // The error_code form keeps exists from throwing. An error then reads as absent and takes the
    // create path.
    if (std::filesystem::exists(path, ec)) {
        m_settings.SetShowAllAccounts(ReadHeaderSideFile(path));
    } else {
        // If the open fails, nothing is written, but the initialisation is still logged and the
        // option stays false.
        QFile file(Q(path));
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write("0\r\n");
        m_facts.Log("INFO", "4430", "初始化顯示全部客代資料設定為 0");
    }
    return m_settings.ShowAllAccounts();
}

void TFirstShowing::ApplyGatewayAddress() const
{
    const TConfiguration &config = m_settings.Configuration();
    const std::string host = config.HostSection->ReadString("Ip");
    const std::int32_t port = config.HostSection->ReadInteger("Port");
    // Both clients get the same host and port. Neither is checked for null.
    for (TKestrinApi *client : {m_connections.Gateway(), m_connections.UploadGateway()}) {
        client->host = host;
        client->port = port;
    }
    const TKestrinApi &gateway = *m_connections.Gateway();
    m_facts.Log("INFO", "4466", "系統組態:kestrin IP=" + gateway.host + ":" + std::to_string(gateway.port));
}

void TFirstShowing::ReportInstallation() const
{
    int major = 0, minor = 0, tiny = 0, build = 0;
    GetExeVersionNumbers(major, minor, tiny, build);
    TKestrinApi &gateway = *m_connections.Gateway();
    gateway.browser = m_facts.EditionName();
    gateway.major_version = std::to_string(major);
    gateway.minor_version = std::to_string(minor);
    gateway.tiny_version = std::to_string(tiny);
    gateway.product_number = GetMachineId();
    // Sent through the main client after its fields are set. The upload client's fields are not
    // touched here.
    gateway.PellixConnections();
}

void TFirstShowing::LoadProductNames() const
{
    // Each loading step builds its own list reader on the main client, never on the upload client.
    TGatewayLists lists(*m_connections.Gateway(), MainLogger(), m_facts.ProcessId());
    const TConfiguration &config = m_settings.Configuration();
    TGatewayTables(lists, MainLogger(), m_facts.ProcessId())
        .LoadProductNames(*config.ProductNameSection, *config.CurrentSection);
}

void TFirstShowing::LoadSpecialZips() const
{
    TGatewayLists lists(*m_connections.Gateway(), MainLogger(), m_facts.ProcessId());
    TGatewayTables(lists, MainLogger(), m_facts.ProcessId())
        .LoadSpecialZips(*m_settings.Configuration().SpecialZipSection);
}

void TFirstShowing::LoadOffDates() const
{
    TGatewayLists lists(*m_connections.Gateway(), MainLogger(), m_facts.ProcessId());
    std::vector<std::string> dates;
    // The stored dates change only when the load reports success. On failure, the earlier off
    // dates stay.
    if (TGatewayTables(lists, MainLogger(), m_facts.ProcessId()).LoadOffDates(dates))
        m_settings.SetOffDates(std::move(dates));
}

void TFirstShowing::MergeSubBases() const
{
    TGatewayLists lists(*m_connections.Gateway(), MainLogger(), m_facts.ProcessId());
    // Merges through the [tally_base] view of tallybase.ini.
    TTallyAreas(lists, *m_settings.Configuration().TallyBaseSection).MergeSubBases();
}
