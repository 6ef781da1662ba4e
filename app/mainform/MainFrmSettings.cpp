// The settings sheets for the working folders, the gateway address and the
// sender defaults: pickers, saves, the connection test and the restart.
#include "app/MainFrm.h"
#include "app/Application.h"
#include "app/MainUnit.h"
#include "app/Restart.h"
#include "entry/SenderDefaultsRules.h"

#include "foundation/IniFile.h"
#include "foundation/Iniconfig.h"
#include "foundation/WidgetText.h"
#include "platform/FolderPath.h"
#include "platform/TextCompare.h"
#include "foundation/TimerThread.h"
#include "foundation/utils.h"
#include "gateway/Kestrin_api_a.h"
#include "gateway/mainform/GatewayPage.h"
#include "platform/AppFolder.h"
#include "platform/Clock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <charconv>

namespace {

constexpr std::int32_t kDefaultPort = 8800;

// The port as typed; a text that is no whole number stands for the default.
std::int32_t PortOf(const QLineEdit *edit)
{
    const std::string text = edit->text().trimmed().toStdString();
    std::int32_t port = 0;
    const char *begin = text.data(), *end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(begin, end, port);
    return text.empty() || error != std::errc() || stop != end ? kDefaultPort : port;
}

// A value that the configuration file cannot hold is named, so the user
// knows which field to change.
struct TSettingValue {
    const char *key;
    std::string value;
    const char *caption;
};

const TSettingValue *FirstUnwritable(const std::vector<TSettingValue> &values)
{
    for (const TSettingValue &entry : values)
        if (!TIniFile::IsWritableValue(entry.value))
            return &entry;
    return nullptr;
}

// Keeps the window's cursor shape for the handler and gives it back on
// every way out.
class TCursorRestorer {
public:
    explicit TCursorRestorer(TMainForm &form) : m_form(form), m_saved(form.cursor().shape())
    {
        form.setCursor(Qt::WaitCursor);
    }
    ~TCursorRestorer() { m_form.setCursor(m_saved); }
    TCursorRestorer(const TCursorRestorer &) = delete;
    TCursorRestorer &operator=(const TCursorRestorer &) = delete;

private:
    TMainForm &m_form;
    const Qt::CursorShape m_saved;
};

} // namespace

// ---- Folders -------------------------------------------------------------------------

void TMainForm::PickFolderInto(QLineEdit *edit)
{
    std::string folder;
    if (!BrowseForFolder(this, folder))
        return;
    edit->setText(QString::fromStdString(WithSlash(folder)));
}

void TMainForm::BrowserButton1Click(QObject *) { PickFolderInto(XlsFolderEdit); }
void TMainForm::BrowserButton2Click(QObject *) { PickFolderInto(BackupFolderEdit); }
void TMainForm::BrowserButton3Click(QObject *) { PickFolderInto(EodFolderEdit); }
void TMainForm::BrowserButton4Click(QObject *) { PickFolderInto(CsvFolderEdit); }
void TMainForm::BrowserButton5Click(QObject *) { PickFolderInto(ShareModeParamEdit); }

void TMainForm::SaveFolderButtonClick(QObject *)
{
    // Saved as they stand: a folder that does not exist is made when used.
    const std::vector<TSettingValue> folders = {
        {"SourceFolder", TextOf(XlsFolderEdit), "訂單來源"},
        {"BackupFolder", TextOf(BackupFolderEdit), "訂單儲存"},
        {"EodFolder", TextOf(EodFolderEdit), "eod 檔案"},
        {"CsvFolder", TextOf(CsvFolderEdit), "csv 檔案"},
        {"ShareModeFolder", TextOf(ShareModeParamEdit), "資料庫目錄"}};
    if (const TSettingValue *refused = FirstUnwritable(folders)) {
        ShowBox(std::string("[") + refused->caption + "] 含有換行字元，無法寫入設定檔，設定沒有儲存。",
                platform::MsgIcon::Warning, "設定");
        return;
    }
    for (const TSettingValue &folder : folders)
        DirectorySection->WriteString(folder.key, folder.value);
    DirectorySection->Reload();
    SaveFolderButton->setEnabled(false);

    if (SameTextBytes(EditionName, "分享版")) {
        ShowBox("為使設定生效，PELLIX將自動結束，請稍後再重新啟動!", platform::MsgIcon::Information,
                "設定");
        TerminateApplication();
    }
}

// ---- Gateway address -------------------------------------------------------------------

void TMainForm::DefaultKestrinIpToolButtonClick(QObject *)
{
    const TKestrinApi fresh(static_cast<std::int32_t>(ProcessId));
    KestrinIpEdit->setText(QString::fromStdString(fresh.host));
    SaveKestrinButton->setEnabled(true);
}

void TMainForm::DefaultKestrinPortToolButtonClick(QObject *)
{
    KestrinPortEdit->setText(QString::number(kDefaultPort));
    SaveKestrinButton->setEnabled(true);
}

