// The first showing of the main window finishes the start-up: settings pages
// from the configuration, working folders, the gateway's check of the
// connection, accounts and version, the gateway-supplied tables, and at the
// end the first resume of the upload thread.
#include "gui/shell/MainFrm.h"
#include "gui/settings/FolderSheet.h"
#include "gui/settings/GatewayAddressSheet.h"
#include "gui/settings/SenderDefaultsSheet.h"
#include "gui/list/WaybillListPanel.h"
#include "gui/list/WaybillListPage.h"
#include "app/MainUnit.h"
#include "app/StartUp.h"

#include "platform/Cp950.h"
#include "foundation/IniFile.h"
#include "foundation/Iniconfig.h"
#include "gui/widgets/Listviewex.h"
#include "gui/widgets/ChoiceBox.h"
#include "foundation/Tokenize.h"
#include "app/WaybillListModel.h"
#include "foundation/Logger.h"
#include "foundation/SHA1.h"
#include "foundation/StrictInt.h"
#include "foundation/SystemInfo.h"
#include "platform/FolderPath.h"
#include "platform/TextCompare.h"
#include "foundation/TimerThread.h"
#include "foundation/utils.h"
#include "gui/entry/EntryPage.h"
#include "gui/gateway/AccountSheet.h"
#include "gateway/GatewayLists.h"
#include "gateway/GatewayStartUpCheck.h"
#include "gateway/GatewayTables.h"
#include "gateway/Kestrin_api_a.h"
#include "gui/gateway/GatewayPage.h"
#include "import/FormatFiles.h"
#include "gui/import/FormatPage.h"
#include "platform/Clock.h"
#include "platform/Utf8.h"
#include "print/TallyAreas.h"
#include "gui/print/PrintSettingsPage.h"
#include "store/Waybilldb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTreeView>
#include <QTreeWidget>
#include <filesystem>

void TMainForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // A start-up that stopped early (missing configuration or database)
    // has nothing to show.
    if (m_showSequenceDone || event->spontaneous() || !Session().Gateway())
        return;
    m_showSequenceDone = true;
    FormShow(this);
}

void TMainForm::FormShow(QObject *sender)
{
    // The help texts of the code-conversion, barcode and date pages come
    // with those pages.
    ShowFolderSettings();
    EnsureWorkingFolders();
    SetUpWaybillColumns();
    SetUpQueryOptions();
    ShowSenderDefaults();
    ShowPrintOffsets();
    ReadLimits();
    FillChoiceLists(sender);
    PrintSettingsPage().LoadPrintSheets();
    ShowBarcodeEntry();
    ShowTallyMode();
    LoadFormatList();
    ReadHeaderRowOption();
    ReadAllAccountsOption();
    EntryPage().FillEntryFormChoices();
    ShowGatewayAddress();

    {
        // The clock leaves the gateway to the start's checks.
        const TBusyHold checking = Session().Work().Hold(TBusy::Gateway);
        CheckGatewayAndAccounts();
        ReportInstallation();
        Log("INFO", "4525", "預設契客代號:" + QuotedStr(Session().Configuration().CurrentSection->ReadString("account_id")));
        UpdateAccountCaptions();
        GatewayPage().StartUpVersionCheck();
        LoadProductNames();
        LoadSpecialZips();
        LoadOffDates();
        MergeSubBases();
        ShowTallyAreas();
    }

    // The code-conversion grid's editor handlers come with the import formats.
    LoadCodeLists();
    FormatPage().ShowRuleTabTexts();
    Session().Work().ResumeUpload();
}

// ---- Settings pages ------------------------------------------------------------

void TMainForm::ShowFolderSettings() { m_ui.DirectoryTabSheet->Load(); }

void TMainForm::EnsureWorkingFolders()
{
    const std::pair<const char *, const char *> folders[] = {{"SourceFolder", "source/"},
                                                             {"BackupFolder", "backup/"},
                                                             {"EodFolder", "eod/"},
                                                             {"CsvFolder", "csv/"}};
    for (const auto &[key, def] : folders)
        EnsureFolder(WithSlash(FolderSetting(key, def)));
}

void TMainForm::SetUpWaybillColumns() { WaybillListPage().Panel().SetUpColumns(); }

void TMainForm::SetUpQueryOptions() { WaybillListPage().Panel().SetUpQueryOptions(); }

void TMainForm::ShowSenderDefaults() { m_ui.DefaultTabSheet->Load(); }

void TMainFormCore::ShowPrintOffsets() { Session().Settings().ReadPrintOffsets(); }

void TMainForm::ReadLimits()
{
    auto readLimit = [this](const char *section, const char *key, double def) {
        bool ok = false;
        const double value =
            Q(Session().Configuration().DefaultIni->ReadString(section, key)).trimmed().toDouble(&ok);
        return static_cast<std::int32_t>(ok ? value : def);
    };
    Session().SetCollectLimit(readLimit("collect", "limit", 100000));
    const std::int32_t insuranceMax = readLimit("insurance_max", "limit_max", 100000);
    Session().SetInsuranceRange(readLimit("insurance_min", "limit_min", 20001), insuranceMax);
    Session().SetReportMaxCount(readLimit("report", "max_count", 5000));
}

void TMainForm::FillChoiceLists(QObject *)
{
    const TIniConfig &current = *Session().Configuration().CurrentSection;
    FillByValue(GatewayPage().AccountSheet().AccountChooser(), *Session().Configuration().AccountSection, current.ReadString("account_id"));
    m_ui.DefaultTabSheet->FillChoices();
    WaybillListPage().Panel().ShowPaperTypes();
}

