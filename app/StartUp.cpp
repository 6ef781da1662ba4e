/*
 * Runs the part of the program's start that needs no window, in two phases the window calls in
 * turn. OpenDatabase logs the start, opens the main configuration, checks the sender defaults,
 * reads the command line, loads the resource library with its paper.ini, tests that the
 * configuration and database files exist, and then opens the database. OpenOptions opens the
 * option files and compares the schema version. A phase that answers false has already shown a
 * fatal box and asked the application to end. Modes are switched only through m_setMode, so the
 * same steps serve a plain busy state and a work state. The database, resource library and both
 * gateway clients stay here until the window takes them.
 */
#include "app/StartUp.h"

#include "foundation/BusyCoordinator.h"

#include "app/Termination.h"
#include "app/BusyState.h"
#include "app/MainUnit.h"
#include "app/WorkState.h"
#include "app/ProgramBox.h"
#include "foundation/Datetimeex.h"
#include "foundation/IniFile.h"
#include "foundation/Logger.h"
#include "foundation/SystemInfo.h"
#include "foundation/utils.h"
#include "gateway/Kestrin_api_a.h"
#include "import/FormatFiles.h"
#include "import/WaybillEx.h"
#include "platform/AppFolder.h"
#include "platform/ResourceLibrary.h"
#include "platform/TextCompare.h"
#include "store/Waybilldb.h"

#include <QBuffer>
#include <QFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace {

// True only for a non-empty path naming a regular file; the error_code overload turns a permission
// or I/O error into false instead of throwing.
bool FileExists(const std::string &path)
{
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// The whole command line as one text: parameters separated by blanks, one
// that holds a blank or is empty in double quotes.
std::string CommandLineText(const TStartUp::TParameters &parameters)
{
    std::string text;
    for (const std::string &parameter : parameters) {
        if (!text.empty())
            text += ' ';
        // Example: {"prog", "a b", ""} gives prog "a b" "".
        if (parameter.empty() || parameter.find_first_of(" \t") != std::string::npos)
            text += '"' + parameter + '"';
        else
            text += parameter;
    }
    return text;
}

// Lines joined with ","; a line holding a blank, a control character, a
// comma or a double quote in double quotes, inner ones doubled.
std::string CommaText(const std::vector<std::string> &lines)
{
    std::string text;
    for (const std::string &line : lines) {
        // Comparing addresses rather than text puts a comma before every line but the first, even
        // when two lines hold the same text.
        if (&line != &lines.front())
            text += ',';
        bool quote = false;
        // Any byte up to the blank forces quotes, so tabs and newlines do too; reading bytes as
        // unsigned char keeps UTF-8 bytes above 127 from counting as control characters.
        for (unsigned char c : line)
            quote = quote || c <= ' ' || c == '"' || c == ',';
        if (!quote) {
            text += line;
            continue;
        }
        // Example: {"a", "b,c", "say \"hi\""} gives a,"b,c","say ""hi""".
        text += '"';
        for (char c : line)
            text += (c == '"') ? std::string("\"\"") : std::string(1, c);
        text += '"';
    }
    return text;
}

} // namespace

// m_setMode writes the flag straight into the given busy state through the member pointer.
// m_configFiles is declared after m_processId, so it receives the id that was already read.
TStartUp::TStartUp(TParameters parameters, TConfiguration &config, TBusyState &busy,
                   TBusyCoordinator &work, TLogger &logger, QWidget *boxParent)
    : m_parameters(std::move(parameters)), m_config(config), m_busy(busy),
      m_setMode([&busy](bool TBusyState::*mode, bool on) { busy.*mode = on; }), m_work(work),
      m_logger(logger), m_boxParent(boxParent), m_processId(static_cast<std::uint32_t>(::getpid())),
      m_configFiles(config, logger, m_processId, boxParent)
{
}

