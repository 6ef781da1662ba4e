// The main window's work that the gateway drives: status flags, contract
// accounts, the version check with the updater start, the gateway
// information page and the web links.
#include "gateway/mainform/GatewayPage.h"

#include "app/MainFormCore.h"
#include "app/Application.h"
#include "app/EventWatcher.h"
#include "app/MainUnit.h"

#include "foundation/FormRows.h"
#include "foundation/IniFile.h"
#include "foundation/Iniconfig.h"
#include "foundation/Logger.h"
#include "foundation/ScopedFlag.h"
#include "platform/TextCompare.h"
#include "foundation/utils.h"
#include "gateway/GatewayLists.h"
#include "gateway/Kestrin_api_a.h"
#include "gateway/VersionCheck.h"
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
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <QUrl>

namespace {

const char *const kNoConnection = "無法取得 kestrin 連線資訊，請聯絡技術人員協助處理。";

// Hosts of the address-data updater's download and of the station drop-off form.
const char *const kDownloadServer = "http://download.tovrel.example";
const char *const kStationServer = "https://station.tovrel.example";

// Calls back before the combo box's list opens, by mouse or keyboard.
void WatchDropDown(QComboBox *box, const std::function<void()> &onDropDown)
{
    new TEventWatcher(box, QEvent::MouseButtonPress, onDropDown);
    new TEventWatcher(box, QEvent::KeyPress, [onDropDown](QEvent *event) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool altDown = (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up) &&
                             key->modifiers().testFlag(Qt::AltModifier);
        if (key->key() == Qt::Key_F4 || altDown || key->key() == Qt::Key_Space)
            onDropDown();
        return false;
    });
}

// Builds the rows at the end of a sheet's layout (a column when it has none).
void AddRows(QWidget *sheet, std::span<const form::Row> rows)
{
    if (!sheet->layout())
        new QVBoxLayout(sheet);
    form::Build(rows, sheet, sheet->layout());
}

// An absolute http or https address with a host.
bool IsWebAddress(const std::string &text)
{
    const QUrl url(QString::fromStdString(text), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == "http" || scheme == "https") && !url.host().isEmpty();
}

} // namespace

// ---- Controls of the gateway pages ---------------------------------------------

