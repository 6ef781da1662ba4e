/*
 * Runs the program's start as the window does, with a bare QMainWindow as host and only the
 * gateway page built, so that a test can place one tab on the session. Impl owns the session, the
 * host, the chrome and the gateway page, and keeps the caller's Stages; RunStart, ShowFirst and
 * Release call each stage at a fixed point. Show needs the start-up object that Construct makes,
 * so Construct comes first, and Start shows only after a start that did not stop early. The body
 * of Release runs once, whether the test or the destructor calls it first.
 */
#include "SessionKit.h"

#include "app/Connections.h"
#include "app/FirstShowing.h"
#include "app/ProgramBox.h"
#include "app/Session.h"
#include "app/Settings.h"
#include "app/StartFacts.h"
#include "app/StartUp.h"
#include "foundation/Logger.h"
#include "gateway/GatewayStartUpCheck.h"
#include "gui/gateway/AccountSheet.h"
#include "gui/gateway/GatewayPage.h"
#include "gui/widgets/FormRows.h"
#include "gui/widgets/MainFrmWidgets.h"
#include "gui/widgets/PageHost.h"
#include "platform/AppFolder.h"
#include "platform/Clock.h"
#include "store/Waybilldb.h"

#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QStatusBar>
#include <QToolBar>

namespace {


// The window a tab sits in, as much of it as a page asks for.
class KitHost : public QMainWindow, public TPageHost {
public:
    // Both references name members of Impl that are declared before host, so they are constructed
    // before it and destroyed after it.
    KitHost(TSession &session, SessionKit::Stages &stages) : m_session(session), m_stages(stages)
    {
        setObjectName("MainForm");
    }

    QWidget *Window() override { return this; }
    platform::MsgAnswer ShowBox(const std::string &text, platform::MsgIcon icon, const std::string &caption,
                                platform::MsgButtons buttons,
                                std::optional<platform::MsgAnswer> defaultButton) override
    {
        return ShowProgramBox(this, text, icon, caption, buttons, defaultButton);
    }
    void Log(const char *level, const char *tag, const std::string &text) override
    {
        m_session.Log(level, tag, text);
    }
    // The report is the class name in brackets followed by the message: class "X" with message
    // "bad" gives "[X]bad". It is logged under tag 3303 and shown in an error box.
    void AppException(QObject *, const std::string &className, const std::string &message) override
    {
        const std::string report = "[" + className + "]" + message;
        Log("EXCP", "3303", report);
        ShowProgramBox(this, UncaughtExceptionText(report), platform::MsgIcon::Error);
    }
    void UpdateAccountCaptions() override
    {
        // Without the stage, the shell's caption update does nothing here.
        if (m_stages.updateAccountCaptions)
            m_stages.updateAccountCaptions();
    }
    std::unique_ptr<TWaybillDb> OpenOwnWaybillDb() override
    {
        // Each call makes a new database object on the session's file and process id, and the
        // caller owns it.
        return std::make_unique<TWaybillDb>(m_session.DatabaseFile(), m_session.ProcessId());
    }

private:
    TSession &m_session;
    SessionKit::Stages &m_stages;
};

// Stages left empty are skipped, so a test sets only the points it joins.
void Call(const std::function<void()> &stage)
{
    if (stage)
        stage();
}

} // namespace

struct SessionKit::Impl {
    // Members are initialised in declaration order, so parameters, stages and session exist before
    // host is given references to them.
    explicit Impl(std::vector<std::string> parameters)
        : parameters(parameters.empty() ? std::vector<std::string>{platform::AppFolder() + platform::ExeBaseName()}
                                        : std::move(parameters)),
          host(session, stages)
    {
        // The chrome fills ui before the gateway page is handed ui.
        MakeChrome();
        gateway = std::make_unique<TGatewayPage>(host, ui, session.Settings(), session.WorkState(),
                                                 session.Facts(), session.Connections(), session.Printing(),
                                                 session.ExitHooks());
        // The start's account check answers through the account sheet.
        TAccountSheet *accounts = gateway->BuildAccountSheet();
        // As the host's child, the sheet is deleted with the window; it stays hidden because only
        // the start's account check uses it.
        accounts->setParent(&host);
        accounts->hide();
    }
    ~Impl() { Release(); }

    // The window's own order: the callers of the gateway first, the rows
    // before the connection they read through, the state last.
    void Release()
    {
        // The flag turns a second call, such as the destructor's after a test's own Release, into
        // a no-op.
        if (released)
            return;
        released = true;
        // The freed callback ignores each name it is given.
        const TSession::TFreed freed = [](const char *) {};
        session.ReleaseCallers(freed);
        // The tab's release stage runs after the callers are released and before the state, so its
        // readers let go of the connection while the connection still exists.
        Call(stages.release);
        session.ReleaseState(freed);
        session.ReleaseLabelWaybills(freed);
    }

    void MakeChrome()
    {
        ui.StatusBar = form::Named(new QStatusBar(&host), "StatusBar");
        host.setStatusBar(ui.StatusBar);
        ui.StatusTextPanel = form::Named(new QLabel(ui.StatusBar), "StatusTextPanel");
        ui.StatusBar->addWidget(ui.StatusTextPanel, 1);
        ui.ProgressGauge = form::Named(new QProgressBar(ui.StatusBar), "ProgressGauge");
        // The gauge spans 0 to 1000 and starts hidden.
        ui.ProgressGauge->setRange(0, 1000);
        ui.ProgressGauge->hide();
        ui.MenuToolBar = form::Named(new QToolBar(&host), "MenuToolBar");
        host.addToolBar(ui.MenuToolBar);
    }