void TMainForm::ShowBarcodeEntry()
{
    m_ui.BarcodeEdit->setEnabled(WaybillListPage().Panel().ScanPrintBox()->isChecked());
    m_ui.BarcodeLabel->setText("請輸入" + PrintSettingsPage().BarcodeName() + " : ");
}

void TMainForm::ShowTallyMode() { WaybillListPage().Panel().ShowTallyMode(); }

void TMainForm::LoadFormatList()
{
    FormatPage().LoadFormatList();
}

void TMainForm::ReadHeaderRowOption()
{
    Session().SetFirstRowHeader(false);
    const std::string current = Session().Configuration().CurrentSection->ReadString("template");
    if (current.empty())
        return;
    const std::string path = Session().TemplateFolder() + Session().Configuration().TemplateSection->ReadString(current);
    Session().SetFirstRowHeader(ReadHeaderSideFile(path + ".IsHeader"));
}

void TMainForm::ReadAllAccountsOption()
{
    const std::string path = Session().TemplateFolder() + Sha1Hex("IsAccountFree") + ".IsHeader";
    Session().SetShowAllAccounts(false);
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        Session().SetShowAllAccounts(ReadHeaderSideFile(path));
    } else {
        QFile file(Q(path));
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write("0\r\n");
        Log("INFO", "4430", "初始化顯示全部客代資料設定為 0");
    }
    WaybillListPage().Panel().AllAccountsBox()->setChecked(Session().ShowAllAccounts());
}

void TMainForm::ShowGatewayAddress()
{
    m_ui.KestrinTabSheet->Load();
    const std::string host = Session().Configuration().HostSection->ReadString("Ip");
    const std::int32_t port = Session().Configuration().HostSection->ReadInteger("Port");
    for (TKestrinApi *client : {Session().Gateway(), Session().UploadGateway()}) {
        client->host = host;
        client->port = port;
    }
    Log("INFO", "4466",
        "系統組態:kestrin IP=" + Session().Gateway()->host + ":" + std::to_string(Session().Gateway()->port));
}

// ---- Gateway checks ---------------------------------------------------------------

TGatewayStartUpCheck TMainForm::GatewayStartUpCheck()
{
    TGatewayStartUpCheck::TSteps steps;
    steps.ShowGatewayInfo = [this] { return GatewayPage().ShowGatewayInfo(*Session().Gateway()); };
    steps.LoadAccounts = [this](std::vector<std::string> &accounts) {
        std::vector<std::string> flags;
        if (!GatewayPage().LoadGatewayCustomers(&accounts, &flags))
            return false;
        Session().SetContractFlags(std::move(flags));
        return true;
    };
    return TGatewayStartUpCheck(*Session().Gateway(), *Session().Configuration().AccountSection,
                                *Session().Configuration().CurrentSection, *Session().Database(),
                                MainLogger(), Session().ProcessId(), Boxes(), std::move(steps));
}

void TMainForm::CheckGatewayAndAccounts()
{
    GatewayStartUpCheck().Run(platform::Now().date());
}

void TMainForm::WarnOfFailedUploads()
{
    GatewayStartUpCheck().WarnOfFailedUploads(platform::Now().date());
}

void TMainForm::ReportInstallation()
{
    int major = 0, minor = 0, tiny = 0, build = 0;
    GetExeVersionNumbers(major, minor, tiny, build);
    Session().Gateway()->browser = Session().EditionName();
    Session().Gateway()->major_version = std::to_string(major);
    Session().Gateway()->minor_version = std::to_string(minor);
    Session().Gateway()->tiny_version = std::to_string(tiny);
    Session().Gateway()->product_number = GetMachineId();
    Session().Gateway()->PellixConnections();
}

// ---- Gateway tables -----------------------------------------------------------------

void TMainForm::LoadProductNames()
{
    // A gateway without a list leaves the stored names and the default product.
    TGatewayLists lists(*Session().Gateway(), MainLogger(), Session().ProcessId());
    TGatewayTables(lists, MainLogger(), Session().ProcessId())
        .LoadProductNames(*Session().Configuration().ProductNameSection,
                          *Session().Configuration().CurrentSection);
    FillProductNames();
}

void TMainForm::FillProductNames() { m_ui.DefaultTabSheet->FillProductNames(); }

void TMainForm::LoadSpecialZips()
{
    TGatewayLists lists(*Session().Gateway(), MainLogger(), Session().ProcessId());
    TGatewayTables(lists, MainLogger(), Session().ProcessId())
        .LoadSpecialZips(*Session().Configuration().SpecialZipSection);
}

void TMainForm::LoadOffDates()
{
    TGatewayLists lists(*Session().Gateway(), MainLogger(), Session().ProcessId());
    // A gateway without a list leaves the days as they were.
    std::vector<std::string> dates;
    if (TGatewayTables(lists, MainLogger(), Session().ProcessId()).LoadOffDates(dates))
        Session().SetOffDates(std::move(dates));
}

void TMainForm::MergeSubBases()
{
    TGatewayLists lists(*Session().Gateway(), MainLogger(), Session().ProcessId());
    TTallyAreas(lists, *Session().Configuration().TallyBaseSection).MergeSubBases();
}

void TMainForm::ShowTallyAreas() { WaybillListPage().Panel().ShowTallyAreas(); }

void TMainForm::LoadCodeLists() { m_startUp->LoadCodeLists(); }
