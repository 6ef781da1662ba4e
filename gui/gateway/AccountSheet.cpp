// The contract-account sheet: the account chooser and its refresh from the
// gateway, the routing data's versions with their downloads, the stock box.
#include "gui/gateway/AccountSheet.h"

#include "foundation/Configuration.h"
#include "gui/widgets/FormRows.h"
#include "foundation/Iniconfig.h"
#include "foundation/Logger.h"
#include "foundation/BusyCoordinator.h"
#include "foundation/utils.h"
#include "gateway/GatewayInfo.h"
#include "gateway/GatewayStatus.h"
#include "platform/TextCompare.h"

#include <QFormLayout>
#include <QKeyEvent>

#include <utility>

namespace {

// Host of the routing data's updater and its manual.
const char *const kDownloadServer = "http://download.tovrel.example";
// Host of the station drop-off form.
const char *const kStationServer = "https://station.tovrel.example";

// True for the events that open a combo box's list, by mouse or keyboard.
bool OpensList(const QEvent *event)
{
    // Mouse presses and the keys that drop a combo box list: F4, Alt with Up or Down, and Space.
    if (event->type() == QEvent::MouseButtonPress)
        return true;
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<const QKeyEvent *>(event);
    const bool altDown = (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up) &&
                         key->modifiers().testFlag(Qt::AltModifier);
    return key->key() == Qt::Key_F4 || altDown || key->key() == Qt::Key_Space;
}

} // namespace

// The box and progress hooks are moved in; the sheet has no gateway link until Attach.
TAccountSheet::TAccountSheet(const TConfiguration &config, platform::BoxShower boxes,
                             TProgressHooks progress, TFlags flags, QWidget *parent)
    : QWidget(parent), m_config(config), m_boxes(std::move(boxes)), m_progress(std::move(progress)),
      m_flags(flags)
{
    setObjectName("AccountTabSheet");
    BuildControls();
}

TAccountSheet::~TAccountSheet() = default;

void TAccountSheet::BuildControls()
{
    using K = form::Kind;
    using form::Beside;
    const form::Row rows[] = {
        {"AccountComboBox", "", K::Combo, Beside("契客代號"), m_accountCombo},
        {"GetAccountButton", "取得帳號", K::Button, Beside(""), m_getAccountButton},
        // In the field column, below the account list.
        {"", "", K::Strip, Beside("")},
          {"", "目前郵號版本", K::Label},
          {"txt_LocalTovrel5", "", K::Edit, {}, m_localVersionEdit},
          {"", "最新郵號版本", K::Label},
          {"txt_ServerTovrel5", "", K::Edit, {}, m_serverVersionEdit},
          {"btn_DwnTovrel5", "下載更新檔", K::Button, {}, m_downloadButton},
          {"btn_DwnManual", "下載操作說明", K::Button, {}, m_manualButton},
          {"", "", K::Gap},
        {"", "", K::End},
        {"", "", K::Strip, Beside("")},
          {"QueryWaybillRemainButton", "託運單號碼存量", K::Button, {}, m_stockButton},
          {"", "", K::Gap},
        {"", "", K::End},
    };
    // Beside puts each row in the form layout's field column with the given label; the two Strip
    // rows sit under the account row.
    form::Build(rows, this, new QFormLayout(this));
    // The versions are only shown; the callbacks Info sets write them.
    m_localVersionEdit->setReadOnly(true);
    m_serverVersionEdit->setReadOnly(true);

    connect(m_getAccountButton, &QPushButton::clicked, this, [this] { GetAccountButtonClick(); });
    connect(m_downloadButton, &QPushButton::clicked, this, [this] { btn_DwnTovrel5Click(); });
    connect(m_manualButton, &QPushButton::clicked, this, [this] { btn_DwnManualClick(); });
    connect(m_stockButton, &QPushButton::clicked, this, [this] { QueryWaybillRemainButtonClick(); });
    // The list is refilled before it opens; only the user's choice counts, not a refill.
    m_accountCombo->installEventFilter(this);
    connect(m_accountCombo, &QComboBox::activated, this, [this] { AccountComboBoxChange(); });
}

