// The main window's work that the gateway drives: status flags, contract
// accounts, the version check with the updater start, the gateway
// information page and the web links.
#include "gateway/mainform/GatewayPage.h"

#include "app/MainFormCore.h"
#include "app/Application.h"
#include "app/EventWatcher.h"
#include "app/MainUnit.h"

#include "foundation/FormRows.h"
#include "foundation/Iniconfig.h"
#include "foundation/Logger.h"
#include "foundation/ScopedFlag.h"
#include "platform/TextCompare.h"
#include "foundation/utils.h"
#include "gateway/GatewayInfo.h"
#include "gateway/GatewayStatus.h"
#include "gateway/Kestrin_api_a.h"
#include "gateway/UpdateOffer.h"
#include "reports/ReportPanel.h"
#include "reports/mainform/ReportPage.h"
#include "platform/AppFolder.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <QUrl>

namespace {

// Hosts of the address-data updater's download and of the station drop-off form.
const char *const kDownloadServer = "http://download.tovrel.example";
const char *const kStationServer = "https://station.tovrel.example";

// Calls back before the combo box's list opens, by mouse or keyboard.
void WatchDropDown(QComboBox *box, const std::function<void()> &onDropDown)
{
    // A mouse press on the box counts as a drop-down request, so the callback runs before the list
    // opens.
    new TEventWatcher(box, QEvent::MouseButtonPress, onDropDown);
    // Keys that open the list from the keyboard are F4, Alt with Up or Down, and Space; any other
    // key passes without a call.
    new TEventWatcher(box, QEvent::KeyPress, [onDropDown](QEvent *event) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool altDown = (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up) &&
                             key->modifiers().testFlag(Qt::AltModifier);
        if (key->key() == Qt::Key_F4 || altDown || key->key() == Qt::Key_Space)
            onDropDown();
        // Returning false lets the event go on to the combo box, so the list still opens after the
        // callback has refilled it.
        return false;
    });
}

// Builds the rows at the end of a sheet's layout (a column when it has none).
void AddRows(QWidget *sheet, std::span<const form::Row> rows)
{
    // A sheet without a layout gets a vertical one here, so the build below always has a layout to
    // append its rows to.
    if (!sheet->layout())
        new QVBoxLayout(sheet);
    form::Build(rows, sheet, sheet->layout());
}

} // namespace

// ---- Controls of the gateway pages ---------------------------------------------

