// The main window's order import commands: the file conversion, the single
// file and folder imports and the count of waiting files.
#include "app/BusyScope.h"
#include "app/MainFrm.h"
#include "app/MainUnit.h"

#include "import/FolderImport.h"
#include "import/FormatFiles.h"
#include "import/OrderFileConverter.h"
#include "import/WaybillEx.h"
#include "import/XlsParser.h"

#include "foundation/Extinputquery.h"
#include "foundation/IniFile.h"
#include "foundation/Iniconfig.h"
#include "platform/FolderPath.h"
#include "platform/TextCompare.h"
#include "foundation/TypedList.h"
#include "foundation/utils.h"
#include "gateway/mainform/GatewayPage.h"
#include "platform/AppFolder.h"
#include "platform/Clock.h"
#include "platform/FilePicker.h"
#include "platform/excel/WorkbookFiles.h"
#include "store/Waybill.h"
#include "store/Waybilldb.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QTabWidget>

namespace {

using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

const char *const kConvertCaption = "轉換訂單檔案";
const char *const kOpenCaption = "開啟訂單檔案";
const char *const kFolderCaption = "匯入訂單";
const char *const kSenderDefaultsMissing = "請至 [設定]→[託運單預設值] 設定寄件人相關資料！";
const char *const kDefaultHotline = "0800-000-000";

std::string FolderOf(const std::string &path)
{
    return WithSlash(QFileInfo(QString::fromStdString(path)).absolutePath().toStdString());
}

// Runs the action when the scope ends, also by an exception.
template <typename F>
class TScopeEnd {
public:
    explicit TScopeEnd(F action) : m_action(std::move(action)) {}
    ~TScopeEnd() { m_action(); }
    TScopeEnd(const TScopeEnd &) = delete;
    TScopeEnd &operator=(const TScopeEnd &) = delete;

private:
    F m_action;
};

} // namespace

// ---- File conversion ---------------------------------------------------------------

TOrderFileSettings TMainForm::OrderFileSettings() const
{
    TOrderFileSettings settings;
    settings.format = ImportFormat.get();
    settings.current = CurrentSection.get();
    settings.accounts = AccountSection.get();
    settings.factor = FactorSection.get();
    settings.specialZips = SpecialZipSection.get();
    settings.tallybaseMode = TallyBaseModeSection ? TallyBaseModeSection->ReadString("tallybase_mode") : "";
    settings.stationEdition = IsAccountAgent;
    TImportRuleContext &rules = settings.rules;
    rules.collectLimit = std::uint32_t(CollectLimit);
    rules.insuranceMax = std::uint32_t(InsuranceMax);
    rules.insuranceMin = std::uint32_t(InsuranceMin);
    rules.visaEnabled = IsVisaEnabled;
    rules.payEnabled = IsPayEnabled;
    rules.offDates = &OffDates;
    rules.temperatures = TemperatureSection.get();
    rules.packageSizes = PackageSizeSection.get();
    rules.hotline = DefaultIni->ReadString("service", "hotline");
    if (rules.hotline.empty())
        rules.hotline = kDefaultHotline;
    rules.now = platform::Now();
    return settings;
}

TOrderFileServices TMainForm::OrderFileServices(const std::string &path)
{
    TOrderFileServices services;
    services.convertRow = [this](TXlsParser &parser) { ConvertOrderRow(&parser); };
    services.skipBlankRow = [this](TXlsParser &parser) { SkipBlankOrderRow(&parser); };
    services.resolveTovrel5 = std::bind_front(&TGatewayPage::ResolveTovrel5V3, &GatewayPage());
    services.queryBase = std::bind_front(&TGatewayPage::QueryBaseOne, &GatewayPage());
    services.isAsapArea = std::bind_front(&TMainForm::IsAsapDeliveryArea, this);
    services.fillDefaults = std::bind_front(&TMainForm::FillWaybillDefaults, this);
    services.openDatabase = [this] {
        auto db = std::make_unique<TWaybillDb>(DatabasePath, ProcessId);
        db->OnBeforeQuery = std::bind_front(&TMainForm::WaybillDbBeforeQuery, this);
        db->OnAfterQuery = std::bind_front(&TMainForm::WaybillDbAfterQuery, this);
        db->OnBeforeExecute = std::bind_front(&TMainForm::WaybillDbBeforeExecute, this);
        db->OnAfterExecute = std::bind_front(&TMainForm::WaybillDbAfterExecute, this);
        ClearWaybillList();
        return db;
    };
    services.showError = [this](const std::string &text) { ShowBox(text, MsgIcon::Error, kConvertCaption); };
    services.log = [this](const char *level, const char *tag, const std::string &text) { Log(level, tag, text); };
    services.restartProgress = [this](std::int32_t maximum) {
        ProgressGauge->setRange(0, std::max(maximum, 1));
        ProgressGauge->setValue(0);
    };
    services.stepProgress = [this] { ProgressGauge->setValue(ProgressGauge->value() + 1); };
    if (m_importLedger)
        services.beforeCommit = [this, path](std::int64_t first, std::int64_t last, const std::string &receiver) {
            if (!m_importLedger->Record(path, first, last, receiver))
                Log("WARNING", "5290", "無法記錄匯入中的檔案 " + QuotedStr(path));
        };
    return services;
}

