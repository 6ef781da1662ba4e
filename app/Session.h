// The program's long-lived state, held in a few parts that the pages are built from.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "app/Connections.h"
#include "app/ExitHooks.h"
#include "app/ImportWorkspace.h"
#include "app/PrintWorkspace.h"
#include "app/Settings.h"
#include "app/StartFacts.h"
#include "app/WorkState.h"

class QWidget;
class TLogger;
class TStartUp;

// Owns what the program keeps from its start to its close, in parts that own
// their state and lend it; the window hands each page the parts it names.
// The operations below forward to the parts for the shell and start-up. Needs
// no widget: services and their tests use it without a window.
class TSession {
public:
    using TParameters = std::vector<std::string>;
    // Told the name of each object as it is freed.
    using TFreed = std::function<void(const char *what)>;
    using TUpdaterStarter = TExitHooks::TUpdaterStarter;
    using TWebAddressOpener = TExitHooks::TWebAddressOpener;
    using TRestartStarter = TExitHooks::TRestartStarter;

    TSession();
    ~TSession();
    TSession(const TSession &) = delete;
    TSession &operator=(const TSession &) = delete;

    // ---- The parts ---------------------------------------------------------------
    TSettings &Settings() { return *m_settings; }
    const TSettings &Settings() const { return *m_settings; }
    TWorkState &WorkState() { return *m_workState; }
    const TWorkState &WorkState() const { return *m_workState; }
    const TStartFacts &Facts() const { return *m_facts; }
    TConnections &Connections() { return *m_connections; }
    const TConnections &Connections() const { return *m_connections; }
    TImportWorkspace &Imports() { return *m_imports; }
    const TImportWorkspace &Imports() const { return *m_imports; }
    TPrintWorkspace &Printing() { return *m_printing; }
    const TPrintWorkspace &Printing() const { return *m_printing; }
    TExitHooks &ExitHooks() { return *m_exitHooks; }
    const TExitHooks &ExitHooks() const { return *m_exitHooks; }

    // ---- Start-up ----------------------------------------------------------------
    // The start's steps on this session's settings, modes and work.
    std::unique_ptr<TStartUp> MakeStartUp(TParameters parameters, TLogger &logger,
                                          QWidget *boxParent);
    // What each phase of the start made, taken over.
    void TakeStartUpObjects(TStartUp &startUp);
    void TakeDatabase(TStartUp &startUp);
    void TakeOptions(TStartUp &startUp);
    void TakeGatewayClients(TStartUp &startUp);
    // The format matcher and the owning lists, empty.
    void CreateWorkObjects();
    // The import format, its expression and the contract flags, empty.
    void CreateImportFormat();
    void CreatePrintServices();

    // ---- Configuration and modes ---------------------------------------------
    const TConfiguration &Configuration() const { return m_settings->Configuration(); }
    const TBusyState &Modes() const { return m_workState->Modes(); }
    void SetMode(bool TBusyState::*mode, bool on) { m_workState->SetMode(mode, on); }
    TBusyCoordinator &Work() { return m_workState->Work(); }
    const TBusyCoordinator &Work() const { return m_workState->Work(); }
    std::string FolderSetting(const char *key, const char *fallback = "") const
    {
        return m_settings->FolderSetting(key, fallback);
    }
    void Log(const char *level, const char *tag, const std::string &text) const { m_facts->Log(level, tag,
             text); }

    // ---- Facts of the start ---------------------------------------------------
    std::uint32_t ProcessId() const { return m_facts->ProcessId(); }
    const std::string &ComputerName() const { return m_facts->ComputerName(); }
    const std::string &DatabaseFile() const { return m_facts->DatabaseFile(); }
    const std::string &TemplateFolder() const { return m_facts->TemplateFolder(); }
    const std::string &PaperLibraryFile() const { return m_facts->PaperLibraryFile(); }
    platform::ResourceLibrary *PaperResources() const { return m_facts->PaperResources(); }
    const std::string &InstalledSchemaVersion() const { return m_facts->InstalledSchemaVersion(); }
    const std::string &EditionName() const { return m_facts->EditionName(); }

