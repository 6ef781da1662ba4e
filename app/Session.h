// The program's long-lived state: configuration, modes, database, gateway clients, upload, imports.
#pragma once
#include <QObject>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "app/BusyState.h"
#include "app/MainUnit.h"
#include "foundation/BusyCoordinator.h"
#include "foundation/Configuration.h"

class QWidget;
class TCustomer;
class TFormatExpression;
class TKestrinApi;
class TLogger;
class TMyRegExpr;
class TMyTimer;
class TStartUp;
class TTimerThread;
class TWaybill;
class TWaybillDb;
class TWaybillEx;
struct TPrintServices;
template <typename T> class TTypedList;
namespace platform { class Event; class ResourceLibrary; }

// Owns what the program keeps from its start to its close; the window and its
// pages reach it through typed operations and never own a piece of it. Needs
// no widget: services and their tests use it without a window.
class TSession : public QObject {
    Q_OBJECT

public:
    using TParameters = std::vector<std::string>;
    // Told the name of each object as it is freed.
    using TFreed = std::function<void(const char *what)>;
    // The hooks that replace what leaves the program.
    using TUpdaterStarter = std::function<void(const std::string &program, const std::string &argument)>;
    using TWebAddressOpener = std::function<void(const std::string &address)>;
    using TRestartStarter =
        std::function<void(const std::string &program, const std::vector<std::string> &arguments)>;

    TSession();
    ~TSession() override;
    TSession(const TSession &) = delete;
    TSession &operator=(const TSession &) = delete;

    // ---- Start-up ----------------------------------------------------------------
    // The start's steps on this session's configuration, modes and work.
    std::unique_ptr<TStartUp> MakeStartUp(TParameters parameters, TLogger &logger,
                                          QWidget *boxParent);
    // What each phase of the start made, taken over.
    void TakeStartUpObjects(TStartUp &startUp);
    void TakeDatabase(TStartUp &startUp);
    void TakeOptions(TStartUp &startUp);
    void TakeGatewayClients(TStartUp &startUp);
    // The format matcher, the contract flags and the owning lists, empty.
    void CreateWorkObjects();
    void CreateImportFormat();
    void CreatePrintServices();

    // ---- Configuration and modes ---------------------------------------------
    // The views still read and write their files; the session owns them.
    const TConfiguration &Configuration() const { return m_configuration; }
    const TBusyState &Modes() const { return m_modes; }
    void SetMode(bool TBusyState::*mode, bool on);
    TBusyCoordinator &Work() { return m_work; }
    const TBusyCoordinator &Work() const { return m_work; }

    // A folder of [directory] as the program uses it: a relative setting lies
    // in the application folder; empty when not set.
    std::string FolderSetting(const char *key, const char *fallback = "") const;
    // A line of the program's log, with its process id.
    void Log(const char *level, const char *tag, const std::string &text) const;

    // ---- Facts of the start ---------------------------------------------------
    std::uint32_t ProcessId() const { return m_processId; }
    const std::string &ComputerName() const { return m_computerName; }
    const std::string &DatabaseFile() const { return m_databasePath; }
    const std::string &TemplateFolder() const { return m_templateFolder; }
    const std::string &PaperLibraryFile() const { return m_paperLibraryPath; }
    platform::ResourceLibrary *PaperResources() const { return m_paperLibrary.get(); }
    const std::string &InstalledSchemaVersion() const { return m_installedVersion; }
    const std::string &EditionName() const { return m_editionName; }

    // ---- Limits and print offsets ---------------------------------------------
    double PrintOffsetX() const { return m_offsetX; }
    double PrintOffsetY() const { return m_offsetY; }
    void SetPrintOffsets(double x, double y);
    std::int32_t CollectLimit() const { return m_collectLimit; }
    std::int32_t InsuranceMax() const { return m_insuranceMax; }
    std::int32_t InsuranceMin() const { return m_insuranceMin; }
    const std::int32_t &ReportMaxCount() const { return m_reportMaxCount; }
    void SetCollectLimit(std::int32_t limit) { m_collectLimit = limit; }
    void SetInsuranceRange(std::int32_t minimum, std::int32_t maximum);
    void SetReportMaxCount(std::int32_t count) { m_reportMaxCount = count; }

    // ---- Import and list options -----------------------------------------------
    // The fields the new-format dialog offers, with its last choices.
    const TImportFieldTable &ImportFieldTable() const { return m_importFieldTable; }
    // The rows given replace the first ones of the table; more are ignored.
    void SetImportFieldTable(std::span<const ImportFieldRow> rows);
    // The format last loaded reads its first row as a header.
    bool IsFirstRowHeader() const { return m_firstRowHeader; }
    void SetFirstRowHeader(bool on) { m_firstRowHeader = on; }
    // The waybill list shows every account's waybills.
    bool ShowAllAccounts() const { return m_showAllAccounts; }
    void SetShowAllAccounts(bool on) { m_showAllAccounts = on; }
    // Days without delivery ("yyyymmdd"), from the gateway at start.
    const std::vector<std::string> &OffDates() const { return m_offDates; }
    void SetOffDates(std::vector<std::string> dates) { m_offDates = std::move(dates); }

