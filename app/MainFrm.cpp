/*
 * Builds the main window, runs its start-up and tears it down in a fixed order. Construct lays out
 * the window, logs the start and opens the configuration. It then checks that the configuration
 * and database files exist, opens the database, and wires the print services, pages and views.
 * After that it checks the schema version, loads the default import format, and creates the
 * gateway clients, the upload thread and the clock. Two checks end start-up early, and the
 * destructor tolerates the members they leave empty. The destructor first cuts signals into the
 * pages and the window, then frees objects one by one, naming each to the destruction observer.
 */
#include "app/MainFrm.h"
#include "app/WaybillListModel.h"
#include "app/Application.h"
#include "app/EventWatcher.h"
#include "app/MainUnit.h"
#include "app/SpinnerPanel.h"
#include "app/StringResources.h"
#include "app/WindowStyle.h"
#include "entry/mainform/EntryPage.h"
#include "print/PrintServices.h"
#include "print/CustomTallyBaseFrm.h"
#include "print/PrintWaybillFrm.h"
#include "print/mainform/PrintPage.h"

#include "foundation/Datetimeex.h"
#include "foundation/IniFile.h"
#include "foundation/Iniconfig.h"
#include "foundation/MyTimer.h"
#include "foundation/Myregexpr.h"
#include "platform/TextCompare.h"
#include "foundation/TimerThread.h"
#include "foundation/TypedList.h"
#include "foundation/SystemInfo.h"
#include "foundation/utils.h"
#include "gateway/Kestrin_api_a.h"
#include "gateway/mainform/GatewayPage.h"
#include "gateway/mainform/UploadPage.h"
#include "import/FormatExpression.h"
#include "import/WaybillEx.h"
#include "import/mainform/ImportPage.h"
#include "platform/AppFolder.h"
#include "platform/Event.h"
#include "platform/ResourceLibrary.h"
#include "store/Customer.h"
#include "store/Waybill.h"
#include "store/Waybilldb.h"

#include <QBuffer>
#include <QCheckBox>
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolTip>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <unistd.h>

// Set only by a window constructed while it is empty. Being a QPointer, it turns null when that
// window is destroyed.
QPointer<TMainForm> MainForm;