// m_busy reads the work state's modes, but every switch goes through the work state's SetMode
// instead of writing the flag directly.
TStartUp::TStartUp(TParameters parameters, TConfiguration &config, TWorkState &work, TLogger &logger,
                   QWidget *boxParent)
    : m_parameters(std::move(parameters)), m_config(config), m_busy(work.Modes()),
      m_setMode([&work](bool TBusyState::*mode, bool on) { work.SetMode(mode, on); }), m_work(work.Work()),
      m_logger(logger), m_boxParent(boxParent), m_processId(static_cast<std::uint32_t>(::getpid())),
      m_configFiles(config, logger, m_processId, boxParent)
{
}

TStartUp::~TStartUp() = default;


// Each Take moves ownership out and leaves the member null, so the matching getter then answers
// nullptr and a second Take returns an empty pointer.
std::unique_ptr<platform::ResourceLibrary> TStartUp::TakePaperResources() { return std::move(m_paperLibrary); }
std::unique_ptr<TWaybillDb> TStartUp::TakeDatabase() { return std::move(m_database); }
std::unique_ptr<TKestrinApi> TStartUp::TakeGateway() { return std::move(m_gateway); }
std::unique_ptr<TKestrinApi> TStartUp::TakeUploadGateway() { return std::move(m_uploadGateway); }

void TStartUp::Log(const char *level, const char *tag, const std::string &text)
{
    // Every line written during the start carries this process's id.
    m_logger.Write(level, m_processId, tag, text);
}

bool TStartUp::OpenDatabase()
{
    SetIsoDateFormat();
    LogStart();
    m_computerName = GetComputerNameText();

    const std::string folder = platform::AppFolder();
    // Default database beside the executable, as folder/db/<exe>.sqlite. Under -d, ReadCommandLine
    // may replace it, so it has to be set before the command line is read.
    m_databasePath = folder + "db/" + platform::ExeBaseName() + ".sqlite";
    // Always the executable's own configuration, also when "-i" names another.
    m_configCheckPath = folder + platform::ExeBaseName() + ".ini";
    // Opened before ReadCommandLine because -d reads its folder setting from m_config.
    m_configFiles.OpenMain(m_configCheckPath);
    CheckSenderDefaults();
    // Must run before LoadPaperLibrary, which reads the name that -o sets, and before the checks,
    // since -i and -d change the paths they test.
    ReadCommandLine();
    LoadPaperLibrary();
    // After a fatal stop the database is not opened, which would leave an
    // empty file behind.
    if (!CheckConfigurationAndDatabase())
        return false;
    // The version and the unreadable reason are only recorded here. CheckSchemaVersion in
    // OpenOptions acts on them, so an unreadable file does not stop this phase.
    m_database = std::make_unique<TWaybillDb>(m_databasePath, m_processId);
    m_installedVersion = m_database->GetUserVersion();
    m_databaseUnreadable = m_database->UnreadableReason();
    return true;
}

void TStartUp::LogStart()
{
    // Each group of lines is joined by CommaText into one log line, and the vector is cleared
    // between groups so no group repeats the one before.
    Log("INFO", "3481", CommandLineText(m_parameters));
    Log("INFO", "3482", "Start");
    std::vector<std::string> lines;
    AddMemoryStatusLines(lines);
    Log("INFO", "3487", CommaText(lines));
    lines.clear();
    AddUserLines(lines);
    Log("INFO", "3490", CommaText(lines));
    lines.clear();
    AddOsVersionLines(lines);
    Log("INFO", "3493", "作業系統=" + CommaText(lines));
    Log("INFO", "3495", "程式版本=" + GetExeVersion());
    Log("INFO", "3497", "執行檔大小=" + FormatNumber(FileSizeOf(platform::ExePath())));
    // Zeroed first so the line still holds four numbers if the call sets none.
    int major = 0, minor = 0, release = 0, build = 0;
    GetExeVersionNumbers(major, minor, release, build);
    char numbers[64];
    std::snprintf(numbers, sizeof numbers, "程式版本(含build)=%d.%d.%d.%d", major, minor, release,
                  build);
    Log("INFO", "3503", numbers);
}

