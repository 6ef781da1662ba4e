/*
 * Runs the folder import command from its settings. It checks the current account, the sender data
 * and the format name, then loads and validates the format file and checks both folder settings.
 * It lists the source folder's files, confirms them with the user, and imports them through
 * TFolderImport with a ledger file next to the database. Each failed check shows an error box and
 * stops. Boxes, logging and conversion all go through the sources and links handed in.
 */
#include "FolderImportCommand.h"

#include "FolderImport.h"
#include "FormatFiles.h"
#include "WaybillEx.h"

#include "foundation/Configuration.h"
#include "foundation/Logger.h"
#include "foundation/utils.h"
#include "platform/AppFolder.h"
#include "platform/Clock.h"
#include "platform/FolderPath.h"
#include "store/Waybilldb.h"

#include <QFileInfo>

namespace {

using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

const char *const kFolderCaption = "匯入訂單";

} // namespace

TFolderImportCommand::TFolderImportCommand(TFolderImportSources sources, TFolderImportLinks links)
    : m_sources(std::move(sources)), m_links(std::move(links))
{
}

void TFolderImportCommand::Log(const char *level, const char *tag, const std::string &text) const
{
    m_sources.logger.Write(level, m_sources.processId, tag, text);
}

bool TFolderImportCommand::LoadFormat(const std::string &name, const char *missingCaption, const char *tag,
                                      bool &header)
{
    const std::string fileName = m_sources.config.TemplateSection->ReadString(name);
    const std::string path = FormatFilePath(m_sources.templateFolder, fileName);
    // The header flag is read and reported before the existence check, so firstRowHeader is called
    // even when the format file is missing.
    header = ReadHeaderSideFile(HeaderSideFilePath(path));
    if (m_sources.firstRowHeader)
        m_sources.firstRowHeader(header);
    // Fails when the template section names no file or the path is not a regular file.
    if (fileName.empty() || !QFileInfo(QString::fromStdString(path)).isFile()) {
        m_sources.box("找不到 " + name + " 的格式檔案", MsgIcon::Error, missingCaption);
        return false;
    }
    Log("INFO", tag, "現在使用的解析格式名稱:" + QuotedStr(name));
    {
        const TIniFile format(path);
        m_sources.format.LoadFromIni(format);
    }
    if (!m_sources.format.CheckReceiverFields()) {
        m_sources.box(
                       "格式內容有錯誤，請重新編輯格式:\n\n「收件人姓名」與「收件人地址」兩個欄位都必須設定標籤。",
                       MsgIcon::Error, "設定");
        return false;
    }
    if (!m_sources.format.CheckTrackingQuantity()) {
        m_sources.box(
                       "格式內容有錯誤，請重新編輯格式:\n\n「託運單號」與「複數件」只能有一個欄位被設定標籤。",
                       MsgIcon::Error, "設定");
        return false;
    }
    return true;
}

bool TFolderImportCommand::CheckSenderReady() const
{
    if (m_sources.senderReady)
        return true;
    m_sources.box("請至 [設定]→[託運單預設值] 設定寄件人相關資料！", MsgIcon::Warning, "系統提示");
    return false;
}

bool TFolderImportCommand::FoldersSet(std::string &source, std::string &backup) const
{
    const TIniConfig &folders = *m_sources.config.DirectorySection;
    source = platform::InAppFolder(folders.ReadStringDef("SourceFolder", ""));
    backup = platform::InAppFolder(folders.ReadStringDef("BackupFolder", ""));
    // An empty setting would mean the root folder: it is refused instead.
    if (source.empty()) {
        m_sources.box("沒有設定訂單檔案的來源資料夾，\n請至 [設定]→[資料夾] 設定。",
                       MsgIcon::Error, kFolderCaption);
        return false;
    }
    if (backup.empty()) {
        m_sources.box("沒有設定訂單檔案的備份資料夾，\n請至 [設定]→[資料夾] 設定。",
                       MsgIcon::Error, kFolderCaption);
        return false;
    }
    return true;
}

