// The main window's work that the gateway drives: status flags, contract
// accounts, the version check with the updater start, the gateway
// information page and the web links.
#include "gui/gateway/GatewayPage.h"

#include "gui/widgets/PageHost.h"
#include "app/Settings.h"
#include "app/WorkState.h"
#include "app/StartFacts.h"
#include "app/Connections.h"
#include "app/PrintWorkspace.h"
#include "app/ExitHooks.h"
#include "gui/widgets/MainFrmWidgets.h"
#include "gui/list/WaybillListPanel.h"
#include "gui/list/WaybillListPage.h"
#include "app/Termination.h"
#include "app/MainUnit.h"

#include "gui/widgets/FormRows.h"
#include "foundation/Iniconfig.h"
#include "foundation/Logger.h"
#include "foundation/utils.h"
#include "gui/gateway/AccountSheet.h"
#include "gateway/GatewayInfo.h"
#include "gateway/GatewayStartUpCheck.h"
#include "gateway/GatewayStatus.h"
#include "gateway/Kestrin_api_a.h"
#include "gateway/UpdateOffer.h"
#include "gui/reports/ReportPanel.h"
#include "gui/reports/ReportPage.h"
#include "platform/AppFolder.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <QUrl>

namespace {

// Builds the rows at the end of a sheet's layout (a column when it has none).
void AddRows(QWidget *sheet, std::span<const form::Row> rows)
{
    // A QVBoxLayout built on a widget that has no layout becomes that widget's layout, so the
    // layout() call below is never null and rows always go to its end.
    if (!sheet->layout())
        new QVBoxLayout(sheet);
    form::Build(rows, sheet, sheet->layout());
}

} // namespace

// ---- Controls of the gateway pages ---------------------------------------------

TAccountSheet *TGatewayPage::BuildAccountSheet()
{
    // Only the status hook is set, since the sheet uses only the status line; the other progress
    // hooks stay empty.
    TProgressHooks status;
    status.status = [this](const std::string &text) {
        m_ui.StatusTextPanel->setText(QString::fromStdString(text));
    };
    // TFlags pairs the work state's busy coordinator with a callback that writes both payment
    // modes in one step. The sheet gets no parent here; the caller places it.
    m_accountSheet = new TAccountSheet(m_settings.Configuration(), m_form.Boxes(), std::move(status),
                                       {m_workState.Work(), [this](bool visa, bool pay) {
                                            m_workState.SetMode(&TBusyState::IsVisaEnabled, visa);
                                            m_workState.SetMode(&TBusyState::IsPayEnabled, pay);
                                        }});
    // A replaced list only refreshes the captions; choosing an account also emits AccountChosen.
    m_accountSheet->OnAccountListChanged = [this] { m_form.UpdateAccountCaptions(); };
    m_accountSheet->OnAccountChosen = [this] {
        m_form.UpdateAccountCaptions();
        emit AccountChosen();
    };
    // Web links from the sheet go through OpenWebAddress, so the exit hooks' opener, when set,
    // takes them before the desktop does.
    m_accountSheet->OpenAddress = [this](const std::string &address) { OpenWebAddress(address); };
    return m_accountSheet;
}

// The steps call back into this page, so m_accountSheet must already be built. Both the gateway
// client and the database are dereferenced here.
TGatewayStartUpCheck TGatewayPage::StartUpCheck()
{
    TGatewayStartUpCheck::TSteps steps;
    steps.ShowGatewayInfo = [this] { return ShowGatewayInfo(*m_connections.Gateway()); };
    // The print preparation's contract flags are replaced only when the load succeeds; on failure
    // the old flags stay and the step reports false.
    steps.LoadAccounts = [this](std::vector<std::string> &accounts) {
        std::vector<std::string> flags;
        if (!LoadGatewayCustomers(&accounts, &flags))
            return false;
        m_printing.SetContractFlags(std::move(flags));
        return true;
    };
    const TConfiguration &config = m_settings.Configuration();
    return TGatewayStartUpCheck(*m_connections.Gateway(), *config.AccountSection, *config.CurrentSection,
                                *m_connections.Database(), MainLogger(), m_facts.ProcessId(), m_form.Boxes(),
                                std::move(steps));
}