void TGatewayPage::BuildGatewayPageControls()
{
    using K = form::Kind;
    // The strip is built once: the build fills txt_LocalTovrel5, so a repeated call finds it set
    // and skips the block. The read-only setup and the button links below use the pointers the
    // build has just filled.
    if (m_form.AccountTabSheet && !m_form.txt_LocalTovrel5) {
        // In the field column of the sheet's form, below the account list.
        const form::Row rows[] = {
            {"", "", K::Strip, form::Beside("")},
              {"", "目前郵號版本", K::Label},
              {"txt_LocalTovrel5", "", K::Edit, {}, m_form.txt_LocalTovrel5},
              {"", "最新郵號版本", K::Label},
              {"txt_ServerTovrel5", "", K::Edit, {}, m_form.txt_ServerTovrel5},
              {"btn_DwnTovrel5", "下載更新檔", K::Button, {}, m_form.btn_DwnTovrel5},
              {"btn_DwnManual", "下載操作說明", K::Button, {}, m_form.btn_DwnManual},
              {"", "", K::Gap},
            {"", "", K::End},
        };
        AddRows(m_form.AccountTabSheet, rows);
        // Both version fields are output only; the version callbacks that Info sets up write into
        // them.
        m_form.txt_LocalTovrel5->setReadOnly(true);
        m_form.txt_ServerTovrel5->setReadOnly(true);
        connect(m_form.btn_DwnTovrel5, &QPushButton::clicked, this,
                [this] { btn_DwnTovrel5Click(m_form.btn_DwnTovrel5); });
        connect(m_form.btn_DwnManual, &QPushButton::clicked, this,
                [this] { btn_DwnManualClick(m_form.btn_DwnManual); });
    }
    // The same once-only guard applies here, keyed on LastestVersionButton, which the build fills
    // for the software-update group.
    if (m_form.SystemTabSheet && !m_form.LastestVersionButton) {
        const form::Row rows[] = {
            {"", "", K::Strip},
              {"", "軟體更新", K::GroupH},
                {"", "", K::Placed, {}, m_form.VersionLabel},
                {"LastestVersionButton", "立即檢查", K::Button, {}, m_form.LastestVersionButton},
              {"", "", K::End},
              {"", "", K::Gap},
            {"", "", K::End},
        };
        AddRows(m_form.SystemTabSheet, rows);
        connect(m_form.LastestVersionButton, &QPushButton::clicked, this,
                [this] { CheckVersionButtonClick(m_form.LastestVersionButton); });
    }
    // The stock button gets its own strip on the account sheet, guarded the same way by the button
    // pointer.
    if (m_form.AccountTabSheet && !m_form.QueryWaybillRemainButton) {
        const form::Row rows[] = {
            {"", "", K::Strip, form::Beside("")},
              {"QueryWaybillRemainButton", "託運單號碼存量", K::Button, {}, m_form.QueryWaybillRemainButton},
              {"", "", K::Gap},
            {"", "", K::End},
        };
        AddRows(m_form.AccountTabSheet, rows);
        connect(m_form.QueryWaybillRemainButton, &QPushButton::clicked, this,
                [this] { QueryWaybillRemainToolButtonClick(m_form.QueryWaybillRemainButton); });
    }
    // Each of these controls is linked only when it exists on the form; a missing control is
    // skipped, not created.
    if (m_form.GetAccountButton)
        connect(m_form.GetAccountButton, &QPushButton::clicked, this,
                [this] { GetAccountButtonClick(m_form.GetAccountButton); });
    if (m_form.AccountComboBox) {
        // The list is refilled from the stored accounts each time it is about to open, not when
        // the sheet is built.
        WatchDropDown(m_form.AccountComboBox,
                      [this] { AccountComboBoxDropDown(m_form.AccountComboBox); });
        // Only the user's choice, not a refill of the list.
        connect(m_form.AccountComboBox, &QComboBox::activated, this,
                [this] { AccountComboBoxChange(m_form.AccountComboBox); });
    }
    if (m_form.StationSendToolButton)
        connect(m_form.StationSendToolButton, &QToolButton::clicked, this,
                [this] { StationSendToolButtonClick(m_form.StationSendToolButton); });
}

// ---- The window's services -----------------------------------------------------

TGatewayStatus TGatewayPage::Status()
{
    // Each call builds a new status object over the current api, section and logger; each Refresh
    // method builds one and reads a single flag from it.
    return TGatewayStatus(*m_form.KestrinApi, *m_form.CurrentSection, MainLogger(), m_form.ProcessId);
}

std::unique_ptr<TGatewayInfo> TGatewayPage::Info()
{
    // Each call makes a new info object. Its version callbacks write into the two version fields
    // only when those fields have been built.
    auto info =
        std::make_unique<TGatewayInfo>(*m_form.CurrentSection, MainLogger(), m_form.ProcessId, m_form.Boxes());
    info->OnLocalAddressVersion = [this](const std::string &version) {
        if (m_form.txt_LocalTovrel5)
            m_form.txt_LocalTovrel5->setText(QString::fromStdString(version));
    };
    info->OnServerAddressVersion = [this](const std::string &version) {
        if (m_form.txt_ServerTovrel5)
            m_form.txt_ServerTovrel5->setText(QString::fromStdString(version));
    };
    return info;
}