std::int32_t TMainForm::ConvertOrderFile(const std::string &path, bool header, bool fastDelivery)
{
    ProgressGauge->setValue(0);
    ProgressGauge->setStyleSheet("QProgressBar::chunk { background: rgb(192, 192, 192); }");
    ProgressGauge->show();
    IsImporting = true;
    IsGatewayIdle = false;
    TUploadPause pause(UploadThread);
    StatusTextPanel->setText(QString());

    TOrderFileConverter converter(OrderFileSettings(), OrderFileServices(path));
    std::int32_t count = 0;
    const TScopeEnd end([&] {
        ProgressGauge->setValue(0);
        ProgressGauge->hide();
        StatusTextPanel->setText(QString::fromStdString("匯入資料使用時間 : " + converter.ElapsedText()));
        Log("INFO", "2221",
            "從檔案" + path + "匯入" + std::to_string(count) + "筆託運單資料，使用時間:" + converter.ElapsedText());
        IsImporting = false;
        IsGatewayIdle = true;
    });
    count = converter.Convert(path, header, fastDelivery, *ImportWaybills);
    return count;
}

// ---- Commands ----------------------------------------------------------------------

bool TMainForm::LoadImportFormat(const std::string &name, const char *missingCaption, const char *tag,
                                 bool &header)
{
    const std::string fileName = TemplateSection->ReadString(name);
    const std::string path = GetFormatFilePath(fileName);
    header = ReadHeaderSideFile(HeaderSideFilePath(path));
    IsFirstRowHeader = header;
    if (fileName.empty() || !QFileInfo(QString::fromStdString(path)).isFile()) {
        ShowBox("找不到 " + name + " 的格式檔案", MsgIcon::Error, missingCaption);
        return false;
    }
    Log("INFO", tag, "現在使用的解析格式名稱:" + QuotedStr(name));
    {
        const TIniFile format(path);
        ImportFormat->LoadFromIni(format);
    }
    if (!ImportFormat->CheckReceiverFields()) {
        ShowBox("格式內容有錯誤，請重新編輯格式:\n\n「收件人姓名」與「收件人地址」兩個欄位都必須設定標籤。",
                MsgIcon::Error, "設定");
        return false;
    }
    if (!ImportFormat->CheckTrackingQuantity()) {
        ShowBox("格式內容有錯誤，請重新編輯格式:\n\n「託運單號」與「複數件」只能有一個欄位被設定標籤。",
                MsgIcon::Error, "設定");
        return false;
    }
    return true;
}

void TMainForm::ImportSingleFile(bool checkSender, const char *formatTag, const char *fileTag,
                                 std::string &folder)
{
    if (CurrentSection->ReadString("account_id").empty()) {
        ShowBox("請指定預設契客代號。", MsgIcon::Error, kOpenCaption);
        return;
    }
    if (checkSender && !IsSenderReady) {
        ShowBox(kSenderDefaultsMissing, MsgIcon::Warning, "系統提示");
        return;
    }
    std::vector<std::string> names;
    int index = -1;
    const std::string current = CurrentSection->ReadString("template");
    for (int i = 0; i < TemplateComboBox->count(); ++i) {
        names.push_back(TemplateComboBox->itemText(i).toStdString());
        if (index < 0 && !current.empty() && SameTextBytes(names.back(), current))
            index = i;
    }
    bool extra = false;
    if (!ExtInputChoiceEx("選擇格式", "請選擇一種解析格式:", names, extra, index) || index < 0 ||
        index >= int(names.size()))
        return;
    const std::string name = names[std::size_t(index)];
    bool header = false;
    if (!LoadImportFormat(name, kOpenCaption, formatTag, header))
        return;
    if (folder.empty())
        folder = WithSlash(platform::AppFolder());
    const auto chosen = platform::PickOpenFile(this, "開啟檔案", folder, excel::OpenFileFilter);
    if (!chosen)
        return;
    const std::string path = *chosen;
    folder = FolderOf(path);
    Log("INFO", fileTag, "匯入檔案 " + path);
    std::int32_t count = 0;
    {
        const TWaitCursor cursor;
        count = ConvertOrderFile(path, header, false);
    }
    if (count != 0)
        ShowBox("已經從檔案 " + path + "\n\n匯入 " + FormatNumber(count) + " 筆託運單資料。",
                MsgIcon::Information, kOpenCaption);
}