void TStartUp::CheckSenderDefaults()
{
    // Clears IsSenderReady when the name or the address is empty, or when both phone and mobile
    // are. For example, a name and an address with only a mobile number count as ready. The flag
    // is never set to true here.
    const TIniConfig &current = *m_config.CurrentSection;
    const bool hasName = !current.ReadString("sender_name").empty();
    const bool hasAddress = !current.ReadString("sender_address").empty();
    const bool hasPhone = !current.ReadString("sender_phone").empty() ||
                          !current.ReadString("sender_mobile").empty();
    if (!hasName || !hasAddress || !hasPhone)
        m_setMode(&TBusyState::IsSenderReady, false);
}

void TStartUp::LoadPaperLibrary()
{
    // drumvel.rcc is used when -o named no file.
    const std::string name = m_paperLibraryName.empty() ? "drumvel.rcc" : m_paperLibraryName;
    m_paperLibraryPath = platform::AppFolder() + name;

    std::string error;
    // The fopen probe only supplies errno's text for the box. A file that opens but does not load
    // as a library gets its own reason below.
    if (FILE *file = std::fopen(m_paperLibraryPath.c_str(), "rb"))
        std::fclose(file);
    else
        error = std::strerror(errno);
    if (error.empty()) {
        m_paperLibrary = std::make_unique<platform::ResourceLibrary>(m_paperLibraryPath);
        if (!m_paperLibrary->IsLoaded()) {
            // Reset so PaperResources answers nullptr rather than an unloaded library.
            m_paperLibrary.reset();
            error = "不是有效的資源檔案";
        }
    }
    // On either failure the start goes on without m_paperLibrary and without extracting paper.ini.
    if (!error.empty()) {
        Log("ERROR", "3633", error);
        platform::ShowMessage(m_paperLibraryPath + "\n\n" + error, ApplicationTitle(),
                              platform::MsgIcon::Error);
        return;
    }
    ExtractPaperIni();
}

void TStartUp::ExtractPaperIni()
{
    QBuffer stream;
    stream.open(QIODevice::ReadWrite);
    // The resource is first copied into memory, so nothing is written when it cannot be read.
    if (!LoadResourceToStream(m_paperLibrary.get(), 256, stream)) {
        Log("ERROR", "3645", "無法產生檔案 " + PaperIniName);
        return;
    }
    // Written through a temporary file, so a failed write never leaves half
    // a paper.ini.
    const std::string path = platform::AppFolder() + PaperIniName;
    const std::string partial = path + ".new";
    QFile file(QString::fromStdString(partial));
    // A short write or a failed flush counts as a failure just like a failed open.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
        file.write(stream.data()) == stream.data().size() && file.flush()) {
        file.close();
        std::error_code ec;
        // rename replaces an existing paper.ini. With the error_code form, a failure falls through
        // to the cleanup below instead of throwing.
        std::filesystem::rename(partial, path, ec);
        if (!ec)
            return;
    }
    file.close();
    std::error_code ignored;
    // The .new file is removed and any error from that is ignored; the log line below reports the
    // failure.
    std::filesystem::remove(partial, ignored);
    Log("ERROR", "3645", "無法產生檔案 " + PaperIniName);
}

bool TStartUp::CheckConfigurationAndDatabase()
{
    // Both checks report before the start stops, the configuration's first.
    bool fine = true;
    if (!FileExists(m_configCheckPath)) {
        const std::string reason = "無法開啟組態檔案: " + m_configCheckPath;
        Log("ERROR", "3653", reason);
        FatalStop(reason);
        fine = false;
    }
    // Tests the path left after -d, so a shared folder without the file stops the start as well.
    if (!FileExists(m_databasePath)) {
        const std::string reason = "無法開啟指定的資料庫檔案: " + m_databasePath;
        Log("INFO", "3662", reason);
        FatalStop(reason);
        fine = false;
    }
    return fine;
}

void TStartUp::FatalStop(const std::string &reason)
{
    // Shown without a parent, unlike the boxes over m_boxParent.
    ShowProgramBox(nullptr, "系統程序因為下列原因即將自動終止:\n\n" + reason,
                   platform::MsgIcon::Error);
    // This only asks the application to end, so the caller must still return false so that no
    // later step runs.
    TerminateApplication();
}