void TGatewayPage::BuildGatewayPageControls()
{
    using K = form::Kind;
    // This runs once per sheet: a second call finds LastestVersionButton already set and adds no
    // duplicate rows. Nothing is added when there is no system sheet. The rows nest a horizontal
    // group (label and button) inside a strip, followed by a gap.
    if (m_ui.SystemTabSheet && !m_ui.LastestVersionButton) {
        const form::Row rows[] = {
            {"", "", K::Strip},
              {"", "軟體更新", K::GroupH},
                {"", "", K::Placed, {}, m_ui.VersionLabel},
                {"LastestVersionButton", "立即檢查", K::Button, {}, m_ui.LastestVersionButton},
              {"", "", K::End},
              {"", "", K::Gap},
            {"", "", K::End},
        };
        AddRows(m_ui.SystemTabSheet, rows);
        // This connect must follow AddRows, because form::Build is what fills
        // m_ui.LastestVersionButton.
        connect(m_ui.LastestVersionButton, &QPushButton::clicked, this,
                [this] { CheckVersionButtonClick(m_ui.LastestVersionButton); });
    }
    // The station button is bound whenever it exists, whether or not the system sheet got its
    // version rows.
    if (m_ui.StationSendToolButton)
        connect(m_ui.StationSendToolButton, &QToolButton::clicked, this,
                [this] { StationSendToolButtonClick(m_ui.StationSendToolButton); });
}

// ---- The window's services -----------------------------------------------------

TGatewayStatus TGatewayPage::Status()
{
    // A new status object is made on each call, so every refresh queries through the gateway
    // client and current section as they are at that moment.
    return TGatewayStatus(*m_connections.Gateway(), *m_settings.Configuration().CurrentSection, MainLogger(),
                          m_facts.ProcessId());
}

std::unique_ptr<TGatewayInfo> TGatewayPage::Info()
{
    return std::make_unique<TGatewayInfo>(*m_settings.Configuration().CurrentSection, MainLogger(),
                                          m_facts.ProcessId(), m_form.Boxes());
}

std::unique_ptr<TUpdateOffer> TGatewayPage::UpdateOffer()
{
    auto offer = std::make_unique<TUpdateOffer>(*m_connections.Gateway(), MainLogger(), m_facts.ProcessId(),
                                                m_form.Boxes());
    // Only agent accounts get the updater ini in the application folder; others keep the offer's
    // own setting.
    if (m_workState.Modes().IsAccountAgent)
        offer->AgentUpdaterIni = platform::AppFolder() + SkelpoIniName;
    // The starter comes from the exit hooks, so starting the updater goes through whatever the
    // window installed there.
    offer->Starter = m_exitHooks.UpdaterStarter();
    return offer;
}

// ---- Status flags -------------------------------------------------------------

void TGatewayPage::RefreshOfflineMode()
{
    // Each refresh makes one gateway query and writes its answer into the matching mode flag.
    m_workState.SetMode(&TBusyState::IsOfflineMode, Status().OfflineMode());
}

void TGatewayPage::RefreshVeskEnabled()
{
    m_workState.SetMode(&TBusyState::IsVeskEnabled, Status().VeskEnabled());
}

void TGatewayPage::RefreshVisaEnabled()
{
    m_workState.SetMode(&TBusyState::IsVisaEnabled, Status().VisaEnabled());
}

void TGatewayPage::RefreshPayEnabled()
{
    m_workState.SetMode(&TBusyState::IsPayEnabled, Status().PayEnabled());
}

// ---- Contract accounts ----------------------------------------------------------

bool TGatewayPage::LoadGatewayCustomers(std::vector<std::string> *accounts,
                                        std::vector<std::string> *contractFlags)
{
    // This and the forwarders below need BuildAccountSheet to have run first. The sender argument
    // is ignored.
    return m_accountSheet->LoadGatewayCustomers(accounts, contractFlags);
}

void TGatewayPage::GetAccountButtonClick(QObject *) { m_accountSheet->GetAccountButtonClick(); }

void TGatewayPage::AccountComboBoxDropDown(QObject *) { m_accountSheet->AccountComboBoxDropDown(); }

void TGatewayPage::AccountComboBoxChange(QObject *) { m_accountSheet->AccountComboBoxChange(); }

// ---- Version check and updater ----------------------------------------------------