bool TAccountSheet::eventFilter(QObject *watched, QEvent *event)
{
    // The list is refilled from the stored accounts before the combo handles the event, and the
    // event is then passed on so that the list still opens.
    if (watched == m_accountCombo && OpensList(event))
        AccountComboBoxDropDown();
    return QWidget::eventFilter(watched, event);
}

// Until a link is attached, the handlers that need the gateway return at once and Log writes
// nothing.
void TAccountSheet::Attach(const TLink &link) { m_link.emplace(link); }

void TAccountSheet::Log(const char *level, const char *tag, const std::string &text)
{
    if (m_link)
        m_link->logger.Write(level, m_link->processId, tag, text);
}

std::unique_ptr<TGatewayInfo> TAccountSheet::Info()
{
    // Makes a new TGatewayInfo on each call, over the current section, with callbacks that put the
    // local and server routing versions into the read-only edits. It dereferences m_link, so
    // callers check the link first.
    auto info = std::make_unique<TGatewayInfo>(*m_config.CurrentSection, m_link->logger,
                                               m_link->processId, m_boxes);
    info->OnLocalAddressVersion = [this](const std::string &version) {
        m_localVersionEdit->setText(QString::fromStdString(version));
    };
    info->OnServerAddressVersion = [this](const std::string &version) {
        m_serverVersionEdit->setText(QString::fromStdString(version));
    };
    return info;
}

// ---- Contract accounts ----------------------------------------------------------

bool TAccountSheet::LoadGatewayCustomers(std::vector<std::string> *accounts,
                                         std::vector<std::string> *contractFlags)
{
    // A missing output list or link shows the no-connection box and counts as not loaded.
    if (!accounts || !m_link) {
        m_boxes(TGatewayInfo::kNoConnection, platform::MsgIcon::Error);
        return false;
    }
    return Info()->LoadAccounts(m_link->client, *accounts, contractFlags);
}

void TAccountSheet::ShowCurrentAccountStatus()
{
    const std::string account = m_config.CurrentSection->ReadString("account_id");
    // An empty account_id shows its own message; otherwise the account is shown through QuotedStr.
    m_progress.Status(account.empty() ? std::string("沒有預設契客代號")
                                      : "預設契客代號 : " + QuotedStr(account));
}

void TAccountSheet::GetAccountButtonClick()
{
    if (!m_link)
        return;
    QWidget *const shown = window();
    // The window's cursor shape is saved here and restored at the end on every branch.
    const Qt::CursorShape savedCursor = shown->cursor().shape();
    shown->setCursor(Qt::WaitCursor);
    // The busy hold marks gateway work for as long as this local lives, the whole click.
    const TBusyHold busy = m_flags.busy.Hold(TBusy::Gateway);

    std::vector<std::string> accounts, flags;
    const bool loaded = LoadGatewayCustomers(&accounts, &flags);
    // A refused list leaves the flags as they were.
    if (loaded)
        m_link->setContractFlags(std::move(flags));
    if (!loaded) {
        Log("ERROR", "6338", "無法取得 kestrin 帳號資訊");
    } else if (SameTextBytes(m_config.AccountSection->Text(), ListText(accounts))) {
        m_boxes("契客代號無異動。", platform::MsgIcon::Information, "設定");
    } else if (!accounts.empty()) {
        const std::string question = Format(
            "是否要將 kestrin 設定的 %d 個已授權的契客代號全部更新到系統?\n\n"
            "確認後將覆寫原先的契客代號列表，但是不影響已經儲存的託運單資料。",
            static_cast<int>(accounts.size()));
        if (m_boxes(question, platform::MsgIcon::Warning, "設定", platform::MsgButtons::YesNo) ==
            platform::MsgAnswer::Yes)
            ReplaceStoredAccounts(accounts);
    }

    shown->setCursor(savedCursor);
    ShowCurrentAccountStatus();
}

