// The main window's order import commands: the file conversion, the single
// file and folder imports and the count of waiting files.
#include "import/mainform/ImportPage.h"

#include "app/BusyScope.h"
#include "app/MainFormCore.h"
#include "app/MainUnit.h"
#include "app/mainform/WaybillListPage.h"

#include "import/FolderImport.h"
#include "import/FormatFiles.h"
#include "import/OrderFileImport.h"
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

const char *const kOpenCaption = "開啟訂單檔案";
const char *const kFolderCaption = "匯入訂單";
const char *const kSenderDefaultsMissing = "請至 [設定]→[託運單預設值] 設定寄件人相關資料！";

// Gives the absolute folder containing a file, passed through WithSlash. For example,
// "/data/in/a.xls" gives "/data/in/".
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
    // Deleting copying also removes the implicit moves. One object therefore owns the action, and
    // it runs exactly once.
    TScopeEnd(const TScopeEnd &) = delete;
    TScopeEnd &operator=(const TScopeEnd &) = delete;

private:
    F m_action;
};

} // namespace

// ---- File conversion ---------------------------------------------------------------

TOrderFileImport TImportPage::OrderFileImport()
{
    // A new importer is built on every call from the form's current state, so changed settings
    // apply to the next conversion. It holds references to form members, so it must not outlive
    // the form.
    TOrderFileImportSources sources{m_form.Configuration(), *m_form.ImportFormat, *m_form.FormatMatcher,
                                    *m_form.FormatExpression, *m_form.ImportWaybills, m_form.DatabasePath,
                                    m_form.PcName, MainLogger(), m_form.ProcessId, &m_form};
    TOrderFileImportModes modes{m_form.IsImporting, m_form.IsGatewayIdle, m_form.IsAccountAgent, {}};
    // The form's limits are cast to unsigned 32-bit values for the rules.
    modes.rules.collectLimit = std::uint32_t(m_form.CollectLimit);
    modes.rules.insuranceMax = std::uint32_t(m_form.InsuranceMax);
    modes.rules.insuranceMin = std::uint32_t(m_form.InsuranceMin);
    modes.rules.visaEnabled = m_form.IsVisaEnabled;
    modes.rules.payEnabled = m_form.IsPayEnabled;
    modes.rules.offDates = &OffDates;
    TOrderFileImportLinks links;
    // bind_front ties each member function to the page or form object. The callback then runs
    // against that object as it is when called.
    links.resolveTovrel5 = std::bind_front(&TGatewayPage::ResolveTovrel5V3, &m_form.GatewayPage());
    links.queryBase = std::bind_front(&TGatewayPage::QueryBaseOne, &m_form.GatewayPage());
    links.isAsapArea = std::bind_front(&TMainFormCore::IsAsapDeliveryArea, &m_form);
    links.fillDefaults = std::bind_front(&TMainFormCore::FillWaybillDefaults, &m_form);
    QProgressBar *gauge = m_form.ProgressGauge;
    // The gauge pointer is copied when the importer is built. begin resets the gauge to zero,
    // tints its chunk grey, shows it and clears the status text.
    links.begin = [this, gauge] {
        gauge->setValue(0);
        gauge->setStyleSheet("QProgressBar::chunk { background: rgb(192, 192, 192); }");
        gauge->show();
        m_form.StatusTextPanel->setText(QString());
    };
    // Of the gauge callbacks, only this one checks for a missing gauge.
    links.rowStarted = [gauge] {
        if (gauge)
            gauge->setValue(gauge->value() + 1);
    };
    links.restartProgress = [gauge](std::int32_t maximum) {
        // The maximum is raised to at least 1. A file with no rows then gives a range of 0..1 and
        // an empty bar, not the busy indicator a 0..0 range would show.
        gauge->setRange(0, std::max(maximum, 1));
        gauge->setValue(0);
    };
    links.stepProgress = [gauge] { gauge->setValue(gauge->value() + 1); };
    // Every database the import opens gets the form's query and execute hooks attached. The
    // waybill list is then cleared.
    links.databaseOpened = [this](TWaybillDb &db) {
        db.OnBeforeQuery = std::bind_front(&TMainFormCore::WaybillDbBeforeQuery, &m_form);
        db.OnAfterQuery = std::bind_front(&TMainFormCore::WaybillDbAfterQuery, &m_form);
        db.OnBeforeExecute = std::bind_front(&TMainFormCore::WaybillDbBeforeExecute, &m_form);
        db.OnAfterExecute = std::bind_front(&TMainFormCore::WaybillDbAfterExecute, &m_form);
        m_form.WaybillListPage().ClearWaybillList();
    };
    links.end = [this, gauge](const std::string &elapsed) {
        gauge->setValue(0);
        gauge->hide();
        m_form.StatusTextPanel->setText(QString::fromStdString("匯入資料使用時間 : " + elapsed));
    };
    return TOrderFileImport(std::move(sources), std::move(modes), std::move(links));
}