std::unique_ptr<TUpdateOffer> TGatewayPage::UpdateOffer()
{
    auto offer =
        std::make_unique<TUpdateOffer>(*m_form.KestrinApi, MainLogger(), m_form.ProcessId, m_form.Boxes());
    // Only an account agent gets the updater settings file in the program's folder; for other
    // users AgentUpdaterIni keeps whatever the offer sets.
    if (m_form.IsAccountAgent)
        offer->AgentUpdaterIni = platform::AppFolder() + SkelpoIniName;
    offer->Starter = m_form.UpdaterStarter;
    return offer;
}

// ---- Status flags -------------------------------------------------------------

void TGatewayPage::RefreshOfflineMode() { m_form.IsOfflineMode = Status().OfflineMode(); }

void TGatewayPage::RefreshVeskEnabled() { m_form.IsVeskEnabled = Status().VeskEnabled(); }

void TGatewayPage::RefreshVisaEnabled() { m_form.IsVisaEnabled = Status().VisaEnabled(); }

void TGatewayPage::RefreshPayEnabled() { m_form.IsPayEnabled = Status().PayEnabled(); }

// ---- Contract accounts ----------------------------------------------------------

bool TGatewayPage::LoadGatewayCustomers(std::vector<std::string> *accounts,
                                        std::vector<std::string> *contractFlags)
{
    // A null list is handled as no connection: the error box is shown and nothing is loaded.
    // GetAccountButtonClick always passes a list.
    if (!accounts) {
        m_form.ShowBox(TGatewayInfo::kNoConnection, platform::MsgIcon::Error);
        return false;
    }
    return Info()->LoadAccounts(*m_form.KestrinApi, *accounts, contractFlags);
}

void TGatewayPage::ShowCurrentAccountStatus()
{
    // An empty account_id is shown as having no default account; otherwise the id is shown quoted.
    const std::string account = m_form.CurrentSection->ReadString("account_id");
    m_form.StatusTextPanel->setText(QString::fromStdString(
        account.empty() ? std::string("沒有預設契客代號") : "預設契客代號 : " + QuotedStr(account)));
}

void TGatewayPage::GetAccountButtonClick(QObject *)
{
    // The cursor shape is saved before the wait cursor is set, so the same shape can be restored
    // after whichever branch runs. IsGatewayIdle stays false for the whole exchange.
    m_form.SavedCursor = m_form.cursor().shape();
    m_form.setCursor(Qt::WaitCursor);
    m_form.IsGatewayIdle = false;

    std::vector<std::string> accounts;
    // There are three outcomes. A failed load only logs. A fetched list that matches the stored
    // section text shows that nothing changed. A different, non-empty list asks before replacing.
    // A successful but empty fetch changes nothing and shows nothing.
    if (!LoadGatewayCustomers(&accounts, m_form.ContractFlags.get())) {
        m_form.Log("ERROR", "6338", "無法取得 kestrin 帳號資訊");
    } else if (SameTextBytes(m_form.AccountSection->Text(), ListText(accounts))) {
        m_form.ShowBox("契客代號無異動。", platform::MsgIcon::Information, "設定");
    } else if (!accounts.empty()) {
        const std::string question = Format(
            "是否要將 kestrin 設定的 %d 個已授權的契客代號全部更新到系統?\n\n"
            "確認後將覆寫原先的契客代號列表，但是不影響已經儲存的託運單資料。",
            static_cast<int>(accounts.size()));
        // Only a Yes answer overwrites the stored accounts.
        if (m_form.ShowBox(question, platform::MsgIcon::Warning, "設定", platform::MsgButtons::YesNo) ==
            platform::MsgAnswer::Yes)
            ReplaceStoredAccounts(accounts);
    }

    // The cursor and the idle flag are restored after every branch, including the failed load.
    m_form.setCursor(m_form.SavedCursor);
    ShowCurrentAccountStatus();
    m_form.IsGatewayIdle = true;
}