namespace {

// Falls back to the executable path when Qt lists no arguments, so parameter 0 always exists.
TMainForm::TParameters ProcessParameters()
{
    TMainForm::TParameters parameters;
    for (const QString &argument : QCoreApplication::arguments())
        parameters.push_back(argument.toStdString());
    if (parameters.empty())
        parameters.push_back(platform::ExePath());
    return parameters;
}

// An empty path, a directory, or any error reported through ec all count as absent.
bool FileExists(const std::string &path)
{
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// The whole command line as one text: parameters separated by blanks, one
// that holds a blank or is empty in double quotes.
std::string CommandLineText(const TMainForm::TParameters &parameters)
{
    std::string text;
    for (const std::string &parameter : parameters) {
        if (!text.empty())
            text += ' ';
        // For example, {"app", "a b", ""} gives: app "a b" "".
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
        // Compares addresses to leave out the comma before the first line only.
        if (&line != &lines.front())
            text += ',';
        bool quote = false;
        // Comparing c as unsigned char with ' ' catches the blank and every control character. For
        // example, {"a", "b,c", "x\"y"} gives: a,"b,c","x""y".
        for (unsigned char c : line)
            quote = quote || c <= ' ' || c == '"' || c == ',';
        if (!quote) {
            text += line;
            continue;
        }
        text += '"';
        for (char c : line)
            text += (c == '"') ? std::string("\"\"") : std::string(1, c);
        text += '"';
    }
    return text;
}

} // namespace

// The cast is only valid when this core is the base of a TMainForm, which is what MakeMainWindow
// constructs.
TMainForm &TMainFormCore::Shell() { return static_cast<TMainForm &>(*this); }

TMainForm::TMainForm(QWidget *owner) : TMainForm(owner, ProcessParameters()) {}

TMainForm::TMainForm(QWidget *owner, TParameters parameters)
    : TMainFormCore(owner, std::move(parameters))
{
    if (!MainForm)
        MainForm = this;
    Construct();
}

void TMainForm::Construct()
{
    // Font and style first: set afterwards, they would be handed down to
    // every widget already made and each would be laid out again.
    ApplyWindowSettings();
    BuildComponents();
    PrintWaybills.clear();
    // The sub-forms of hand entry and the tally-area order are made here,
    // each owned by the window, once their subsystems exist.
    PrintWaybillForm = new TPrintWaybillForm(this);
    frm_CustomTallyBase = new Tfrm_CustomTallyBase(this);
    EntryPage().BuildEntryForms();
    SetIsoDateFormat();
    SetNumLockState(true);
    // The validator accepts digits only, and an empty text still passes. PortOf turns an empty
    // port into the default.
    KestrinPortEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression("[0-9]*"), KestrinPortEdit));
    // Exceptions nobody caught go to this window while it lives. The destructor clears the handler
    // again.
    if (TApplication *app = TApplication::Instance()) {
        app->OnException = [this](QObject *sender, const std::string &className,
                                  const std::string &message) {
            AppException(sender, className, message);
        };
    }
    // The process's own id, never that of another process of the same name.
    ProcessId = static_cast<std::uint32_t>(::getpid());
    // The start is logged only after ProcessId is set, because Log writes the process id on each
    // line.
    LogStart();
    PcName = GetComputerNameText();

    const std::string folder = platform::AppFolder();
    // The database path is derived here and is not yet opened. With a folder of /opt/app/ and a
    // base name of app, it is /opt/app/db/app.sqlite.
    m_databaseCheckPath = folder + "db/" + platform::ExeBaseName() + ".sqlite";
    m_configCheckPath = MainConfigPath();

    OpenMainConfig();
    // Reads the current section, so it must run after OpenMainConfig. The sender check and
    // ReadCommandLine set the flags the next lines read.
    CheckSenderDefaults();
    ReadCommandLine();
    chb_IsAccountFree->setVisible(!IsAccountAgent);
    LoadPaperLibrary();
    // After a fatal stop nothing more of the start-up runs: above all the
    // database is not opened, which would leave an empty file behind.
    if (!CheckConfigurationAndDatabase())
        return;
    // The caption shows the checked database path, so it is set only once the files are known to
    // exist.
    SetWindowCaption();
    OpenDatabase();
    // The print services are made after the database, then handed to the gateway page and the
    // waybill print form before the buttons that print are connected.
    PrintServices = std::make_unique<TPrintServices>();
    GatewayPage().BindPrintServices(*PrintServices);
    PrintWaybillForm->Services = *PrintServices;
    connect(PrintWaybillButton, &QPushButton::clicked, this,
            [this] { PrintPage().PrintWaybillButtonClick(PrintWaybillButton); });
    connect(DuplicateButton, &QPushButton::clicked, this,
            [this] { PrintPage().DuplicateButtonClick(DuplicateButton); });
    PrintPage().BindScanPrint();
    BindListViews();
    SetUpDatePickers();
    BindSettingChanges();
    GatewayPage().BuildGatewayPageControls();
    BindSettingsAndNavigation();
    IsClockOn = true;
    SetUpPages();
    CreateOwningLists();

    FormatMatcher = std::make_unique<TMyRegExpr>();
    FormatMatcher->Expression = "(%[^%]+%)|[^%]+";

    TemplateFolder = folder + "template/";
    EnsureFolder(TemplateFolder);

    OpenOptionConfigs();
    // A version mismatch or an unreadable database stops here, before the import format, the
    // gateway clients, the upload thread and the clock are made. The destructor copes with those
    // members being empty.
    if (!CheckSchemaVersion())
        return;
    OpenPaperCodeReplaceConfigs();
    // LoadDefaultFormat dereferences ImportFormat, so the import format is created first.
    ImportPage().CreateImportFormat();
    LoadDefaultFormat();
    ContractFlags = std::make_unique<std::vector<std::string>>();
    // Both clients read the host section, so they are made after the configs are open and before
    // the page's lookups.
    CreateGatewayClients();
    GatewayPage().CreateGatewayLookups();
    IsGatewayIdle = true;
    if (IsGatewayIdle) {
        GatewayPage().RefreshOfflineMode();
        GatewayPage().RefreshVeskEnabled();
        GatewayPage().RefreshVisaEnabled();
        GatewayPage().RefreshPayEnabled();
    }
    // The thread and the clock come last, once everything their ticks reach exists.
    CreateUploadThread();
    CreateClockTimer();
}