    // ---- Limits, print offsets, import and list options -----------------------
    double PrintOffsetX() const { return m_settings->PrintOffsetX(); }
    double PrintOffsetY() const { return m_settings->PrintOffsetY(); }
    void SetPrintOffsets(double x, double y) { m_settings->SetPrintOffsets(x, y); }
    std::int32_t CollectLimit() const { return m_settings->CollectLimit(); }
    std::int32_t InsuranceMax() const { return m_settings->InsuranceMax(); }
    std::int32_t InsuranceMin() const { return m_settings->InsuranceMin(); }
    const std::int32_t &ReportMaxCount() const { return m_settings->ReportMaxCount(); }
    void SetCollectLimit(std::int32_t limit) { m_settings->SetCollectLimit(limit); }
    void SetInsuranceRange(std::int32_t minimum, std::int32_t maximum)
    {
        m_settings->SetInsuranceRange(minimum, maximum);
    }
    void SetReportMaxCount(std::int32_t count) { m_settings->SetReportMaxCount(count); }
    const TImportFieldTable &ImportFieldTable() const { return m_settings->ImportFieldTable(); }
    void SetImportFieldTable(std::span<const ImportFieldRow> rows) { m_settings->SetImportFieldTable(rows); }
    bool IsFirstRowHeader() const { return m_settings->IsFirstRowHeader(); }
    void SetFirstRowHeader(bool on) { m_settings->SetFirstRowHeader(on); }
    bool ShowAllAccounts() const { return m_settings->ShowAllAccounts(); }
    void SetShowAllAccounts(bool on) { m_settings->SetShowAllAccounts(on); }
    const std::vector<std::string> &OffDates() const { return m_settings->OffDates(); }
    void SetOffDates(std::vector<std::string> dates) { m_settings->SetOffDates(std::move(dates)); }

    // ---- Connections --------------------------------------------------------------
    TWaybillDb *Database() const { return m_connections->Database(); }
    void ReplaceDatabase(std::unique_ptr<TWaybillDb> database);
    TKestrinApi *Gateway() const { return m_connections->Gateway(); }
    TKestrinApi *UploadGateway() const { return m_connections->UploadGateway(); }
    TTimerThread *UploadWorker() const { return m_connections->UploadWorker(); }
    std::shared_ptr<platform::Event> UploadStopEvent() const { return m_connections->UploadStopEvent(); }
    TTimerThread &CreateUploadThread() { return m_connections->CreateUploadThread(Work()); }
    TMyTimer *Clock() const { return m_connections->Clock(); }
    TMyTimer &CreateClock() { return m_connections->CreateClock(); }

    // ---- Import and print workspaces ------------------------------------------
    TMyRegExpr *FormatMatcher() const { return m_imports->FormatMatcher(); }
    TFormatExpression *FormatExpression() const { return m_imports->FormatExpression(); }
    TWaybillEx *ImportFormat() const { return m_imports->ImportFormat(); }
    TTypedList<TWaybill> *ImportWaybills() const { return m_imports->ImportWaybills(); }
    TTypedList<TCustomer> *ImportCustomers() const { return m_imports->ImportCustomers(); }
    TPrintServices *PrintServices() const { return m_printing->PrintServices(); }
    const std::vector<std::string> *ContractFlags() const { return m_printing->ContractFlags(); }
    void SetContractFlags(std::vector<std::string> flags) { m_printing->SetContractFlags(std::move(flags)); }
    TTypedList<TWaybill> *ReportWaybills() const { return m_printing->ReportWaybills(); }
    TTypedList<std::vector<std::string>> *StatisticsTablesA() const { return m_printing->StatisticsTablesA(); }
    TTypedList<std::vector<std::string>> *StatisticsTablesB() const { return m_printing->StatisticsTablesB(); }
    const std::vector<TWaybill *> &LabelWaybills() const { return m_printing->LabelBatch().Waybills(); }
    TLabelBatch &LabelBatch() { return m_printing->LabelBatch(); }

    // ---- What leaves the program ----------------------------------------------
    const TUpdaterStarter &UpdaterStarter() const { return m_exitHooks->UpdaterStarter(); }
    const TWebAddressOpener &WebAddressOpener() const { return m_exitHooks->WebAddressOpener(); }
    const TRestartStarter &RestartStarter() const { return m_exitHooks->RestartStarter(); }
    void SetUpdaterStarter(TUpdaterStarter starter) { m_exitHooks->SetUpdaterStarter(std::move(starter)); }
    void SetWebAddressOpener(TWebAddressOpener opener) { m_exitHooks->SetWebAddressOpener(std::move(opener)); }
    void SetRestartStarter(TRestartStarter starter) { m_exitHooks->SetRestartStarter(std::move(starter)); }

    // ---- Close, in the order the window frees its own objects between --------
    // The objects that call out: gateway clients, contract flags, the clock.
    void ReleaseCallers(const TFreed &freed);
    // The database, the lists, the format, the configuration; the upload
    // thread told to stop.
    void ReleaseState(const TFreed &freed);
    void ReleaseLabelWaybills(const TFreed &freed) { m_printing->ReleaseLabelBatch(freed); }

private:
    // Freed last, and its upload thread, a child of it, after every other part.
    std::unique_ptr<TConnections> m_connections;
    std::unique_ptr<TSettings> m_settings;
    std::unique_ptr<TWorkState> m_workState;
    std::unique_ptr<TStartFacts> m_facts;
    std::unique_ptr<TImportWorkspace> m_imports;
    std::unique_ptr<TPrintWorkspace> m_printing;
    std::unique_ptr<TExitHooks> m_exitHooks;
};