// The upload pause is held for the whole conversion. m_importLedger is non-null only while a
// folder import is running. The returned count is what the callers report as waybills imported.
std::int32_t TImportPage::ConvertOrderFile(const std::string &path, bool header, bool fastDelivery)
{
    TUploadPause pause(m_form.UploadThread);
    return OrderFileImport().Convert(path, header, fastDelivery, m_importLedger);
}

// ---- Commands ----------------------------------------------------------------------

bool TImportPage::LoadImportFormat(const std::string &name, const char *missingCaption, const char *tag,
                                   bool &header)
{
    const std::string fileName = m_form.TemplateSection->ReadString(name);
    const std::string path = GetFormatFilePath(fileName);
    // The header flag is read before the existence check. Both header and IsFirstRowHeader are
    // therefore updated even when the load then fails.
    header = ReadHeaderSideFile(HeaderSideFilePath(path));
    IsFirstRowHeader = header;
    // An empty template entry is refused as well, not only a path that is not a regular file.
    if (fileName.empty() || !QFileInfo(QString::fromStdString(path)).isFile()) {
        m_form.ShowBox("找不到 " + name + " 的格式檔案", MsgIcon::Error, missingCaption);
        return false;
    }
    m_form.Log("INFO", tag, "現在使用的解析格式名稱:" + QuotedStr(name));
    {
        // The format file object lives only for the load, before the two consistency checks run on
        // the loaded format.
        const TIniFile format(path);
        m_form.ImportFormat->LoadFromIni(format);
    }
    // Each failed check shows its own box and returns false. A caller only needs the result, since
    // the user has already been told.
    if (!m_form.ImportFormat->CheckReceiverFields()) {
        m_form.ShowBox(
            "格式內容有錯誤，請重新編輯格式:\n\n「收件人姓名」與「收件人地址」兩個欄位都必須設定標籤。",
            MsgIcon::Error, "設定");
        return false;
    }
    if (!m_form.ImportFormat->CheckTrackingQuantity()) {
        m_form.ShowBox(
            "格式內容有錯誤，請重新編輯格式:\n\n「託運單號」與「複數件」只能有一個欄位被設定標籤。",
            MsgIcon::Error, "設定");
        return false;
    }
    return true;
}

// folder is in and out. It holds the last folder used by this command, and is updated whenever a
// file is picked.
void TImportPage::ImportSingleFile(bool checkSender, const char *formatTag, const char *fileTag,
                                   std::string &folder)
{
    if (m_form.CurrentSection->ReadString("account_id").empty()) {
        m_form.ShowBox("請指定預設契客代號。", MsgIcon::Error, kOpenCaption);
        return;
    }
    if (checkSender && !m_form.IsSenderReady) {
        m_form.ShowBox(kSenderDefaultsMissing, MsgIcon::Warning, "系統提示");
        return;
    }
    std::vector<std::string> names;
    int index = -1;
    const std::string current = m_form.CurrentSection->ReadString("template");
    for (int i = 0; i < m_form.TemplateComboBox->count(); ++i) {
        names.push_back(m_form.TemplateComboBox->itemText(i).toStdString());
        // Preselects the first template name that matches the current template under
        // SameTextBytes. With no match, index stays -1.
        if (index < 0 && !current.empty() && SameTextBytes(names.back(), current))
            index = i;
    }
    bool extra = false;
    // A cancelled dialog or an index outside the list ends the command silently.
    if (!ExtInputChoiceEx("選擇格式", "請選擇一種解析格式:", names, extra, index) || index < 0 ||
        index >= int(names.size()))
        return;
    const std::string name = names[std::size_t(index)];
    bool header = false;
    if (!LoadImportFormat(name, kOpenCaption, formatTag, header))
        return;
    // With no remembered folder, the dialog opens in the application folder.
    if (folder.empty())
        folder = WithSlash(platform::AppFolder());
    const auto chosen = platform::PickOpenFile(&m_form, "開啟檔案", folder, excel::OpenFileFilter);
    if (!chosen)
        return;
    const std::string path = *chosen;
    // The folder is remembered as soon as a file is picked, even if the conversion then imports
    // nothing.
    folder = FolderOf(path);
    m_form.Log("INFO", fileTag, "匯入檔案 " + path);
    std::int32_t count = 0;
    {
        const TWaitCursor cursor;
        count = ConvertOrderFile(path, header, false);
    }
    // When no waybill was imported, no box is shown.
    if (count != 0)
        m_form.ShowBox("已經從檔案 " + path + "\n\n匯入 " + FormatNumber(count) + " 筆託運單資料。",
                       MsgIcon::Information, kOpenCaption);
}

void TImportPage::OpenFileButtonClick(QObject *)
{
    // The two entry points differ only in the sender check, their log tags and the folder they
    // remember.
    ImportSingleFile(true, "12292", "12334", m_openFileFolder);
}

void TImportPage::OpenOrderFile(QObject *)
{
    // No sender check here. This is also the fallback of the folder import, which has already
    // checked the sender.
    ImportSingleFile(false, "6639", "6681", m_openOrderFolder);
}