void TGatewayPage::ReplaceStoredAccounts(const std::vector<std::string> &accounts)
{
    // The section is erased before writing, so accounts missing from the fetched list are gone
    // afterwards. Each line is split at its first '=' into a display name and an account id.
    m_form.AccountSection->EraseSection();
    for (const std::string &line : accounts) {
        const std::size_t equals = line.find('=');
        m_form.AccountSection->WriteString(line.substr(0, equals), line.substr(equals + 1));
    }
    m_form.AccountSection->Reload();
    // The combo list and the current account_id are cleared, because the old choice may name an
    // account that is no longer stored. The next drop-down refills the list.
    m_form.AccountComboBox->clear();
    m_form.AccountComboBox->setCurrentIndex(-1);
    m_form.CurrentSection->WriteString("account_id", "");
    m_form.CurrentSection->Reload();
    m_form.UpdateAccountCaptions();
}

void TGatewayPage::AccountComboBoxDropDown(QObject *)
{
    m_form.AccountComboBox->clear();
    // Only names are listed. AccountComboBoxChange maps the chosen name back to its account id
    // through the same section.
    for (std::int32_t i = 0; i < m_form.AccountSection->Count(); ++i)
        m_form.AccountComboBox->addItem(QString::fromStdString(m_form.AccountSection->Names(i)));
    // With no item selected, the user has to pick one. That pick fires activated, which triggers
    // AccountComboBoxChange.
    m_form.AccountComboBox->setCurrentIndex(-1);
}

void TGatewayPage::AccountComboBoxChange(QObject *)
{
    // The permission refreshes below talk to the gateway.
    const TScopedFlag busy(m_form.IsGatewayIdle, false);
    const std::string name = m_form.AccountComboBox->currentText().toStdString();
    // The chosen display name is looked up in the account section and its value is stored as
    // account_id. Reload lets the next ReadString see the new value.
    m_form.CurrentSection->WriteString("account_id", m_form.AccountSection->ReadString(name));
    m_form.CurrentSection->Reload();
    const std::string text = "變更契客代號為 " + m_form.CurrentSection->ReadString("account_id");
    m_form.StatusTextPanel->setText(QString::fromStdString(text));
    m_form.Log("INFO", "6451", text);
    // The visa and pay flags are re-read from the gateway for the newly chosen account.
    RefreshVisaEnabled();
    RefreshPayEnabled();
    m_form.UpdateAccountCaptions();
    // The print group list and the report batch picker are emptied on every account change.
    m_form.PrintGroupComboBox1->clear();
    m_form.ReportPage().Panel().ClearBatchPicker();
}

// ---- Version check and updater ----------------------------------------------------

bool TGatewayPage::QueryLatestVersion(TKestrinApi &client, int &major, int &minor, int &tiny,
                                      std::string &url)
{
    // This builds a local offer over the given client, unlike UpdateOffer(), which always uses the
    // window's api.
    TUpdateOffer offer(client, MainLogger(), m_form.ProcessId, m_form.Boxes());
    return offer.QueryLatest(major, minor, tiny, url);
}

bool TGatewayPage::CheckVersion(std::string &localVersion, std::string &serverVersion,
                                std::string &url, bool &newer)
{
    return UpdateOffer()->CheckVersion(localVersion, serverVersion, url, newer);
}

void TGatewayPage::CheckVersionButtonClick(QObject *)
{
    // IsGatewayIdle is false only while the offer runs.
    m_form.IsGatewayIdle = false;
    UpdateOffer()->Offer();
    m_form.IsGatewayIdle = true;
}

