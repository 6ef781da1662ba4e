// The first showing of the main window finishes the start-up: settings pages
// from the configuration, working folders, the gateway's check of the
// connection, accounts and version, the gateway-supplied tables, and at the
// end the first resume of the upload thread.
#include "gui/shell/MainFrm.h"
#include "gui/settings/SettingsTab.h"
#include "gui/list/WaybillListPanel.h"
#include "gui/list/WaybillListPage.h"
#include "app/FirstShowing.h"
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
#include "gui/waybill/WaybillTab.h"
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

// A new TFirstShowing is made on every call from the session's settings, facts and connections.
TFirstShowing TMainForm::FirstShowing()
{
    return TFirstShowing(Session().Settings(), Session().Facts(), Session().Connections());
}

// The start-up runs once, on the first non-spontaneous show, and only when a gateway client
// exists; the flag is set before FormShow, so a show during the sequence cannot start it again.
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

// Runs the start-up steps one after another; the gateway-dependent steps are grouped under a busy
// hold, and the upload thread is resumed only after all of them.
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
    // The barcode entry gets the name the print settings page holds once its sheets were loaded
    // just above.
    ShowBarcodeEntry();
    ShowTallyMode();
    LoadFormatList();
    ReadHeaderRowOption();
    ReadAllAccountsOption();
    m_waybillTab->FillEntryChoices();
    ShowGatewayAddress();

    {
        // The clock leaves the gateway to the start's checks.
        const TBusyHold checking = Session().Work().Hold(TBusy::Gateway);
        // These steps run while the work state holds TBusy::Gateway; the hold ends at the closing
        // brace, before the code lists load.
        CheckGatewayAndAccounts();
        ReportInstallation();
        // Logs the account id configured in the current section, quoted, as the default account.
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
    // Placed last, so the upload thread resumes only after the accounts and tables above are
    // loaded.
    Session().Work().ResumeUpload();
}

// ---- Settings pages ------------------------------------------------------------

void TMainForm::ShowFolderSettings() { m_settingsTab->ShowFolderSettings(); }

// Each helper of this kind runs on its own fresh TFirstShowing.
void TMainForm::EnsureWorkingFolders() { FirstShowing().EnsureWorkingFolders(); }

void TMainForm::SetUpWaybillColumns() { m_waybillTab->SetUpColumns(); }

void TMainForm::SetUpQueryOptions() { m_waybillTab->SetUpQueryOptions(); }

void TMainForm::ShowSenderDefaults() { m_settingsTab->ShowSenderDefaults(); }

void TMainFormCore::ShowPrintOffsets() { Session().Settings().ReadPrintOffsets(); }

void TMainForm::ReadLimits() { FirstShowing().ReadLimits(); }

// Fills the settings tab's choice lists, then the waybill tab's paper types; the sender is not
// used.
void TMainForm::FillChoiceLists(QObject *)
{
    m_settingsTab->FillChoiceLists();
    m_waybillTab->ShowPaperTypes();
}

void TMainForm::ShowBarcodeEntry() { m_waybillTab->ShowBarcodeEntry(PrintSettingsPage().BarcodeName()); }

void TMainForm::ShowTallyMode() { m_waybillTab->ShowTallyMode(); }

void TMainForm::LoadFormatList()
{
    FormatPage().LoadFormatList();
}

void TMainForm::ReadHeaderRowOption() { FirstShowing().ReadHeaderRowOption(); }

void TMainForm::ReadAllAccountsOption()
{
    m_waybillTab->ShowAllAccounts(FirstShowing().ReadAllAccountsOption());
}

void TMainForm::ShowGatewayAddress()
{
    m_settingsTab->ShowGatewayAddress();
    // The settings tab shows the address first; only then does FirstShowing apply it.
    FirstShowing().ApplyGatewayAddress();
}

// ---- Gateway checks ---------------------------------------------------------------

TGatewayStartUpCheck TMainForm::GatewayStartUpCheck() { return GatewayPage().StartUpCheck(); }

// Each call takes a new start-up check from the gateway page and runs it with today's date.
void TMainForm::CheckGatewayAndAccounts()
{
    GatewayStartUpCheck().Run(platform::Now().date());
}

void TMainForm::WarnOfFailedUploads()
{
    // Uses a fresh check from the gateway page, dated today like the start-up run.
    GatewayStartUpCheck().WarnOfFailedUploads(platform::Now().date());
}

void TMainForm::ReportInstallation() { FirstShowing().ReportInstallation(); }

// ---- Gateway tables -----------------------------------------------------------------

void TMainForm::LoadProductNames()
{
    // Loads the names, then has the settings tab fill its list from them.
    FirstShowing().LoadProductNames();
    FillProductNames();
}

void TMainForm::FillProductNames() { m_settingsTab->FillProductNames(); }

void TMainForm::LoadSpecialZips() { FirstShowing().LoadSpecialZips(); }

void TMainForm::LoadOffDates() { FirstShowing().LoadOffDates(); }

void TMainForm::MergeSubBases() { FirstShowing().MergeSubBases(); }

void TMainForm::ShowTallyAreas() { m_waybillTab->ShowTallyAreas(); }

void TMainForm::LoadCodeLists() { m_startUp->LoadCodeLists(); }
