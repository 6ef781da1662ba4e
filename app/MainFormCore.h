// The main window's shared state and the services its pages call: controls, busy state,
// configuration, long-lived objects, message boxes and the log.
#pragma once
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/BusyState.h"
#include "app/MainFrmWidgets.h"
#include "foundation/BusyCoordinator.h"
#include "foundation/Configuration.h"
#include "platform/MessageBox.h"
#include "platform/report/Report.h"
#include "platform/report/UserDataSet.h"

class TCustomer;
class TKestrinApi;
class TMyRegExpr;
class TMyTimer;
namespace platform { class ResourceLibrary; }
class TTimerThread;
class TWaybillListModel;
class TWaybill;
class TWaybillEx;
class TFormatExpression;
template <typename T> class TTypedList;
class TWaybillDb;
namespace platform { class Event; }
struct TPrintServices;
class TAddressLabel;
class TMainForm;
class TWaybillListPage;
class TDatabasePage;
class TGatewayPage;
class TUploadPage;
class TImportPage;
class TFormatPage;
class TPrintPage;
class TPrintSettingsPage;
class TEntryPage;
class TReceiverPage;
class TReportPage;

// What the main window's pages share. The shell (TMainForm) builds the window
// and runs its start-up; each page holds the methods of one part of it and
// reaches the shared state through this class, never through the shell.
class TMainFormCore : public QMainWindow,
                      protected TBusyState,
                      protected TConfiguration {
    friend class TWaybillListPage;
    friend class TDatabasePage;
    friend class TGatewayPage;
    friend class TUploadPage;
    friend class TImportPage;
    friend class TFormatPage;
    friend class TPrintPage;
    friend class TPrintSettingsPage;
    friend class TEntryPage;
    friend class TReceiverPage;
    friend class TReportPage;

public:
    // The program's parameters as the platform lists them; parameter 0 is
    // the program itself.
    using TParameters = std::vector<std::string>;

    TMainFormCore(QWidget *owner, TParameters parameters);
    ~TMainFormCore() override;

    // ---- The window's state for tests, benchmarks and services -----------------
    // Its controls are reached by object name (the widget struct's member names).
    TBusyState &BusyState() { return *this; }
    const TBusyState &BusyState() const { return *this; }
    TBusyCoordinator &Work() { return BusyWork; }
    const TBusyCoordinator &Work() const { return BusyWork; }
    TConfiguration &Configuration() { return *this; }
    const TConfiguration &Configuration() const { return *this; }
    std::unique_ptr<TWaybillDb> &Database() { return WaybillDb; }
    std::unique_ptr<TKestrinApi> &Gateway() { return KestrinApi; }
    std::unique_ptr<TKestrinApi> &UploadGateway() { return UploadKestrinApi; }
    QPointer<TTimerThread> &UploadWorker() { return UploadThread; }
    const QPointer<TTimerThread> &UploadWorker() const { return UploadThread; }
    TWaybillListModel *ListModel() const { return WaybillList; }
    TImageList &MenuImages() { return m_ui.MenuImageList; }
    TImageList &SpinnerImages() { return m_ui.SpinImageList; }
    std::uint32_t &LoggedProcessId() { return ProcessId; }
    std::string &ComputerName() { return PcName; }
    std::string &DatabaseFile() { return DatabasePath; }
    const std::string &DatabaseFile() const { return DatabasePath; }
    std::string &TemplateFolderPath() { return TemplateFolder; }
    std::string &PaperLibraryFile() { return PaperLibraryPath; }
    std::unique_ptr<platform::ResourceLibrary> &PaperResources() { return PaperLibrary; }
    std::string &InstalledSchemaVersion() { return InstalledDbVersion; }
    std::unique_ptr<std::vector<std::string>> &AccountContractFlags() { return ContractFlags; }
    double &PrintOffsetX() { return HorizontalOffset; }
    double &PrintOffsetY() { return VerticalOffset; }
    std::int32_t &CollectAmountLimit() { return CollectLimit; }
    std::int32_t &InsuranceMinimum() { return InsuranceMin; }
    std::int32_t &ReportRowLimit() { return ReportMaxCount; }
    QPointer<QWidget> &PrintProgress() { return PrintProgressWindow; }
    std::vector<TWaybill *> &LabelWaybills() { return PrintWaybills; }
    const std::vector<TWaybill *> &LabelWaybills() const { return PrintWaybills; }
    std::shared_ptr<platform::Event> &UploadStopEvent() { return StopEvent; }
    std::unique_ptr<TMyTimer> &Clock() { return ClockTimer; }
    std::unique_ptr<TMyRegExpr> &FormatExpressionMatcher() { return FormatMatcher; }
    std::unique_ptr<TTypedList<TCustomer>> &ImportedReceivers() { return ImportCustomers; }
    std::unique_ptr<TPrintServices> &PrintSlots() { return PrintServices; }
    std::unique_ptr<TWaybillEx> &ImportFormatObject() { return ImportFormat; }
    // Hooks that replace what leaves the program: the updater, the browser,
    // the restart; and a watch on the destructor's order.
    void SetUpdaterStarter(std::function<void(const std::string &, const std::string &)> starter)
    {
        UpdaterStarter = std::move(starter);
    }
    void SetWebAddressOpener(std::function<void(const std::string &)> opener)
    {
        WebAddressOpener = std::move(opener);
    }
    void SetRestartStarter(
        std::function<void(const std::string &, const std::vector<std::string> &)> starter)
    {
        RestartStarter = std::move(starter);
    }
    void SetDestructionObserver(std::function<void(const char *what)> observer)
    {
        DestructionObserver = std::move(observer);
    }

    // ---- Handlers and methods of this file's subsystem -----------------------

    // ---- The pages --------------------------------------------------------------
    TWaybillListPage &WaybillListPage() { return *m_waybillListPage; }
    TDatabasePage &DatabasePage() { return *m_databasePage; }
    TGatewayPage &GatewayPage() { return *m_gatewayPage; }
    TUploadPage &UploadPage() { return *m_uploadPage; }
    TImportPage &ImportPage() { return *m_importPage; }
    TFormatPage &FormatPage() { return *m_formatPage; }
    TPrintPage &PrintPage() { return *m_printPage; }
    TPrintSettingsPage &PrintSettingsPage() { return *m_printSettingsPage; }
    TEntryPage &EntryPage() { return *m_entryPage; }
    TReceiverPage &ReceiverPage() { return *m_receiverPage; }
    TReportPage &ReportPage() { return *m_reportPage; }

    // The pages as the receivers of the controls' signals.
    std::vector<const QObject *> PageObjects() const;

    // ---- Services every page may call ----------------------------------------
    // The window that owns this state.
    TMainForm &Shell();
    // Application-wide handler of exceptions no handler caught.
    void AppException(QObject *sender, const std::string &className, const std::string &message);
    void UpdateAccountCaptions();
    void ShowWaybillCount();

    // The four do-nothing events of the main database object.
    void WaybillDbBeforeQuery(TWaybillDb *sender);
    void WaybillDbAfterQuery(TWaybillDb *sender, bool success);
    void WaybillDbBeforeExecute(TWaybillDb *sender);
    void WaybillDbAfterExecute(TWaybillDb *sender, bool success);

    // The parameters the window was made with.
    const TParameters &Parameters() const { return m_parameters; }

    // Message boxes of the window: owned by it and topmost, the application
    // title as caption unless one is named.
    platform::MsgAnswer ShowBox(const std::string &text, platform::MsgIcon icon,
                                const std::string &caption = {},
                                platform::MsgButtons buttons = platform::MsgButtons::Ok,
                                std::optional<platform::MsgAnswer> defaultButton = std::nullopt);
    // The same boxes as the services the window hands them to see them.
    platform::BoxShower Boxes();

    // A folder of [directory] as the program uses it: a relative setting lies
    // in the application folder; empty when not set.
    std::string FolderSetting(const char *key, const char *fallback = "") const;

    // A line of the window's log, with its process id.
    void Log(const char *level, const char *tag, const std::string &text);

    // Defaults of a waybill before it is stored or printed.
    void FillWaybillDefaults(class TWaybill &waybill);
    void FillWaybillNumberDefaults(class TWaybill &waybill);
    bool IsAsapDeliveryArea(const std::string &receiverTovrel5, const std::string &senderTovrel5);
    void ShowPrintOffsets();
    std::unique_ptr<TWaybillDb> OpenOwnWaybillDb();

private:
    // What one page tells the others.
    void ConnectPages();

protected:
    // The controls, filled by the shell as it builds the window; each page is
    // handed them when it is made.
    TMainFormWidgets m_ui;

    // ---- State -----------------------------------------------------------------
    std::uint32_t ProcessId = 0;
    std::string PcName;
    std::string DatabasePath;
    std::string TemplateFolder;
    std::string PaperLibraryPath;
    std::unique_ptr<platform::ResourceLibrary> PaperLibrary;
    std::string InstalledDbVersion;
    std::unique_ptr<std::vector<std::string>> ContractFlags;
    Qt::CursorShape SavedCursor = Qt::ArrowCursor;
    double HorizontalOffset = 0;
    double VerticalOffset = 0;
    std::int32_t CollectLimit = 0;
    std::int32_t InsuranceMax = 0;
    std::int32_t InsuranceMin = 0;
    std::int32_t ReportMaxCount = 0;
    QPointer<QWidget> PrintProgressWindow;
    // The waybills of the label report being printed; not owned.
    std::vector<TWaybill *> PrintWaybills;

    // ---- Long-lived objects --------------------------------------------------
    std::unique_ptr<TWaybillDb> WaybillDb;
    std::unique_ptr<TKestrinApi> KestrinApi;
    std::unique_ptr<TKestrinApi> UploadKestrinApi;
    // Frees itself when its run ends; a child of the window, so it never
    // outlives it.
    QPointer<TTimerThread> UploadThread;
    // What the program is busy with; it holds the upload thread meanwhile.
    TBusyCoordinator BusyWork;
    std::shared_ptr<platform::Event> StopEvent;
    std::unique_ptr<TMyTimer> ClockTimer;
    std::unique_ptr<TMyRegExpr> FormatMatcher;
    // The accumulator of the format-expression matcher's handler; the order
    // import and the receiver import both evaluate through it.
    std::unique_ptr<TFormatExpression> FormatExpression;

    // Owning lists of imported waybills and receivers, report rows and the
    // statistics report's tables.
    std::unique_ptr<TTypedList<TWaybill>> ImportWaybills, ReportWaybills;
    std::unique_ptr<TTypedList<TCustomer>> ImportCustomers;
    std::unique_ptr<TTypedList<std::vector<std::string>>> StatisticsTablesA, StatisticsTablesB;

    // Tests watch the destructor free the window's objects in order.
    std::function<void(const char *what)> DestructionObserver;
    // The rows of WaybillListView, owned by the view.
    TWaybillListModel *WaybillList = nullptr;

    TParameters m_parameters;
    // Replaces the start of the updater (program path, its one argument).
    std::function<void(const std::string &program, const std::string &argument)> UpdaterStarter;
    // Replaces the browser for the web links.
    std::function<void(const std::string &address)> WebAddressOpener;
    // Replaces the start of the new instance after the gateway address was
    // saved (program path, its arguments).
    std::function<void(const std::string &program, const std::vector<std::string> &arguments)>
        RestartStarter;

    // The slots as construction binds them, for the print preparation.
    std::unique_ptr<TPrintServices> PrintServices;
    // The import format object: the format last loaded, read by the row conversion.
    std::unique_ptr<TWaybillEx> ImportFormat;
    // The pages, made with the window; each is handed the pages whose services
    // it calls, and tells the others through signals that this class connects.
    std::unique_ptr<TWaybillListPage> m_waybillListPage;
    std::unique_ptr<TDatabasePage> m_databasePage;
    std::unique_ptr<TGatewayPage> m_gatewayPage;
    std::unique_ptr<TUploadPage> m_uploadPage;
    std::unique_ptr<TFormatPage> m_formatPage;
    std::unique_ptr<TImportPage> m_importPage;
    std::unique_ptr<TPrintPage> m_printPage;
    std::unique_ptr<TPrintSettingsPage> m_printSettingsPage;
    std::unique_ptr<TEntryPage> m_entryPage;
    std::unique_ptr<TReceiverPage> m_receiverPage;
    std::unique_ptr<TReportPage> m_reportPage;
};

// A new main window made with these parameters, seen as its shared state and
// pages; its shell is reached through Shell().
std::unique_ptr<TMainFormCore> MakeMainWindow(TMainFormCore::TParameters parameters);
