// The settings sheets for the working folders, the gateway address and the
// sender defaults: pickers, saves, the connection test and the restart.
#include "app/MainFrm.h"
#include "app/FolderSettings.h"
#include "app/GatewaySettings.h"
#include "app/MainUnit.h"
#include "app/SettingValues.h"
#include "entry/SenderDefaultsRules.h"

#include "foundation/Iniconfig.h"
#include "foundation/WidgetText.h"
#include "platform/FolderPath.h"
#include "foundation/utils.h"
#include "gateway/AccountSheet.h"
#include "gateway/Kestrin_api_a.h"
#include "gateway/mainform/GatewayPage.h"
#include "platform/Clock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

namespace {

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
    TFolderSettings settings(*DirectorySection, Boxes());
    settings.OnSaved = [this] { SaveFolderButton->setEnabled(false); };
    settings.Save({TextOf(XlsFolderEdit), TextOf(BackupFolderEdit), TextOf(EodFolderEdit),
                   TextOf(CsvFolderEdit), TextOf(ShareModeParamEdit)},
                  EditionName);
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
    KestrinPortEdit->setText(QString::number(TGatewaySettings::kDefaultPort));
    SaveKestrinButton->setEnabled(true);
}

std::unique_ptr<TGatewaySettings> TMainForm::GatewaySettings()
{
    auto settings = std::make_unique<TGatewaySettings>(
        TGatewaySettings::TSections{*HostSection, *CurrentSection, *AccountSection},
        std::vector<TKestrinApi *>{KestrinApi.get(), UploadKestrinApi.get()}, IsGatewayIdle,
        MainLogger(), ProcessId, Boxes());
    settings->Parameters = m_parameters;
    settings->UploadThread = UploadThread;
    settings->ShowInfo = [this](TKestrinApi &client) {
        return GatewayPage().ShowGatewayInfo(client);
    };
    settings->Restarter = RestartStarter;
    settings->OnBusy = [this] {
        StatusTextPanel->clear();
        StatusBar->update();
    };
    settings->OnSaved = [this] {
        GatewayPage().AccountSheet().AccountChooser()->setCurrentIndex(-1);
        SaveKestrinButton->setEnabled(false);
    };
    return settings;
}

void TMainForm::SaveKestrinButtonClick(QObject *)
{
    GatewaySettings()->Save(TextOf(KestrinIpEdit), TextOf(KestrinPortEdit));
}

void TMainForm::TestKestrinButtonClick(QObject *)
{
    const TCursorRestorer cursor(*this);
    GatewaySettings()->Test(TextOf(KestrinIpEdit), TextOf(KestrinPortEdit),
                            SaveKestrinButton->isEnabled());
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
        ShowBox(UnwritableText(refused->caption), platform::MsgIcon::Warning, "設定");
        return;
    }
    for (const TSettingValue &entry : values)
        CurrentSection->WriteString(entry.key, entry.value);
    CurrentSection->Reload();
    IsSenderReady = true;
    SaveDefaultButton->setEnabled(false);
}