void TMainForm::ApplyWindowSettings()
{
    QFont windowFont = font();
    windowFont.setPointSize(10);
    setFont(windowFont);
    // Keys reach the window's handlers before the focused control.
    QCoreApplication::instance()->installEventFilter(this);
    // Installs the style only when a TWindowStyle is not already active, so a second window keeps
    // the first one's style.
    if (!dynamic_cast<TWindowStyle *>(QApplication::style()))
        QApplication::setStyle(new TWindowStyle);
    QPalette tips = QToolTip::palette();
    tips.setColor(QPalette::ToolTipBase, QColor(255, 255, 0));
    QToolTip::setPalette(tips);
}

void TMainForm::LogStart()
{
    Log("INFO", "3481", CommandLineText(m_parameters));
    Log("INFO", "3482", "Start");
    // Each Add call appends to lines, so the vector is cleared between groups. Each group goes out
    // as one comma-joined log line.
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
    int major = 0, minor = 0, release = 0, build = 0;
    GetExeVersionNumbers(major, minor, release, build);
    // snprintf cuts output that is longer than the 64-byte buffer but always terminates it.
    char numbers[64];
    std::snprintf(numbers, sizeof numbers, "程式版本(含build)=%d.%d.%d.%d", major, minor, release,
                  build);
    Log("INFO", "3503", numbers);
}

// Can only clear IsSenderReady, never set it. A phone or a mobile number is enough: a sender with
// a name, an address and only a mobile number keeps the flag unchanged.
void TMainForm::CheckSenderDefaults()
{
    const bool hasName = !CurrentSection->ReadString("sender_name").empty();
    const bool hasAddress = !CurrentSection->ReadString("sender_address").empty();
    const bool hasPhone = !CurrentSection->ReadString("sender_phone").empty() ||
                          !CurrentSection->ReadString("sender_mobile").empty();
    if (!hasName || !hasAddress || !hasPhone)
        IsSenderReady = false;
}

// Without a configured name the library is drumvel.rcc in the application folder.
void TMainForm::LoadPaperLibrary()
{
    const std::string name = m_paperLibraryName.empty() ? "drumvel.rcc" : m_paperLibraryName;
    PaperLibraryPath = platform::AppFolder() + name;

    std::string error;
    // Opening the file first turns a missing or unreadable file into the system's error text. A
    // file that opens but is not a resource library gets its own message instead.
    if (FILE *file = std::fopen(PaperLibraryPath.c_str(), "rb"))
        std::fclose(file);
    else
        error = std::strerror(errno);
    if (error.empty()) {
        PaperLibrary = std::make_unique<platform::ResourceLibrary>(PaperLibraryPath);
        if (!PaperLibrary->IsLoaded()) {
            PaperLibrary.reset();
            error = "不是有效的資源檔案";
        }
    }
    // A failure shows a box and skips the paper.ini extraction but does not stop start-up, so
    // PaperLibrary may stay null afterwards.
    if (!error.empty()) {
        Log("ERROR", "3633", error);
        platform::ShowMessage(PaperLibraryPath + "\n\n" + error, ApplicationTitle(),
                              platform::MsgIcon::Error);
        return;
    }
    ExtractPaperIni();
}

void TMainForm::ExtractPaperIni()
{
    QBuffer stream;
    stream.open(QIODevice::ReadWrite);
    // Resource 256 of the library is read into an in-memory buffer before anything is written to
    // disk.
    if (!LoadResourceToStream(PaperLibrary.get(), 256, stream)) {
        Log("ERROR", "3645", "無法產生檔案 " + PaperIniName);
        return;
    }
    // Written through a temporary file, so a failed write never leaves half
    // a paper.ini.
    const std::string path = platform::AppFolder() + PaperIniName;
    const std::string partial = path + ".new";
    QFile file(QString::fromStdString(partial));
    // The write only counts when every byte is written and flushed. Only then is the temporary
    // file renamed over paper.ini.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
        file.write(stream.data()) == stream.data().size() && file.flush()) {
        file.close();
        std::error_code ec;
        std::filesystem::rename(partial, path, ec);
        if (!ec)
            return;
    }
    // On any failure the partial file is removed and the old paper.ini, if any, stays as it was.
    file.close();
    std::error_code ignored;
    std::filesystem::remove(partial, ignored);
    Log("ERROR", "3645", "無法產生檔案 " + PaperIniName);
}