void TGatewayPage::BuildGatewayPageControls()
{
    using K = form::Kind;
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
        m_form.txt_LocalTovrel5->setReadOnly(true);
        m_form.txt_ServerTovrel5->setReadOnly(true);
        connect(m_form.btn_DwnTovrel5, &QPushButton::clicked, this,
                [this] { btn_DwnTovrel5Click(m_form.btn_DwnTovrel5); });
        connect(m_form.btn_DwnManual, &QPushButton::clicked, this,
                [this] { btn_DwnManualClick(m_form.btn_DwnManual); });
    }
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
    if (m_form.GetAccountButton)
        connect(m_form.GetAccountButton, &QPushButton::clicked, this,
                [this] { GetAccountButtonClick(m_form.GetAccountButton); });
    if (m_form.AccountComboBox) {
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

// ---- Status flags -------------------------------------------------------------

void TGatewayPage::RefreshOfflineMode()
{
    m_form.IsOfflineMode = m_form.KestrinApi->QueryIsOfflineMode();
    m_form.Log("INFO", "3244",
               "kestrin->QueryIsOfflineMode : " + BoolToTrueFalse(m_form.IsOfflineMode));
}

void TGatewayPage::RefreshVeskEnabled()
{
    m_form.IsVeskEnabled = m_form.KestrinApi->QueryIsVeskEnabled();
    m_form.Log("INFO", "3233",
               "kestrin->QueryIsVeskEnabled : " + BoolToTrueFalse(m_form.IsVeskEnabled));
}

void TGatewayPage::RefreshVisaEnabled()
{
    const std::string account = m_form.CurrentSection->ReadString("account_id");
    m_form.KestrinApi->customer_id = account;
    m_form.IsVisaEnabled = m_form.KestrinApi->QueryIsVisa(account);
    m_form.Log("INFO", "3256", "kestrin->QueryIsVisa : " + BoolToTrueFalse(m_form.IsVisaEnabled));
}

void TGatewayPage::RefreshPayEnabled()
{
    const std::string account = m_form.CurrentSection->ReadString("account_id");
    m_form.KestrinApi->customer_id = account;
    m_form.IsPayEnabled = m_form.KestrinApi->QueryIsPay(account);
    m_form.Log("INFO", "3267", "kestrin->QueryIsPay : " + BoolToTrueFalse(m_form.IsPayEnabled));
}

// ---- Contract accounts ----------------------------------------------------------

bool TGatewayPage::LoadGatewayCustomers(std::vector<std::string> *accounts,
                                        std::vector<std::string> *contractFlags)
{
    if (!accounts ||
        !TGatewayLists(*m_form.KestrinApi, MainLogger(), m_form.ProcessId)
             .QueryAccounts(*accounts, contractFlags)) {
        m_form.ShowBox(kNoConnection, platform::MsgIcon::Error);
        return false;
    }
    return true;
}

void TGatewayPage::ShowCurrentAccountStatus()
{
    const std::string account = m_form.CurrentSection->ReadString("account_id");
    m_form.StatusTextPanel->setText(QString::fromStdString(
        account.empty() ? std::string("沒有預設契客代號") : "預設契客代號 : " + QuotedStr(account)));
}

void TGatewayPage::GetAccountButtonClick(QObject *)
{
    m_form.SavedCursor = m_form.cursor().shape();
    m_form.setCursor(Qt::WaitCursor);
    m_form.IsGatewayIdle = false;

    std::vector<std::string> accounts;
    if (!LoadGatewayCustomers(&accounts, m_form.ContractFlags.get())) {
        m_form.Log("ERROR", "6338", "無法取得 kestrin 帳號資訊");
    } else if (SameTextBytes(m_form.AccountSection->Text(), ListText(accounts))) {
        m_form.ShowBox("契客代號無異動。", platform::MsgIcon::Information, "設定");
    } else if (!accounts.empty()) {
        const std::string question = Format(
            "是否要將 kestrin 設定的 %d 個已授權的契客代號全部更新到系統?\n\n"
            "確認後將覆寫原先的契客代號列表，但是不影響已經儲存的託運單資料。",
            static_cast<int>(accounts.size()));
        if (m_form.ShowBox(question, platform::MsgIcon::Warning, "設定", platform::MsgButtons::YesNo) ==
            platform::MsgAnswer::Yes)
            ReplaceStoredAccounts(accounts);
    }

    m_form.setCursor(m_form.SavedCursor);
    ShowCurrentAccountStatus();
    m_form.IsGatewayIdle = true;
}

void TGatewayPage::ReplaceStoredAccounts(const std::vector<std::string> &accounts)
{
    m_form.AccountSection->EraseSection();
    for (const std::string &line : accounts) {
        const std::size_t equals = line.find('=');
        m_form.AccountSection->WriteString(line.substr(0, equals), line.substr(equals + 1));
    }
    m_form.AccountSection->Reload();
    m_form.AccountComboBox->clear();
    m_form.AccountComboBox->setCurrentIndex(-1);
    m_form.CurrentSection->WriteString("account_id", "");
    m_form.CurrentSection->Reload();
    m_form.UpdateAccountCaptions();
}

void TGatewayPage::AccountComboBoxDropDown(QObject *)
{
    m_form.AccountComboBox->clear();
    for (std::int32_t i = 0; i < m_form.AccountSection->Count(); ++i)
        m_form.AccountComboBox->addItem(QString::fromStdString(m_form.AccountSection->Names(i)));
    m_form.AccountComboBox->setCurrentIndex(-1);
}

void TGatewayPage::AccountComboBoxChange(QObject *)
{
    // The permission refreshes below talk to the gateway.
    const TScopedFlag busy(m_form.IsGatewayIdle, false);
    const std::string name = m_form.AccountComboBox->currentText().toStdString();
    m_form.CurrentSection->WriteString("account_id", m_form.AccountSection->ReadString(name));
    m_form.CurrentSection->Reload();
    const std::string text = "變更契客代號為 " + m_form.CurrentSection->ReadString("account_id");
    m_form.StatusTextPanel->setText(QString::fromStdString(text));
    m_form.Log("INFO", "6451", text);
    RefreshVisaEnabled();
    RefreshPayEnabled();
    m_form.UpdateAccountCaptions();
    m_form.PrintGroupComboBox1->clear();
    m_form.PrintGroupComboBox2->clear();
}

// ---- Version check and updater ----------------------------------------------------

bool TGatewayPage::QueryLatestVersion(TKestrinApi &client, int &major, int &minor, int &tiny,
                                      std::string &url)
{
    if (!TVersionCheck(client, MainLogger(), m_form.ProcessId)
             .QueryLatest(major, minor, tiny, url)) {
        m_form.ShowBox(kNoConnection, platform::MsgIcon::Error);
        return false;
    }
    return true;
}

bool TGatewayPage::CheckVersion(std::string &localVersion, std::string &serverVersion,
                                std::string &url, bool &newer)
{
    if (!TVersionCheck(*m_form.KestrinApi, MainLogger(), m_form.ProcessId)
             .Check(localVersion, serverVersion, url, newer)) {
        m_form.ShowBox(kNoConnection, platform::MsgIcon::Error);
        return false;
    }
    return true;
}

std::string TGatewayPage::UpdaterAddress(const std::string &gatewayUrl) const
{
    if (!m_form.IsAccountAgent)
        return gatewayUrl;
    TIniFile skelpo(platform::AppFolder() + SkelpoIniName);
    return TIniConfig(&skelpo, "settings").ReadString("url");
}

void TGatewayPage::StartUpdater(const std::string &url)
{
    // The address comes from the gateway or a file: anything but a web
    // address could make the updater fetch or run something else.
    if (!IsWebAddress(url)) {
        m_form.Log("ERROR", "4562", "更新檔案網址不是 http 或 https 網址，不啟動更新程式: " + url);
        return;
    }
    // By its full path in the application folder, the address one argument:
    // no shell and no search path can put another program in its place.
    const std::string program = platform::AppFolder() + "skelpo.exe";
    const std::string argument = "/url=" + url;
    if (m_form.UpdaterStarter) {
        m_form.UpdaterStarter(program, argument);
        return;
    }
    QProcess::startDetached(QString::fromStdString(program), {QString::fromStdString(argument)},
                            QString());
}

void TGatewayPage::CheckVersionButtonClick(QObject *)
{
    bool newer = false;
    m_form.IsGatewayIdle = false;
    std::string localVersion, serverVersion, url;
    if (CheckVersion(localVersion, serverVersion, url, newer)) {
        if (newer) {
            const std::string question = "目前的系統版本號碼 : " + localVersion +
                                         "\n\n可以更新的版本號碼 : " + serverVersion +
                                         "\n\n按下[是] : 下載更新檔案\n按下[否] : 現在不更新";
            if (m_form.ShowBox(question, platform::MsgIcon::Warning, {}, platform::MsgButtons::YesNo) ==
                platform::MsgAnswer::Yes)
                StartUpdater(UpdaterAddress(url));
        } else {
            m_form.ShowBox("您目前的系統版本是最新的版本。", platform::MsgIcon::Information);
        }
    }
    m_form.IsGatewayIdle = true;
}

void TGatewayPage::StartUpVersionCheck()
{
    bool newer = false;
    if (!m_form.IsVersionCheck)
        return;
    std::string localVersion, serverVersion, url;
    if (!CheckVersion(localVersion, serverVersion, url, newer) || !newer)
        return;
    m_form.ShowBox("為了保持 " + ApplicationTitle() +
                       " 的運作正常，軟體必須更新版本\n\n目前的系統版本號碼 : " + localVersion +
                       "\n\n可以更新的版本號碼 : " + serverVersion +
                       "\n\n在按下[確定]後，系統會自動進行檔案下載與更新。",
                   platform::MsgIcon::Warning);
    m_form.Log("INFO", "4543", "版本需要更新");
    url = UpdaterAddress(url);
    StartUpdater(url);
    m_form.Log("INFO", "4564", "更新檔案網址=" + url);
    TerminateApplication();
}

// ---- Gateway information page -------------------------------------------------------

bool TGatewayPage::ShowGatewayInfo(TKestrinApi &client)
{
    bool ok = true;
    if (!client.QueryKestrinInfo()) {
        m_form.ShowBox(kNoConnection, platform::MsgIcon::Error);
        return false;
    }
    std::string stock;
    const std::string account = m_form.CurrentSection->ReadString("account_id");
    if (!account.empty()) {
        std::int32_t normal = 0, collect = 0, declared = 0;
        std::string normalState, collectState, declaredState;
        if (QueryWaybillIdStock(client, account, normal, collect, declared, normalState,
                                collectState, declaredState))
            stock = "------------------------------\n預設契客代號:" + account +
                    "\n一般託運單號: " + FormatNumber(normal) +
                    "\n代收託運單號: " + FormatNumber(collect) +
                    "\n報值託運單號: " + FormatNumber(declared) +
                    "\n------------------------------\n一般單取號狀態: " + normalState +
                    "\n代收單取號狀態: " + collectState + "\n報值單取號狀態: " + declaredState;
    }
    const std::string mode = client.sandbox_mode ? "測試" : "正式";
    const std::string state = client.internet_online ? "連線中" : "離線";
    const std::string info = "KESTRIN版本:" + client.kestrin_version + "\n五碼郵號版本: " +
                             client.address_db_version + "\n運作模式: " + mode +
                             "\n連線狀態: " + state + "\n" + stock;
    m_form.Log("INFO", "2269", "kestrin版本:" + client.kestrin_version);
    m_form.Log("INFO", "2271", "kestrin五碼郵號版本:" + client.address_db_version);
    m_form.Log("INFO", "2273", "kestrin運作模式:" + mode);
    m_form.Log("INFO", "2275", "kestrin連線狀態:" + state);

    if (client.QueryAddressVersion()) {
        if (m_form.txt_LocalTovrel5)
            m_form.txt_LocalTovrel5->setText(QString::fromStdString(client.local_address_version));
    } else {
        ok = false;
        m_form.ShowBox(kNoConnection, platform::MsgIcon::Error);
    }
    if (client.QueryAddressVersionServer()) {
        if (m_form.txt_ServerTovrel5)
            m_form.txt_ServerTovrel5->setText(QString::fromStdString(client.server_address_version));
    } else {
        ok = false;
        m_form.ShowBox(kNoConnection, platform::MsgIcon::Error);
    }
    m_form.ShowBox(info, client.sandbox_mode ? platform::MsgIcon::Warning
                                             : platform::MsgIcon::Information);
    return ok;
}

// ---- Web links -----------------------------------------------------------------------

void TGatewayPage::OpenWebAddress(const std::string &address)
{
    if (m_form.WebAddressOpener) {
        m_form.WebAddressOpener(address);
        return;
    }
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
    return QueryWaybillIdStock(*m_form.KestrinApi, account, normal, collect, declared, normalState,
                               collectState, declaredState);
}

bool TGatewayPage::QueryWaybillIdStock(TKestrinApi &client, const std::string &account,
                                       std::int32_t &normal, std::int32_t &collect,
                                       std::int32_t &declared, std::string &normalState,
                                       std::string &collectState, std::string &declaredState)
{
    client.customer_id = account;
    // All six are asked even after a failure.
    bool ok = client.QueryWaybillIdRemain("A", normal);
    ok = client.QueryWaybillIdRemain("B", collect) && ok;
    ok = client.QueryWaybillIdRemain("G", declared) && ok;
    ok = client.QueryDispatchInfo("A", normalState) && ok;
    ok = client.QueryDispatchInfo("B", collectState) && ok;
    ok = client.QueryDispatchInfo("G", declaredState) && ok;
    if (!ok)
        m_form.ShowBox(kNoConnection, platform::MsgIcon::Error);
    return ok;
}