    // ---- Service objects (owned here, lent out) ------------------------------
    TWaybillDb *Database() const { return m_database.get(); }
    // The old connection is freed after the new one is in place.
    void ReplaceDatabase(std::unique_ptr<TWaybillDb> database);
    TKestrinApi *Gateway() const { return m_gateway.get(); }
    TKestrinApi *UploadGateway() const { return m_uploadGateway.get(); }
    TTimerThread *UploadWorker() const;
    // The stop event the upload thread shares.
    std::shared_ptr<platform::Event> UploadStopEvent() const { return m_stopEvent; }
    // The upload thread, suspended until the show sequence, told by the stop
    // event to end; it frees itself with this session.
    TTimerThread &CreateUploadThread();
    TMyTimer *Clock() const { return m_clock.get(); }
    TMyTimer &CreateClock();
    TMyRegExpr *FormatMatcher() const { return m_formatMatcher.get(); }
    TFormatExpression *FormatExpression() const { return m_formatExpression.get(); }
    TWaybillEx *ImportFormat() const { return m_importFormat.get(); }
    TPrintServices *PrintServices() const { return m_printServices.get(); }
    std::vector<std::string> *ContractFlags() const { return m_contractFlags.get(); }

    // The owning lists of imported waybills and receivers, report rows and the
    // statistics report's tables.
    TTypedList<TWaybill> *ImportWaybills() const { return m_importWaybills.get(); }
    TTypedList<TWaybill> *ReportWaybills() const { return m_reportWaybills.get(); }
    TTypedList<TCustomer> *ImportCustomers() const { return m_importCustomers.get(); }
    TTypedList<std::vector<std::string>> *StatisticsTablesA() const { return m_statisticsA.get(); }
    TTypedList<std::vector<std::string>> *StatisticsTablesB() const { return m_statisticsB.get(); }

    // The waybills of the label report being printed, not owned; the print
    // commands fill and empty the batch.
    const std::vector<TWaybill *> &LabelWaybills() const { return m_labelWaybills; }
    std::vector<TWaybill *> *LabelBatch() { return &m_labelWaybills; }

    // ---- What leaves the program ----------------------------------------------
    const TUpdaterStarter &UpdaterStarter() const { return m_updaterStarter; }
    const TWebAddressOpener &WebAddressOpener() const { return m_webAddressOpener; }
    const TRestartStarter &RestartStarter() const { return m_restartStarter; }
    void SetUpdaterStarter(TUpdaterStarter starter) { m_updaterStarter = std::move(starter); }
    void SetWebAddressOpener(TWebAddressOpener opener) { m_webAddressOpener = std::move(opener); }
    void SetRestartStarter(TRestartStarter starter) { m_restartStarter = std::move(starter); }

    // ---- Close, in the order the window frees its own objects between --------
    // The objects that call out: gateway clients, contract flags, the clock.
    void ReleaseCallers(const TFreed &freed);
    // The database, the lists, the format, the configuration; the upload
    // thread told to stop.
    void ReleaseState(const TFreed &freed);
    void ReleaseLabelWaybills(const TFreed &freed);

signals:
    // A mode was switched.
    void ModesChanged();

private:
    TConfiguration m_configuration;
    TBusyState m_modes;
    // What the program is busy with; it holds the upload thread meanwhile.
    TBusyCoordinator m_work;

    std::uint32_t m_processId = 0;
    std::string m_computerName;
    std::string m_databasePath;
    std::string m_templateFolder;
    std::string m_paperLibraryPath;
    std::unique_ptr<platform::ResourceLibrary> m_paperLibrary;
    std::string m_installedVersion;
    std::string m_editionName;

    double m_offsetX = 0;
    double m_offsetY = 0;
    std::int32_t m_collectLimit = 0;
    std::int32_t m_insuranceMax = 0;
    std::int32_t m_insuranceMin = 0;
    std::int32_t m_reportMaxCount = 0;

    TImportFieldTable m_importFieldTable = ImportFieldTableAtStart();
    bool m_firstRowHeader = false;
    bool m_showAllAccounts = false;
    std::vector<std::string> m_offDates;

    std::unique_ptr<TWaybillDb> m_database;
    std::unique_ptr<TKestrinApi> m_gateway;
    std::unique_ptr<TKestrinApi> m_uploadGateway;
    std::unique_ptr<std::vector<std::string>> m_contractFlags;
    // Frees itself when its run ends; a child of this session, so it never
    // outlives it.
    QPointer<TTimerThread> m_uploadThread;
    std::shared_ptr<platform::Event> m_stopEvent;
    std::unique_ptr<TMyTimer> m_clock;
    std::unique_ptr<TMyRegExpr> m_formatMatcher;
    // The accumulator of the format-expression matcher's handler; the order
    // import and the receiver import both evaluate through it.
    std::unique_ptr<TFormatExpression> m_formatExpression;
    std::unique_ptr<TTypedList<TWaybill>> m_importWaybills, m_reportWaybills;
    std::unique_ptr<TTypedList<TCustomer>> m_importCustomers;
    std::unique_ptr<TTypedList<std::vector<std::string>>> m_statisticsA, m_statisticsB;
    // The slots as construction binds them, for the print preparation.
    std::unique_ptr<TPrintServices> m_printServices;
    // The format last loaded, read by the row conversion.
    std::unique_ptr<TWaybillEx> m_importFormat;
    std::vector<TWaybill *> m_labelWaybills;

    TUpdaterStarter m_updaterStarter;
    TWebAddressOpener m_webAddressOpener;
    TRestartStarter m_restartStarter;
};