// Replaces the stored accounts with name=value lines split at the first '='. A line without '='
// gives npos, and npos + 1 wraps to 0, so the whole line becomes both name and value. The combo
// and the current account_id are then cleared, so an account must be chosen again.
void TAccountSheet::ReplaceStoredAccounts(const std::vector<std::string> &accounts)
{
    TIniConfig &stored = *m_config.AccountSection;
    stored.EraseSection();
    for (const std::string &line : accounts) {
        const std::size_t equals = line.find('=');
        stored.WriteString(line.substr(0, equals), line.substr(equals + 1));
    }
    stored.Reload();
    m_accountCombo->clear();
    m_accountCombo->setCurrentIndex(-1);
    m_config.CurrentSection->WriteString("account_id", "");
    m_config.CurrentSection->Reload();
    if (OnAccountListChanged)
        OnAccountListChanged();
}

void TAccountSheet::AccountComboBoxDropDown()
{
    const TIniConfig &stored = *m_config.AccountSection;
    // Fills the combo with the stored names only; index -1 leaves nothing chosen until the user
    // picks.
    m_accountCombo->clear();
    for (std::int32_t i = 0; i < stored.Count(); ++i)
        m_accountCombo->addItem(QString::fromStdString(stored.Names(i)));
    m_accountCombo->setCurrentIndex(-1);
}

void TAccountSheet::AccountComboBoxChange()
{
    if (!m_link)
        return;
    // The permission refreshes below talk to the gateway.
    const TBusyHold busy = m_flags.busy.Hold(TBusy::Gateway);
    TIniConfig &current = *m_config.CurrentSection;
    const std::string name = m_accountCombo->currentText().toStdString();
    // The combo shows names; account_id gets the value stored under the chosen name.
    current.WriteString("account_id", m_config.AccountSection->ReadString(name));
    current.Reload();
    const std::string text = "變更契客代號為 " + current.ReadString("account_id");
    m_progress.Status(text);
    Log("INFO", "6451", text);
    // The account's permissions are read through the gateway and passed on as the visa and pay
    // modes before OnAccountChosen runs.
    TGatewayStatus status(m_link->client, current, m_link->logger, m_link->processId);
    m_flags.setPaymentModes(status.VisaEnabled(), status.PayEnabled());
    if (OnAccountChosen)
        OnAccountChosen();
}

// ---- Gateway information, stock and downloads ---------------------------------------

bool TAccountSheet::ShowGatewayInfo(TKestrinApi &client)
{
    // Returns false without a link, otherwise whatever ShowInfo returns.
    return m_link && Info()->ShowInfo(client);
}

void TAccountSheet::QueryWaybillRemainButtonClick()
{
    if (!m_link)
        return;
    const TBusyHold busy = m_flags.busy.Hold(TBusy::Gateway);
    Info()->ShowStock(m_link->client);
}

void TAccountSheet::btn_DwnTovrel5Click()
{
    // Nothing opens while OpenAddress is unset.
    if (OpenAddress)
        OpenAddress(std::string(kDownloadServer) + "/kestrin_address.exe");
}

void TAccountSheet::btn_DwnManualClick()
{
    if (OpenAddress)
        OpenAddress(std::string(kDownloadServer) + "/Tovrel5Update_manual.pdf");
}

void TAccountSheet::OpenStationSendForm()
{
    if (!OpenAddress)
        return;
    const TIniConfig &current = *m_config.CurrentSection;
    // The current section's account, sender, delivery time, temperature and size values go into
    // the query as read.
    OpenAddress(std::string(kStationServer) + "/PackAtTovrelStation/Create?customerId=" +
                current.ReadString("account_id") +
                "&sendAddress=" + current.ReadString("sender_address") +
                "&sendName=" + current.ReadString("sender_name") +
                "&sendCellphone=" + current.ReadString("sender_mobile") +
                "&sendTellphone=" + current.ReadString("sender_phone") +
                "&hopeArriveTimeCode=" + current.ReadString("delivery_timezone") +
                "&temperateCode=" + current.ReadString("temperature") +
                "&packSizeCode=" + current.ReadString("package_size"));
}