bool TStartUp::OpenOptions()
{
    m_templateFolder = platform::AppFolder() + "template/";
    // The template folder is made before the option files are opened.
    EnsureFolder(m_templateFolder);
    m_configFiles.OpenOptions();
    // A failed check returns before the paper-code and replace files are opened.
    if (!CheckSchemaVersion())
        return false;
    m_configFiles.OpenPaperCodeReplace();
    WriteDateLayoutDefaults();
    return true;
}

void TStartUp::WriteDateLayoutDefaults()
{
    // An unset date layout would refuse every dated row; these are the
    // layouts the settings page offers first.
    if (!m_config.MainIni->ValueExists("current", "adyear"))
        m_config.CurrentSection->WriteString("adyear", "YYYY-MM-DD");
    if (!m_config.MainIni->ValueExists("current", "mkyear"))
        m_config.CurrentSection->WriteString("mkyear", "YYY-MM-DD");
}

bool TStartUp::CheckSchemaVersion()
{
    // A file that is no database has no version to compare: saying so sends
    // the user to the file, not to a database update.
    if (!m_databaseUnreadable.empty()) {
        Log("ERROR", "3940", "無法讀取資料庫檔案: " + m_databasePath + ", " + m_databaseUnreadable);
        FatalStop("無法讀取資料庫檔案: " + m_databasePath + "\n\n" + m_databaseUnreadable);
        return false;
    }
    const std::string expected = m_config.VersionSection->Values("database");
    // The installed version must match [version] database by SameTextBytes; only a match logs both
    // versions and lets OpenOptions go on.
    if (SameTextBytes(m_installedVersion, expected)) {
        Log("INFO", "3951", "指定的資料庫版本:" + expected);
        Log("INFO", "3953", "安裝的資料庫版本:" + m_installedVersion);
        return true;
    }
    Log("ERROR", "3942", "已安裝的資料庫版本編號 " + m_installedVersion + " 與系統指定的版本編號 " +
                             expected + " 不同。");
    // Unlike FatalStop, this box sits over boxParent. The application is still asked to end, so
    // the caller must stop the start.
    ShowProgramBox(m_boxParent,
                   "安裝的資料庫版本編號 : " + m_installedVersion + "\n\n系統指定的版本編號 : " +
                       expected + "\n\n請更新資料庫版本。",
                   platform::MsgIcon::Error);
    TerminateApplication();
    return false;
}

void TStartUp::LoadDefaultFormat(TWaybillEx &format)
{
    // A missing [current] template only shows a box, and format keeps what it held.
    TIniConfig &current = *m_config.CurrentSection;
    const std::string name = current.ReadString("template");
    if (name.empty()) {
        ShowProgramBox(m_boxParent, "沒有預設的解析格式", platform::MsgIcon::Error);
        return;
    }
    const std::string path =
        FormatFilePath(m_templateFolder, m_config.TemplateSection->ReadString(name));
    if (FileExists(path)) {
        const TIniFile file(path);
        format.LoadFromIni(file);
        return;
    }
    // A name whose file is gone is deleted from [current] and the section is reloaded, so the
    // setting no longer names the missing file.
    current.DeleteKey("template");
    current.Reload();
    std::string quoted;
    // Single quotes are doubled because the name is shown inside single quotes: a'b shows as
    // 'a''b'.
    for (char c : name)
        quoted += (c == '\'') ? std::string("''") : std::string(1, c);
    ShowProgramBox(m_boxParent, "找不到預設的 '" + quoted + "' 格式檔案，\n請重新指定預設格式。",
                   platform::MsgIcon::Error);
}

void TStartUp::CreateGatewayClients()
{
    const std::string host = m_config.HostSection->ReadString("Ip");
    const std::int32_t port = m_config.HostSection->ReadInteger("Port");
    // Looping over pointers to the two members gives both clients the same setup: built with the
    // process id, with the [host] Ip and Port.
    for (std::unique_ptr<TKestrinApi> *client : {&m_gateway, &m_uploadGateway}) {
        *client = std::make_unique<TKestrinApi>(static_cast<std::int32_t>(m_processId));
        (*client)->host = host;
        (*client)->port = port;
    }
    // The coordinator is told only after both clients exist.
    m_work.SetGatewayReady();
}
