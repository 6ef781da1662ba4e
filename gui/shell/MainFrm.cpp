/*
 * Builds the main window, runs its start-up and tears it down. Construct runs a fixed sequence.
 * The window's font, style and controls come first. A TStartUp object then opens the database and
 * the options, and the session takes what it made after each step. If either step fails, the rest
 * of the sequence is skipped, so a window may be left partly bound. The destructor first cuts the
 * signal connections from the application and the child widgets, then releases the session's
 * objects in a fixed order and reports each one to the destruction observer.
 */
#include "gui/shell/MainFrm.h"
#include "gui/settings/SettingsTab.h"
#include "gui/list/WaybillListPanel.h"
#include "gui/list/WaybillListPage.h"
#include "app/WaybillListModel.h"
#include "gui/shell/Application.h"
#include "app/ClockSchedule.h"
#include "app/EventWatcher.h"
#include "app/MainUnit.h"
#include "gui/shell/SpinnerPanel.h"
#include "app/StartUp.h"
#include "app/StringResources.h"
#include "gui/settings/DatabasePage.h"
#include "gui/shell/WindowStyle.h"
#include "gui/entry/EntryPage.h"
#include "print/PrintServices.h"
#include "gui/print/PrintPage.h"
#include "gui/waybill/WaybillTab.h"

#include "foundation/IniFile.h"
#include "foundation/Iniconfig.h"
#include "foundation/MyTimer.h"
#include "foundation/Myregexpr.h"
#include "foundation/TimerThread.h"
#include "foundation/TypedList.h"
#include "foundation/utils.h"
#include "gateway/Kestrin_api_a.h"
#include "gui/gateway/GatewayPage.h"
#include "gui/gateway/UploadPage.h"
#include "import/FormatExpression.h"
#include "import/WaybillEx.h"
#include "gui/import/FormatPage.h"
#include "gui/import/ImportPage.h"
#include "platform/AppFolder.h"
#include "platform/Event.h"
#include "platform/ResourceLibrary.h"
#include "store/Customer.h"
#include "store/Waybill.h"
#include "store/Waybilldb.h"

#include <QCheckBox>
#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QToolTip>

// Only the first TMainForm constructed sets this. Being a QPointer, it becomes null when that
// window is destroyed, and the next window made can then take its place.
QPointer<TMainForm> MainForm;

namespace {

// Reads Qt's argument list. If that list is empty, the executable path is added, so
// Parameters()[0] exists in every case.
TMainForm::TParameters ProcessParameters()
{
    TMainForm::TParameters parameters;
    for (const QString &argument : QCoreApplication::arguments())
        parameters.push_back(argument.toStdString());
    if (parameters.empty())
        parameters.push_back(platform::ExePath());
    return parameters;
}

} // namespace

// The static_cast depends on this object really being a TMainForm, which is how MakeMainWindow and
// TMainForm's constructors create it.
TMainForm &TMainFormCore::Shell() { return static_cast<TMainForm &>(*this); }

TMainForm::TMainForm(QWidget *owner) : TMainForm(owner, ProcessParameters()) {}

TMainForm::TMainForm(QWidget *owner, TParameters parameters)
    : TMainFormCore(owner, std::move(parameters))
{
    // Later windows leave MainForm pointing at the first one while that window is alive.
    if (!MainForm)
        MainForm = this;
    // Construct runs from the derived constructor, so TMainForm's overrides are the ones in effect
    // while it runs.
    Construct();
}