bool TMainForm::CheckConfigurationAndDatabase()
{
    // Both checks report before the start stops, the configuration's first.
    bool fine = true;
    if (!FileExists(m_configCheckPath)) {
        const std::string reason = "無法開啟組態檔案: " + m_configCheckPath;
        Log("ERROR", "3653", reason);
        FatalStop(reason);
        fine = false;
    }
    // Checks the derived path, not DatabasePath, which OpenDatabase sets only later.
    if (!FileExists(m_databaseCheckPath)) {
        const std::string reason = "無法開啟指定的資料庫檔案: " + m_databaseCheckPath;
        Log("INFO", "3662", reason);
        FatalStop(reason);
        fine = false;
    }
    return fine;
}

// Shows a topmost error box and then terminates the application. Callers still return their own
// failure, so Construct goes no further.
void TMainForm::FatalStop(const std::string &reason)
{
    platform::MessageRequest request;
    request.text = "系統程序因為下列原因即將自動終止:\n\n" + reason;
    request.caption = ApplicationTitle();
    request.icon = platform::MsgIcon::Error;
    request.topmost = true;
    platform::ShowMessage(request);
    TerminateApplication();
}

void TMainForm::SetWindowCaption()
{
    // Yields "<string 2100> <version> (<edition>) - <database path>".
    const std::string caption = LoadStr(2100) + " " + GetExeVersion() + " (" + EditionName +
                                ") - " + m_databaseCheckPath;
    setWindowTitle(QString::fromStdString(caption));
}

void TMainForm::OpenDatabase()
{
    DatabasePath = m_databaseCheckPath;
    WaybillDb = std::make_unique<TWaybillDb>(DatabasePath, ProcessId);
    // The database's four events are forwarded to the core's handlers.
    WaybillDb->OnBeforeQuery = [this](TWaybillDb *sender) { WaybillDbBeforeQuery(sender); };
    WaybillDb->OnAfterQuery = [this](TWaybillDb *sender, bool success) {
        WaybillDbAfterQuery(sender, success);
    };
    WaybillDb->OnBeforeExecute = [this](TWaybillDb *sender) { WaybillDbBeforeExecute(sender); };
    WaybillDb->OnAfterExecute = [this](TWaybillDb *sender, bool success) {
        WaybillDbAfterExecute(sender, success);
    };
    InstalledDbVersion = WaybillDb->GetUserVersion();
    // An unreadable file is only recorded here. CheckSchemaVersion reports it later, after the
    // rest of the window is built.
    m_databaseUnreadable = WaybillDb->UnreadableReason();
}


bool TMainForm::CheckSchemaVersion()
{
    // A file that is no database has no version to compare: saying so sends
    // the user to the file, not to a database update.
    if (!m_databaseUnreadable.empty()) {
        Log("ERROR", "3940", "無法讀取資料庫檔案: " + DatabasePath + ", " + m_databaseUnreadable);
        FatalStop("無法讀取資料庫檔案: " + DatabasePath + "\n\n" + m_databaseUnreadable);
        return false;
    }
    const std::string expected = VersionSection->Values("database");
    // On a match both versions are logged, the expected one first.
    if (SameTextBytes(InstalledDbVersion, expected)) {
        Log("INFO", "3951", "指定的資料庫版本:" + expected);
        Log("INFO", "3953", "安裝的資料庫版本:" + InstalledDbVersion);
        return true;
    }
    // On a mismatch the user is told both version numbers and the application is terminated.
    // Construct then returns on the false result.
    Log("ERROR", "3942", "已安裝的資料庫版本編號 " + InstalledDbVersion + " 與系統指定的版本編號 " +
                             expected + " 不同。");
    ShowBox("安裝的資料庫版本編號 : " + InstalledDbVersion + "\n\n系統指定的版本編號 : " + expected +
                "\n\n請更新資料庫版本。",
            platform::MsgIcon::Error);
    TerminateApplication();
    return false;
}