void TMainForm::SaveKestrinButtonClick(QObject *)
{
    const std::string host = TextOf(KestrinIpEdit);
    if (!TIniFile::IsWritableValue(host)) {
        ShowBox("[IP 位址] 含有換行字元，無法寫入設定檔，設定沒有儲存。", platform::MsgIcon::Warning,
                "設定");
        return;
    }
    if (UploadThread)
        UploadThread->Suspend();
    IsGatewayIdle = false;
    StatusTextPanel->clear();
    StatusBar->update();

    const std::int32_t port = PortOf(KestrinPortEdit);
    HostSection->WriteString("Ip", host);
    HostSection->WriteInteger("Port", port);
    HostSection->Reload();
    for (TKestrinApi *client : {KestrinApi.get(), UploadKestrinApi.get()}) {
        client->Disconnect();
        client->host = host;
        client->port = port;
    }

    // Accounts belong to the gateway they came from.
    CurrentSection->WriteString("account_id", "");
    CurrentSection->Reload();
    AccountComboBox->setCurrentIndex(-1);
    AccountSection->EraseSection();
    SaveKestrinButton->setEnabled(false);

    ShowBox("為了讓變更後的的設定值生效，pellix即將重新啟動。\n", platform::MsgIcon::Warning, "設定");
    const std::vector<std::string> arguments(m_parameters.begin() + (m_parameters.empty() ? 0 : 1),
                                             m_parameters.end());
    Log("WARNING", "6191", "準備重新啟動系統，(參數 " + RestartParameterText(arguments) + ")");
    // The upload stays suspended for the rest of this run.
    if (RestartStarter)
        RestartStarter(platform::ExePath(), arguments);
    else
        StartRestartedInstance(platform::ExePath(), arguments);
    TerminateApplication();
}

void TMainForm::TestKestrinButtonClick(QObject *)
{
    if (UploadThread)
        UploadThread->Suspend();
    IsGatewayIdle = false;
    StatusTextPanel->clear();
    StatusBar->update();
    {
        TCursorRestorer cursor(*this);
        // The address under test, not the saved one.
        TKestrinApi client(static_cast<std::int32_t>(ProcessId));
        client.host = TextOf(KestrinIpEdit);
        client.port = PortOf(KestrinPortEdit);
        if (!GatewayPage().ShowGatewayInfo(client)) {
            Log("ERROR", "6217", "無法取得kestrin連線資訊");
        } else if (SaveKestrinButton->isEnabled() &&
                   ShowBox("是否要儲存 kestrin 設定?", platform::MsgIcon::Information, "設定",
                           platform::MsgButtons::YesNo) == platform::MsgAnswer::Yes) {
            SaveKestrinButtonClick(SaveKestrinButton);
        }
    }
    if (UploadThread)
        UploadThread->Resume();
    IsGatewayIdle = true;
}

// ---- Sender defaults ---------------------------------------------------------------------

void TMainForm::SaveDefaultButtonClick(QObject *)
{
    const std::string temperature =
        TemperatureSection->ValueOfName(TextOf(TemperatureComboBox));
    const std::string packageSize = PackageSizeSection->ValueOfName(TextOf(PackageSizeComboBox));
    TSenderDefaultsInput input;
    input.name = TextOf(SenderNameEdit);
    input.address = TextOf(SenderAddressEdit);
    input.mobile = TextOf(SenderMobileEdit);
    input.phone = TextOf(SenderPhoneEdit);
    input.temperatureCode = temperature;
    input.packageSizeCode = packageSize;
    input.paperType = CurrentSection->ReadString("paper_type");
    if (const std::string fault = SenderDefaultsFault(input); !fault.empty()) {
        ShowBox(fault, platform::MsgIcon::Warning);
        return;
    }

    const TIniConfig &timezones =
        platform::Now() >= CutOverDate.startOfDay() ? *TimezoneSection : *OldTimezoneSection;
    const std::vector<TSettingValue> values = {
        {"sender_name", input.name, "姓名"},
        {"sender_address", input.address, "地址"},
        {"sender_tovrel5", TextOf(SenderTovrel5Edit), "五碼郵號"},
        {"sender_mobile", input.mobile, "行動電話"},
        {"sender_phone", input.phone, "電話"},
        {"product_name", TextOf(ProductNameEdit), "品名"},
        {"product_name_no", TextOf(ProductNameComboBox), "品名(品類)"},
        {"sender_base", TextOf(SenderBaseEdit), "發貨所"},
        {"comment", TextOf(CommentEdit), "備註"},
        {"temperature", temperature, "溫層"},
        {"distance", DistanceSection->ValueOfName(TextOf(DistanceComboBox)), "距離"},
        {"package_size", packageSize, "規格"},
        {"delivery_timezone", timezones.ValueOfName(TextOf(DeliveryTimezoneComboBox)), "配達時間"},
        {"fragileness", FragilenessSection->ValueOfName(TextOf(FragilenessComboBox)), "易碎"},
        {"precision", PrecisionSection->ValueOfName(TextOf(PrecisionComboBox)), "精密儀器"},
        {"is_autosave_receiver", chkIsAutoSaveReceiver->isChecked() ? "1" : "0", "自動記憶"}};
    // All or nothing: one refused value leaves every key as it was.
    if (const TSettingValue *refused = FirstUnwritable(values)) {
        ShowBox(std::string("[") + refused->caption + "] 含有換行字元，無法寫入設定檔，設定沒有儲存。",
                platform::MsgIcon::Warning, "設定");
        return;
    }
    for (const TSettingValue &entry : values)
        CurrentSection->WriteString(entry.key, entry.value);
    CurrentSection->Reload();
    IsSenderReady = true;
    SaveDefaultButton->setEnabled(false);
}