void TFolderImportCommand::Run()
{
    TIniConfig &current = *m_sources.config.CurrentSection;
    // Reloads so that settings changed since the last read are seen.
    current.Reload();
    if (current.ReadString("account_id").empty()) {
        m_sources.box("請指定預設契客代號。", MsgIcon::Error, kFolderCaption);
        return;
    }
    if (!CheckSenderReady())
        return;
    const std::string name = current.ReadString("template");
    if (name.empty()) {
        m_sources.box("沒有解析格式可使用，請先指定預設解析格式。", MsgIcon::Error,
                       kFolderCaption);
        return;
    }
    bool header = false;
    if (!LoadFormat(name, "設定", "5222", header))
        return;
    // Fires once the format is valid, before the folder checks, so it runs even when a folder
    // setting is missing.
    if (m_links.formatLoaded)
        m_links.formatLoaded();
    std::string source, backup;
    if (!FoldersSet(source, backup))
        return;
    std::vector<std::string> files;
    ListFolderFiles(WithSlash(source), files);
    if (files.empty()) {
        // openOtherFile runs only on Yes and only when it is linked.
        if (m_sources.box("沒有檔案可匯入，是否要開啟其它的檔案?", MsgIcon::Information,
                           kFolderCaption, MsgButtons::YesNo)
                == MsgAnswer::Yes
            && m_links.openOtherFile)
            m_links.openOtherFile();
        return;
    }
    std::string list;
    for (const auto &file : files)
        list += file + "\n";
    if (m_sources.box("確定要匯入下列 " + std::to_string(files.size()) + " 個檔案：\n\n" + list,
                       MsgIcon::Question, kFolderCaption, MsgButtons::YesNo)
        != MsgAnswer::Yes)
        return;
    ImportFiles(source, backup, files, header);
}

void TFolderImportCommand::ImportFiles(const std::string &source, const std::string &backup,
                                       const std::vector<std::string> &files, bool header)
{
    // The ledger sits beside the database, e.g. "/data/waybill.db" gives
    // "/data/waybill.db-imports".
    TImportLedger ledger(m_sources.databasePath + "-imports");
    TFolderImportServices services;
    // Captures ledger by reference; the services are used only during this call, while ledger is
    // alive.
    services.convert = [this, header, &ledger](const std::string &path) {
        return m_links.convert(path, header, ledger);
    };
    services.isStored = [this](const TImportLedger::Entry &entry) {
        // Opens its own database connection for each check.
        TWaybillDb db(m_sources.databasePath, m_sources.processId);
        return TImportLedger::IsStored(db, entry);
    };
    services.askImportAgain = [this](const std::string &path) {
        // The default answer is No, so pressing Enter skips the import of a file already stored.
        return m_sources.box(
                              "檔案 " + path + " 的託運單已經匯入，但檔案沒有移到備份資料夾。\n\n是否要再匯入一次?",
                              MsgIcon::Question, kFolderCaption, MsgButtons::YesNo, MsgAnswer::No)
            == MsgAnswer::Yes;
    };
    services.showError = [this](const std::string &text) {
        m_sources.box(text, MsgIcon::Error, kFolderCaption);
    };
    services.log = [this](const char *level, const char *tag, const std::string &text) { Log(level, tag, text); };
    services.now = [] { return platform::Now(); };
    std::int32_t total = 0;
    const auto work = [&] {
        // services is moved into the importer and must not be used after this line.
        TFolderImport importer(source, backup, ledger, std::move(services));
        total = importer.Run(files);
    };
    // Without a whileBusy link the work runs directly.
    if (m_links.whileBusy)
        m_links.whileBusy(work);
    else
        work();
    // The total is logged and shown even when it is zero.
    const std::string text = "總共匯入 " + FormatNumber(total) + " 筆託運單";
    Log("INFO", "5323", text);
    m_sources.box(text, MsgIcon::Information, kFolderCaption);
}