void TMainForm::LoadDefaultFormat()
{
    // The current section names the default format, and the template section maps that name to a
    // format file.
    const std::string name = CurrentSection->ReadString("template");
    if (name.empty()) {
        ShowBox("沒有預設的解析格式", platform::MsgIcon::Error);
        return;
    }
    const std::string path = ImportPage().GetFormatFilePath(TemplateSection->ReadString(name));
    if (FileExists(path)) {
        const TIniFile format(path);
        ImportFormat->LoadFromIni(format);
        return;
    }
    // The stale key is deleted and the section reloaded, so the next start reports a missing
    // default instead of the same missing file.
    CurrentSection->DeleteKey("template");
    CurrentSection->Reload();
    std::string quoted;
    // Single quotes are doubled for the message, so a name it's shows as 'it''s'.
    for (char c : name)
        quoted += (c == '\'') ? std::string("''") : std::string(1, c);
    ShowBox("找不到預設的 '" + quoted + "' 格式檔案，\n請重新指定預設格式。", platform::MsgIcon::Error);
}

void TMainForm::CreateOwningLists()
{
    ImportCustomers = std::make_unique<TTypedList<TCustomer>>(true);
    ImportWaybills = std::make_unique<TTypedList<TWaybill>>(true);
    ReportWaybills = std::make_unique<TTypedList<TWaybill>>(true);
    StatisticsTablesA = std::make_unique<TTypedList<std::vector<std::string>>>(true);
    StatisticsTablesB = std::make_unique<TTypedList<std::vector<std::string>>>(true);
}

// Both clients get the same address and the process id, but they are separate objects, one for the
// window and one for uploads.
void TMainForm::CreateGatewayClients()
{
    const std::string host = HostSection->ReadString("Ip");
    const std::int32_t port = HostSection->ReadInteger("Port");
    KestrinApi = std::make_unique<TKestrinApi>(static_cast<std::int32_t>(ProcessId));
    KestrinApi->host = host;
    KestrinApi->port = port;
    UploadKestrinApi = std::make_unique<TKestrinApi>(static_cast<std::int32_t>(ProcessId));
    UploadKestrinApi->host = host;
    UploadKestrinApi->port = port;
}

void TMainForm::CreateUploadThread()
{
    // The stop event is shared with the thread. The destructor sets it so the thread can end.
    StopEvent = std::make_shared<platform::Event>();
    UploadThread = new TTimerThread(StopEvent, 10000, this);
    UploadThread->SuspendOnTick = true;
    UploadThread->OnTimer = [this](QObject *sender, bool &flag) {
        UploadPage().UploadTimerTick(sender, flag);
    };
    // Ticks and the end of the thread both go to the upload page. The thread is a child of the
    // window.
    UploadThread->OnTerminate = [this](QObject *sender) {
        UploadPage().UploadThreadTerminate(sender);
    };
    // The thread stays suspended until the show sequence.
}

void TMainForm::CreateClockTimer()
{
    ClockTimer = std::make_unique<TMyTimer>();
    ClockTimer->OnTimer = [this](QObject *sender) { ClockTimerTick(sender); };
}

// Reports a freed object to the test observer, if one is set.
void TMainForm::Freed(const char *what)
{
    if (DestructionObserver)
        DestructionObserver(what);
}

// QWidget deletes the child widgets after this class's destructor has run, and
// they hide, lose focus and resize on the way: none of that may call back into
// a window that is no longer a TMainForm.
void TMainForm::DetachFromWidgets()
{
    // The event watchers are deleted first, so none reacts while the children are torn down.
    qDeleteAll(findChildren<TEventWatcher *>());
    std::vector<const QObject *> receivers = PageObjects();
    receivers.push_back(this);
    const QList<QObject *> children = findChildren<QObject *>();
    // Disconnects qApp and every child from each page and from the window. Only the connections
    // into those receivers are cut, and the children's own signals stay connected elsewhere.
    for (const QObject *receiver : receivers) {
        disconnect(qApp, nullptr, receiver, nullptr);
        for (const QObject *child : children)
            disconnect(child, nullptr, receiver, nullptr);
    }
}