bool TGatewayPage::QueryLatestVersion(TKestrinApi &client, int &major, int &minor, int &tiny,
                                      std::string &url)
{
    // This uses the client it is given rather than the window's gateway, and it sets no agent ini
    // or starter, because it only queries.
    TUpdateOffer offer(client, MainLogger(), m_facts.ProcessId(), m_form.Boxes());
    return offer.QueryLatest(major, minor, tiny, url);
}

bool TGatewayPage::CheckVersion(std::string &localVersion, std::string &serverVersion,
                                std::string &url, bool &newer)
{
    return UpdateOffer()->CheckVersion(localVersion, serverVersion, url, newer);
}

void TGatewayPage::CheckVersionButtonClick(QObject *)
{
    // The gateway stays held for the whole offer and is released when the hold goes out of scope
    // on return.
    const TBusyHold busy = m_workState.Work().Hold(TBusy::Gateway);
    UpdateOffer()->Offer();
}

void TGatewayPage::StartUpVersionCheck()
{
    bool newer = false;
    // The check returns quietly in three cases: version checks are off, the query fails, or no
    // newer version exists. Only a newer server version leads on to the box, the updater and
    // termination.
    if (!m_workState.Modes().IsVersionCheck)
        return;
    std::string localVersion, serverVersion, url;
    if (!CheckVersion(localVersion, serverVersion, url, newer) || !newer)
        return;
    m_form.ShowBox("為了保持 " + ApplicationTitle() +
                       " 的運作正常，軟體必須更新版本\n\n目前的系統版本號碼 : " + localVersion +
                       "\n\n可以更新的版本號碼 : " + serverVersion +
                       "\n\n在按下[確定]後，系統會自動進行檔案下載與更新。",
                   platform::MsgIcon::Warning);
    m_facts.Log("INFO", "4543", "版本需要更新");
    const auto offer = UpdateOffer();
    // The address CheckVersion returned is rewritten before the updater starts. It is logged after
    // the rewrite, so the log shows the address actually used.
    url = offer->UpdaterAddress(url);
    offer->StartUpdater(url);
    m_facts.Log("INFO", "4564", "更新檔案網址=" + url);
    TerminateApplication();
}

// ---- Gateway information page -------------------------------------------------------

bool TGatewayPage::ShowGatewayInfo(TKestrinApi &client)
{
    return m_accountSheet->ShowGatewayInfo(client);
}

// ---- Web links -----------------------------------------------------------------------

void TGatewayPage::OpenWebAddress(const std::string &address)
{
    // An installed opener takes priority. Otherwise TolerantMode lets Qt accept loosely written
    // addresses.
    if (m_exitHooks.WebAddressOpener()) {
        m_exitHooks.WebAddressOpener()(address);
        return;
    }
    QDesktopServices::openUrl(QUrl(QString::fromStdString(address), QUrl::TolerantMode));
}

void TGatewayPage::btn_DwnTovrel5Click(QObject *) { m_accountSheet->btn_DwnTovrel5Click(); }

void TGatewayPage::btn_DwnManualClick(QObject *) { m_accountSheet->btn_DwnManualClick(); }

void TGatewayPage::StationSendToolButtonClick(QObject *) { m_accountSheet->OpenStationSendForm(); }

// ---- Tracking-number stock of an account ------------------------------------------------

bool TGatewayPage::QueryWaybillIdStock(const std::string &account, std::int32_t &normal,
                                       std::int32_t &collect, std::int32_t &declared,
                                       std::string &normalState, std::string &collectState,
                                       std::string &declaredState)
{
    // This overload queries the stock on the window's own gateway client.
    return QueryWaybillIdStock(*m_connections.Gateway(), account, normal, collect, declared, normalState,
                               collectState, declaredState);
}

bool TGatewayPage::QueryWaybillIdStock(TKestrinApi &client, const std::string &account,
                                       std::int32_t &normal, std::int32_t &collect,
                                       std::int32_t &declared, std::string &normalState,
                                       std::string &collectState, std::string &declaredState)
{
    TGatewayInfo::TStock stock;
    // The outputs are copied even when the query fails, so on failure callers receive whatever the
    // stock struct holds, its defaults or partial values.
    const bool ok = Info()->QueryStock(client, account, stock);
    normal = stock.normal;
    collect = stock.collect;
    declared = stock.declared;
    normalState = stock.normalState;
    collectState = stock.collectState;
    declaredState = stock.declaredState;
    return ok;
}