void TMainForm::OpenFileButtonClick(QObject *)
{
    ImportSingleFile(true, "12292", "12334", m_openFileFolder);
}

void TMainForm::OpenOrderFile(QObject *)
{
    ImportSingleFile(false, "6639", "6681", m_openOrderFolder);
}

bool TMainForm::ImportFoldersSet(std::string &source, std::string &backup)
{
    source = FolderSetting("SourceFolder");
    backup = FolderSetting("BackupFolder");
    // An empty setting would mean the root folder: it is refused instead.
    if (source.empty()) {
        ShowBox("沒有設定訂單檔案的來源資料夾，\n請至 [設定]→[資料夾] 設定。", MsgIcon::Error, kFolderCaption);
        return false;
    }
    if (backup.empty()) {
        ShowBox("沒有設定訂單檔案的備份資料夾，\n請至 [設定]→[資料夾] 設定。", MsgIcon::Error, kFolderCaption);
        return false;
    }
    return true;
}

void TMainForm::ShortcutToolButton2Click(QObject *sender)
{
    CurrentSection->Reload();
    if (CurrentSection->ReadString("account_id").empty()) {
        ShowBox("請指定預設契客代號。", MsgIcon::Error, kFolderCaption);
        return;
    }
    if (!IsSenderReady) {
        ShowBox(kSenderDefaultsMissing, MsgIcon::Warning, "系統提示");
        return;
    }
    const std::string name = CurrentSection->ReadString("template");
    if (name.empty()) {
        ShowBox("沒有解析格式可使用，請先指定預設解析格式。", MsgIcon::Error, kFolderCaption);
        return;
    }
    bool header = false;
    if (!LoadImportFormat(name, "設定", "5222", header))
        return;
    PageControl1->setCurrentWidget(WaybillTabSheet);
    std::string source, backup;
    if (!ImportFoldersSet(source, backup))
        return;
    std::vector<std::string> files;
    ListFolderFiles(WithSlash(source), files);
    if (files.empty()) {
        if (ShowBox("沒有檔案可匯入，是否要開啟其它的檔案?", MsgIcon::Information, kFolderCaption,
                    MsgButtons::YesNo) == MsgAnswer::Yes)
            OpenOrderFile(sender);
        return;
    }
    std::string list;
    for (const auto &file : files)
        list += file + "\n";
    if (ShowBox("確定要匯入下列 " + std::to_string(files.size()) + " 個檔案：\n\n" + list, MsgIcon::Question,
                kFolderCaption, MsgButtons::YesNo) != MsgAnswer::Yes)
        return;

    TImportLedger ledger(DatabasePath + "-imports");
    m_importLedger = &ledger;
    const TScopeEnd forget([this] { m_importLedger = nullptr; });
    TFolderImportServices services;
    services.convert = [this, header](const std::string &path) { return ConvertOrderFile(path, header, false); };
    services.isStored = [this](const TImportLedger::Entry &entry) {
        TWaybillDb db(DatabasePath, ProcessId);
        return TImportLedger::IsStored(db, entry);
    };
    services.askImportAgain = [this](const std::string &path) {
        return ShowBox("檔案 " + path + " 的託運單已經匯入，但檔案沒有移到備份資料夾。\n\n是否要再匯入一次?",
                       MsgIcon::Question, kFolderCaption, MsgButtons::YesNo, MsgAnswer::No) == MsgAnswer::Yes;
    };
    services.showError = [this](const std::string &text) { ShowBox(text, MsgIcon::Error, kFolderCaption); };
    services.log = [this](const char *level, const char *tag, const std::string &text) { Log(level, tag, text); };
    services.now = [] { return platform::Now(); };
    std::int32_t total = 0;
    {
        const TWaitCursor cursor;
        TFolderImport importer(source, backup, ledger, std::move(services));
        total = importer.Run(files);
    }
    const std::string text = "總共匯入 " + FormatNumber(total) + " 筆託運單";
    Log("INFO", "5323", text);
    ShowBox(text, MsgIcon::Information, kFolderCaption);
}

void TMainForm::CountImportableFiles()
{
    int count = 0;
    const std::string source = FolderSetting("SourceFolder");
    // An empty setting is no folder: nothing under the root is counted.
    if (!source.empty())
        CountFolderEntries(WithSlash(source), count);
    InfoLabel->setText(QString::fromStdString("您有 " + FormatNumber(count) + " 個檔案可以匯入。"));
}