TMainForm::~TMainForm()
{
    DetachFromWidgets();
    // Each object is reset and then named, so the observer sees the order in which things are
    // actually freed.
    KestrinApi.reset();
    Freed("KestrinApi");
    UploadKestrinApi.reset();
    Freed("UploadKestrinApi");
    ContractFlags.reset();
    Freed("ContractFlags");
    ClockTimer.reset();
    Freed("ClockTimer");
    delete ProgressGauge;
    ProgressGauge = nullptr;
    Freed("ProgressGauge");
    // The list reads its rows through the connection.
    if (WaybillList)
        WaybillList->Clear();
    WaybillDb.reset();
    Freed("WaybillDb");
    ReportWaybills.reset();
    Freed("ReportWaybills");
    ImportWaybills.reset();
    Freed("ImportWaybills");
    ImportCustomers.reset();
    Freed("ImportCustomers");
    StatisticsTablesA.reset();
    Freed("StatisticsTablesA");
    StatisticsTablesB.reset();
    Freed("StatisticsTablesB");
    ImportFormat.reset();
    Freed("ImportFormat");
    FormatMatcher.reset();
    Freed("FormatMatcher");
    CodeLists.clear();
    Freed("CodeLists");

    // Sections that were never opened are skipped without a report, so an early stop in start-up
    // yields fewer names.
    std::unique_ptr<TIniConfig> *sections[] = {
        &DirectorySection, &HostSection, &SpecialZipSection, &TallyBaseSection,
        &AccountSection, &TimezoneSection, &AsapTimezoneSection, &OldTimezoneSection,
        &TemperatureSection, &PackageSizeSection, &DistanceSection, &FragilenessSection,
        &PrecisionSection, &CurrentSection, &FactorSection, &PrintSection,
        &QuerySection, &BarcodeSection, &PaperTypeSection, &TemplateSection,
        &PaperIdSection, &ReportOrderBySection, &ReportKindSection, &ReportDateQuerySection,
        &VersionSection, &RangeVisaModeSection, &RangePayModeSection, &TallyBaseModeSection,
        &DirectPrintModeSection, &ProductNameSection, &ReplaceSection,
    };
    for (std::unique_ptr<TIniConfig> *section : sections) {
        if (*section) {
            // The name is read before the reset, because the section cannot be asked for it
            // afterwards.
            const std::string name = (*section)->Section();
            section->reset();
            // The temporary string lives until the call ends, so its c_str is valid inside Freed.
            Freed(("[" + name + "]").c_str());
        }
    }
    // The ini files are freed after all the sections.
    std::pair<std::unique_ptr<TIniFile> *, const char *> files[] = {
        {&MainIni, "MainIni"},       {&KestrinIni, "KestrinIni"}, {&SpecialZipIni, "SpecialZipIni"},
        {&TallyBaseIni, "TallyBaseIni"}, {&DefaultIni, "DefaultIni"}, {&ReplaceIni, "ReplaceIni"},
        {&CodeIni, "CodeIni"},       {&PaperIni, "PaperIni"},
    };
    for (auto &[file, name] : files) {
        if (*file) {
            file->reset();
            Freed(name);
        }
    }

    // The upload thread looks at the event after each period and then ends;
    // the event is shared, so it stays valid for as long as the thread runs.
    if (StopEvent) {
        // The event is set before the shared pointer is dropped. The thread keeps its own share of
        // it.
        StopEvent->Set();
        Freed("StopEvent");
    }
    StopEvent.reset();

    // Deleting through the QPointer does nothing if the progress window is already gone.
    delete PrintProgressWindow.data();
    Freed("PrintProgressWindow");
    PrintWaybills.clear();
    Freed("PrintWaybills");
    // Removes the filter installed in ApplyWindowSettings, so no more events reach this window.
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
    // Clears the exception handler set in Construct, which captures this window.
    if (TApplication *app = TApplication::Instance())
        app->OnException = nullptr;
}

std::unique_ptr<TMainFormCore> MakeMainWindow(TMainFormCore::TParameters parameters)
{
    // The window is made without an owner and handed back as its shared core.
    return std::make_unique<TMainForm>(nullptr, std::move(parameters));
}