void TGatewayPage::StartUpVersionCheck()
{
    bool newer = false;
    // Nothing happens unless version checking is on, the check succeeds and the server reports a
    // newer version.
    if (!m_form.IsVersionCheck)
        return;
    std::string localVersion, serverVersion, url;
    if (!CheckVersion(localVersion, serverVersion, url, newer) || !newer)
        return;
    // The box is shown without a yes/no choice; the updater starts once the box returns.
    m_form.ShowBox("為了保持 " + ApplicationTitle() +
                       " 的運作正常，軟體必須更新版本\n\n目前的系統版本號碼 : " + localVersion +
                       "\n\n可以更新的版本號碼 : " + serverVersion +
                       "\n\n在按下[確定]後，系統會自動進行檔案下載與更新。",
                   platform::MsgIcon::Warning);
    m_form.Log("INFO", "4543", "版本需要更新");
    const auto offer = UpdateOffer();
    // UpdaterAddress turns the reported url into the address the updater receives, and the log
    // records that converted address.
    url = offer->UpdaterAddress(url);
    offer->StartUpdater(url);
    m_form.Log("INFO", "4564", "更新檔案網址=" + url);
    // The program ends right after the updater has been started.
    TerminateApplication();
}

// ---- Gateway information page -------------------------------------------------------

bool TGatewayPage::ShowGatewayInfo(TKestrinApi &client) { return Info()->ShowInfo(client); }

// ---- Web links -----------------------------------------------------------------------

void TGatewayPage::OpenWebAddress(const std::string &address)
{
    // An installed opener takes over every link; only when none is set does the system's URL
    // handler open it.
    if (m_form.WebAddressOpener) {
        m_form.WebAddressOpener(address);
        return;
    }
    // Tolerant mode lets QUrl accept the address as composed, without strict parsing.
    QDesktopServices::openUrl(QUrl(QString::fromStdString(address), QUrl::TolerantMode));
}

void TGatewayPage::btn_DwnTovrel5Click(QObject *)
{
    OpenWebAddress(std::string(kDownloadServer) + "/kestrin_address.exe");
}

void TGatewayPage::btn_DwnManualClick(QObject *)
{
    OpenWebAddress(std::string(kDownloadServer) + "/Tovrel5Update_manual.pdf");
}

void TGatewayPage::StationSendToolButtonClick(QObject *)
{
    const TIniConfig &current = *m_form.CurrentSection;
    // The query string is built from the stored settings as they are, in this order. An unset
    // setting leaves its parameter empty.
    OpenWebAddress(std::string(kStationServer) + "/PackAtTovrelStation/Create?customerId=" +
                   current.ReadString("account_id") +
                   "&sendAddress=" + current.ReadString("sender_address") +
                   "&sendName=" + current.ReadString("sender_name") +
                   "&sendCellphone=" + current.ReadString("sender_mobile") +
                   "&sendTellphone=" + current.ReadString("sender_phone") +
                   "&hopeArriveTimeCode=" + current.ReadString("delivery_timezone") +
                   "&temperateCode=" + current.ReadString("temperature") +
                   "&packSizeCode=" + current.ReadString("package_size"));
}

// ---- Tracking-number stock of an account ------------------------------------------------

bool TGatewayPage::QueryWaybillIdStock(const std::string &account, std::int32_t &normal,
                                       std::int32_t &collect, std::int32_t &declared,
                                       std::string &normalState, std::string &collectState,
                                       std::string &declaredState)
{
    // This overload uses the window's own api client.
    return QueryWaybillIdStock(*m_form.KestrinApi, account, normal, collect, declared, normalState,
                               collectState, declaredState);
}

bool TGatewayPage::QueryWaybillIdStock(TKestrinApi &client, const std::string &account,
                                       std::int32_t &normal, std::int32_t &collect,
                                       std::int32_t &declared, std::string &normalState,
                                       std::string &collectState, std::string &declaredState)
{
    TGatewayInfo::TStock stock;
    // The out values are copied from stock whatever QueryStock returns, so callers decide by the
    // returned flag.
    const bool ok = Info()->QueryStock(client, account, stock);
    normal = stock.normal;
    collect = stock.collect;
    declared = stock.declared;
    normalState = stock.normalState;
    collectState = stock.collectState;
    declaredState = stock.declaredState;
    return ok;
}