void TMainForm::Construct()
{
    // Font and style first: set afterwards, they would be handed down to
    // every widget already made and each would be laid out again.
    ApplyWindowSettings();
    BuildComponents();
    // The sub-forms of hand entry and the tally-area order are made here,
    // each owned by the window, once their subsystems exist.
    m_waybillTab->BuildForms();
    SetNumLockState(true);
    // Exceptions that no handler caught go to AppException. The destructor resets OnException so
    // the application never calls into a window that has been freed.
    if (TApplication *app = TApplication::Instance()) {
        app->OnException = [this](QObject *sender, const std::string &className,
                                  const std::string &message) {
            AppException(sender, className, message);
        };
    }
    m_startUp = Session().MakeStartUp(m_parameters, MainLogger(), this);
    // The session takes the start-up's objects and the command-line modes are shown whether or not
    // the database opened. After that, a failed open stops construction before the caption, the
    // print services, the pages and the clock.
    const bool opened = m_startUp->OpenDatabase();
    Session().TakeStartUpObjects(*m_startUp);
    ShowCommandLineModes();
    if (!opened)
        return;
    SetWindowCaption();
    TakeDatabase();
    // The print services are created before the gateway page and the waybill tab bind to them, and
    // both are handed the session's object.
    Session().CreatePrintServices();
    GatewayPage().BindPrintServices(*Session().PrintServices());
    m_waybillTab->AttachPrintServices(*Session().PrintServices());
    m_waybillTab->Bind();
    BindListViews();
    SetUpDatePickers();
    BindSettingChanges();
    GatewayPage().BuildGatewayPageControls();
    BindSettingsAndNavigation();
    Session().SetMode(&TBusyState::IsClockOn, true);
    SetUpPages();
    // Creates the work objects before the options are read, because the Work().GatewayIdle() check
    // further down depends on them.
    Session().CreateWorkObjects();

    // The session takes the options even if reading them failed. A failure stops construction
    // before the import format, the gateway clients, the upload thread and the clock are created.
    const bool optionsRead = m_startUp->OpenOptions();
    Session().TakeOptions(*m_startUp);
    if (!optionsRead)
        return;
    ImportPage().CreateImportFormat();
    Session().Printing().CreateContractFlags();
    // Loads the default format into the import format that ImportPage created two lines above.
    m_startUp->LoadDefaultFormat(*Session().ImportFormat());
    m_startUp->CreateGatewayClients();
    Session().TakeGatewayClients(*m_startUp);
    GatewayPage().CreateGatewayLookups();
    if (Session().Work().GatewayIdle()) {
        GatewayPage().RefreshOfflineMode();
        GatewayPage().RefreshVeskEnabled();
        GatewayPage().RefreshVisaEnabled();
        GatewayPage().RefreshPayEnabled();
    }
    CreateUploadThread();
    DatabasePage().AttachDeliveredPurge();
    // The clock is created last, so its first tick finds every object above already made.
    CreateClockTimer();
}

void TMainForm::ApplyWindowSettings()
{
    QFont windowFont = font();
    windowFont.setPointSize(10);
    setFont(windowFont);
    // Keys reach the window's handlers before the focused control.
    QCoreApplication::instance()->installEventFilter(this);
    // The style is replaced only when the current one is not a TWindowStyle, so a second window
    // leaves the existing style in place.
    if (!dynamic_cast<TWindowStyle *>(QApplication::style()))
        QApplication::setStyle(new TWindowStyle);
    QPalette tips = QToolTip::palette();
    // QToolTip's palette is application-wide, so every tooltip gets the yellow background.
    tips.setColor(QPalette::ToolTipBase, QColor(255, 255, 0));
    QToolTip::setPalette(tips);
}

void TMainForm::ShowCommandLineModes()
{
    // The station edition's home button shows its own image.
    const bool station = Session().Modes().IsAccountAgent;
    if (station)
        m_ui.HomeToolButton->setIcon(QIcon(m_ui.MenuImageList.Images[5]));
    m_waybillTab->ShowModes();
}

void TMainForm::SetWindowCaption()
{
    // Gives resource string 2100, a space, the version, the edition name in brackets, " - ", then
    // the database file path.
    const std::string caption = LoadStr(2100) + " " + GetExeVersion() + " (" + Session().EditionName() +
                                ") - " + m_startUp->DatabaseFile();
    setWindowTitle(QString::fromStdString(caption));
}