bool TImportPage::ImportFoldersSet(std::string &source, std::string &backup)
{
    // Both out-parameters are set before any check, even when the method returns false.
    source = m_form.FolderSetting("SourceFolder");
    backup = m_form.FolderSetting("BackupFolder");
    // An empty setting would mean the root folder: it is refused instead.
    if (source.empty()) {
        m_form.ShowBox("沒有設定訂單檔案的來源資料夾，\n請至 [設定]→[資料夾] 設定。", MsgIcon::Error, kFolderCaption);
        return false;
    }
    if (backup.empty()) {
        m_form.ShowBox("沒有設定訂單檔案的備份資料夾，\n請至 [設定]→[資料夾] 設定。", MsgIcon::Error, kFolderCaption);
        return false;
    }
    return true;
}

void TImportPage::ShortcutToolButton2Click(QObject *sender)
{
    // The settings are reloaded first, so values written elsewhere since the last read are used.
    m_form.CurrentSection->Reload();
    if (m_form.CurrentSection->ReadString("account_id").empty()) {
        m_form.ShowBox("請指定預設契客代號。", MsgIcon::Error, kFolderCaption);
        return;
    }
    if (!m_form.IsSenderReady) {
        m_form.ShowBox(kSenderDefaultsMissing, MsgIcon::Warning, "系統提示");
        return;
    }
    const std::string name = m_form.CurrentSection->ReadString("template");
    if (name.empty()) {
        m_form.ShowBox("沒有解析格式可使用，請先指定預設解析格式。", MsgIcon::Error, kFolderCaption);
        return;
    }
    bool header = false;
    if (!LoadImportFormat(name, "設定", "5222", header))
        return;
    // The tab switch happens before the folder check, so the waybill page is shown even when the
    // import stops there.
    m_form.PageControl1->setCurrentWidget(m_form.WaybillTabSheet);
    std::string source, backup;
    if (!ImportFoldersSet(source, backup))
        return;
    std::vector<std::string> files;
    ListFolderFiles(WithSlash(source), files);
    if (files.empty()) {
        // With no files waiting, the user may pick one by hand, which goes through OpenOrderFile.
        if (m_form.ShowBox("沒有檔案可匯入，是否要開啟其它的檔案?", MsgIcon::Information, kFolderCaption,
                           MsgButtons::YesNo)
            == MsgAnswer::Yes)
            OpenOrderFile(sender);
        return;
    }
    std::string list;
    for (const auto &file : files)
        list += file + "\n";
    if (m_form.ShowBox("確定要匯入下列 " + std::to_string(files.size()) + " 個檔案：\n\n" + list,
                       MsgIcon::Question, kFolderCaption, MsgButtons::YesNo)
        != MsgAnswer::Yes)
        return;

    // The ledger file is named after the database: "/data/w.db" gives "/data/w.db-imports". The
    // member points at this local ledger only for this scope. The scope guard nulls it on every
    // exit, including an exception, so ConvertOrderFile never sees a dangling ledger.
    TImportLedger ledger(m_form.DatabasePath + "-imports");
    m_importLedger = &ledger;
    const TScopeEnd forget([this] { m_importLedger = nullptr; });
    TFolderImportServices services;
    // header is captured by value, so every file in the run uses the flag of the format loaded
    // above.
    services.convert = [this, header](const std::string &path) { return ConvertOrderFile(path, header, false); };
    services.isStored = [this](const TImportLedger::Entry &entry) {
        // A new database handle is opened for each stored-entry check.
        TWaybillDb db(m_form.DatabasePath, m_form.ProcessId);
        return TImportLedger::IsStored(db, entry);
    };
    services.askImportAgain = [this](const std::string &path) {
        // The question defaults to No, so an accidental confirm does not import the same file
        // twice.
        return m_form.ShowBox("檔案 " + path
                                  + " 的託運單已經匯入，但檔案沒有移到備份資料夾。\n\n是否要再匯入一次?",
                              MsgIcon::Question, kFolderCaption, MsgButtons::YesNo, MsgAnswer::No)
            == MsgAnswer::Yes;
    };
    services.showError
        = [this](const std::string &text) { m_form.ShowBox(text, MsgIcon::Error, kFolderCaption); };
    services.log = [this](const char *level, const char *tag, const std::string &text) {
        m_form.Log(level, tag, text);
    };
    services.now = [] { return platform::Now(); };
    std::int32_t total = 0;
    {
        const TWaitCursor cursor;
        TFolderImport importer(source, backup, ledger, std::move(services));
        total = importer.Run(files);
    }
    const std::string text = "總共匯入 " + FormatNumber(total) + " 筆託運單";
    m_form.Log("INFO", "5323", text);
    m_form.ShowBox(text, MsgIcon::Information, kFolderCaption);
}

void TImportPage::CountImportableFiles()
{
    int count = 0;
    const std::string source = m_form.FolderSetting("SourceFolder");
    // An empty setting is no folder: nothing under the root is counted.
    if (!source.empty())
        CountFolderEntries(WithSlash(source), count);
    m_form.InfoLabel->setText(QString::fromStdString("您有 " + FormatNumber(count) + " 個檔案可以匯入。"));
}