    bool RunStart();
    void ShowFirst();

    std::vector<std::string> parameters;
    Stages stages;
    TSession session;
    KitHost host;
    TMainFormWidgets ui;
    std::unique_ptr<TGatewayPage> gateway;
    std::unique_ptr<TStartUp> startUp;
    bool released = false;
};

// The window's start (its construction), step for step.
bool SessionKit::Impl::RunStart()
{
    // The host is the parent of the start's boxes.
    startUp = session.MakeStartUp(parameters, MainLogger(), &host);
    Call(stages.build);
    const bool opened = startUp->OpenDatabase();
    // The session takes the start's objects even when the database failed to open, so a test can
    // inspect them after a false return.
    session.TakeStartUpObjects(*startUp);
    if (!opened)
        return false;
    session.TakeDatabase(*startUp);
    session.CreatePrintServices();
    gateway->BindPrintServices(*session.PrintServices());
    Call(stages.printServices);
    Call(stages.bind);
    session.SetMode(&TBusyState::IsClockOn, true);
    session.CreateWorkObjects();
    const bool optionsRead = startUp->OpenOptions();
    // Options are taken before the failure check, so the session holds what was read even when the
    // start stops here.
    session.TakeOptions(*startUp);
    if (!optionsRead)
        return false;
    // Either the stage or the default must leave an import format in place, because
    // LoadDefaultFormat below dereferences it.
    if (stages.importFormat)
        stages.importFormat();
    else
        session.Imports().CreateImportFormat();
    session.Printing().CreateContractFlags();
    startUp->LoadDefaultFormat(*session.ImportFormat());
    startUp->CreateGatewayClients();
    session.TakeGatewayClients(*startUp);
    gateway->CreateGatewayLookups();
    // The gateway flags are refreshed only while the work coordinator reports the gateway idle.
    if (session.Work().GatewayIdle()) {
        gateway->RefreshOfflineMode();
        gateway->RefreshVeskEnabled();
        gateway->RefreshVisaEnabled();
        gateway->RefreshPayEnabled();
    }
    // No tick uploads here: a kit's test uploads on its own.
    session.CreateUploadThread();
    return true;
}

// The window's first showing without the pages the kit does not build.
void SessionKit::Impl::ShowFirst()
{
    const TFirstShowing first(session.Settings(), session.Facts(), session.Connections());
    first.EnsureWorkingFolders();
    session.Settings().ReadPrintOffsets();
    first.ReadLimits();
    first.ReadHeaderRowOption();
    first.ReadAllAccountsOption();
    first.ApplyGatewayAddress();
    {
        // The gateway stays held as busy for this whole block, including the tab's show stage. The
        // hold is let go at the closing brace, before the code lists load and the upload resumes.
        const TBusyHold checking = session.Work().Hold(TBusy::Gateway);
        gateway->StartUpCheck().Run(platform::Now().date());
        first.ReportInstallation();
        host.UpdateAccountCaptions();
        gateway->StartUpVersionCheck();
        first.LoadProductNames();
        first.LoadSpecialZips();
        first.LoadOffDates();
        first.MergeSubBases();
        Call(stages.show);
    }
    startUp->LoadCodeLists();
    session.Work().ResumeUpload();
}

SessionKit::SessionKit(std::vector<std::string> parameters) : m_impl(std::make_unique<Impl>(std::move(parameters)))
{
}

SessionKit::~SessionKit() = default;

bool SessionKit::Construct(Stages stages)
{
    // The stages are stored in Impl rather than passed down, because Release and the host's
    // caption update read them later.
    m_impl->stages = std::move(stages);
    return m_impl->RunStart();
}

void SessionKit::Release() { m_impl->Release(); }

bool SessionKit::Start(Stages stages)
{
    if (!Construct(std::move(stages)))
        return false;
    Show();
    return true;
}

void SessionKit::Show() { m_impl->ShowFirst(); }

// Host and Window return the same object through its two bases.
TPageHost &SessionKit::Host() { return m_impl->host; }
QMainWindow &SessionKit::Window() { return m_impl->host; }
TMainFormWidgets &SessionKit::Ui() { return m_impl->ui; }
TGatewayPage &SessionKit::GatewayPage() { return *m_impl->gateway; }
TSettings &SessionKit::Settings() { return m_impl->session.Settings(); }
TWorkState &SessionKit::WorkState() { return m_impl->session.WorkState(); }
const TStartFacts &SessionKit::Facts() { return m_impl->session.Facts(); }
TConnections &SessionKit::Connections() { return m_impl->session.Connections(); }
TImportWorkspace &SessionKit::Imports() { return m_impl->session.Imports(); }
TPrintWorkspace &SessionKit::Printing() { return m_impl->session.Printing(); }
TExitHooks &SessionKit::ExitHooks() { return m_impl->session.ExitHooks(); }
const TConfiguration &SessionKit::Configuration() { return m_impl->session.Configuration(); }
const TBusyState &SessionKit::Modes() { return m_impl->session.Modes(); }
TBusyCoordinator &SessionKit::Work() { return m_impl->session.Work(); }