void TMainForm::TakeDatabase()
{
    Session().TakeDatabase(*m_startUp);
    TWaybillDb *const WaybillDb = Session().Database();
    // Routes the four query and execute events of the session's database to the core's handlers.
    WaybillDb->OnBeforeQuery = [this](TWaybillDb *sender) { WaybillDbBeforeQuery(sender); };
    WaybillDb->OnAfterQuery = [this](TWaybillDb *sender, bool success) {
        WaybillDbAfterQuery(sender, success);
    };
    WaybillDb->OnBeforeExecute = [this](TWaybillDb *sender) { WaybillDbBeforeExecute(sender); };
    WaybillDb->OnAfterExecute = [this](TWaybillDb *sender, bool success) {
        WaybillDbAfterExecute(sender, success);
    };
}

void TMainForm::CreateUploadThread()
{
    TTimerThread &UploadThread = Session().CreateUploadThread();
    UploadThread.OnTimer = [this](QObject *sender, bool &flag) {
        UploadPage().UploadTimerTick(sender, flag);
    };
    UploadThread.OnTerminate = [this](QObject *sender) {
        UploadPage().UploadThreadTerminate(sender);
    };
    // The thread stays suspended until the show sequence.
}

void TMainForm::CreateClockTimer()
{
    Session().CreateClock().OnTimer = [this](QObject *sender) { ClockTimerTick(sender); };
}

void TMainForm::Freed(const char *what)
{
    // Freed does nothing when no observer has been set.
    if (DestructionObserver)
        DestructionObserver(what);
}

// QWidget deletes the child widgets after this class's destructor has run, and
// they hide, lose focus and resize on the way: none of that may call back into
// a window that is no longer a TMainForm.
void TMainForm::DetachFromWidgets()
{
    // The event watchers are deleted outright rather than just disconnected.
    qDeleteAll(findChildren<TEventWatcher *>());
    FormatPage().Detach();
    std::vector<const QObject *> receivers = PageObjects();
    receivers.push_back(this);
    const std::vector<const QObject *> settings = m_settingsTab->Receivers();
    receivers.insert(receivers.end(), settings.begin(), settings.end());
    const QList<QObject *> children = findChildren<QObject *>();
    // Receivers are the pages, the window itself and the settings tab's objects. Every connection
    // from qApp or from any child object to each of them is cut, which costs the number of
    // receivers times the number of children in disconnect calls.
    for (const QObject *receiver : receivers) {
        disconnect(qApp, nullptr, receiver, nullptr);
        for (const QObject *child : children)
            disconnect(child, nullptr, receiver, nullptr);
    }
}

TMainForm::~TMainForm()
{
    // Detaching comes before anything is freed, so child widgets that are hidden or resized during
    // teardown reach no handler.
    DetachFromWidgets();
    const TSession::TFreed freed = [this](const char *what) { Freed(what); };
    // The observer sees the objects in this order: the session's callers, "ProgressGauge", the
    // state, "PrintProgressWindow", then the label waybills.
    Session().ReleaseCallers(freed);
    delete m_ui.ProgressGauge;
    // The gauge pointer is set to null so that later teardown code never touches the deleted
    // widget.
    m_ui.ProgressGauge = nullptr;
    Freed("ProgressGauge");
    // The list reads its rows through the connection.
    if (TWaybillListModel *rows = ListModel())
        rows->Clear();
    Session().ReleaseState(freed);
    PrintPage().ClosePrintProgress();
    Freed("PrintProgressWindow");
    Session().ReleaseLabelWaybills(freed);
    // Removes the application event filter that ApplyWindowSettings installed.
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
    if (TApplication *app = TApplication::Instance())
        app->OnException = nullptr;
}

std::unique_ptr<TMainFormCore> MakeMainWindow(TMainFormCore::TParameters parameters)
{
    // The window is created with no owner, and the returned pointer owns it.
    return std::make_unique<TMainForm>(nullptr, std::move(parameters));
}
