/*
 * Builds the session's seven parts at construction and forwards the start-up and close steps to
 * them. MakeStartUp comes first. The Take calls copy or move what each start phase produced into
 * the facts and the connections. The Create calls make the empty work objects. The two Release
 * calls free the parts' contents in a fixed order, naming each object to the callback.
 */
#include "app/Session.h"

#include "app/StartUp.h"
#include "platform/Event.h"
#include "store/Waybilldb.h"

TSession::TSession()
    : m_connections(std::make_unique<TConnections>()), m_settings(std::make_unique<TSettings>()),
      m_workState(std::make_unique<TWorkState>()), m_facts(std::make_unique<TStartFacts>()),
      m_imports(std::make_unique<TImportWorkspace>()), m_printing(std::make_unique<TPrintWorkspace>()),
      m_exitHooks(std::make_unique<TExitHooks>())
{
}

// The window's close frees everything in its order first; the upload thread
// is told to end before the parts go when a session ends without it.
TSession::~TSession()
{
    // The destructor body runs before any member is destroyed, so the stop event is set while
    // every part still exists. m_connections is declared first, so it is destroyed last.
    if (const std::shared_ptr<platform::Event> stop = m_connections->UploadStopEvent())
        stop->Set();
}

std::unique_ptr<TStartUp> TSession::MakeStartUp(TParameters parameters, TLogger &logger,
                                                QWidget *boxParent)
{
    return m_settings->MakeStartUp(std::move(parameters), *m_workState, logger, boxParent);
}

void TSession::TakeStartUpObjects(TStartUp &startUp) { m_facts->TakeStartUpObjects(startUp); }

void TSession::TakeDatabase(TStartUp &startUp)
{
    // The facts only read the start-up, through a const reference, while the connections take the
    // database from it.
    m_facts->TakeDatabaseFacts(startUp);
    m_connections->TakeDatabase(startUp);
}

void TSession::TakeOptions(TStartUp &startUp) { m_facts->TakeOptions(startUp); }

void TSession::TakeGatewayClients(TStartUp &startUp) { m_connections->TakeGatewayClients(startUp); }

void TSession::CreateWorkObjects()
{
    m_imports->CreateLists();
    m_printing->CreateReportLists();
}

void TSession::CreateImportFormat()
{
    m_imports->CreateImportFormat();
    m_printing->CreateContractFlags();
}

void TSession::CreatePrintServices() { m_printing->CreatePrintServices(); }

void TSession::ReplaceDatabase(std::unique_ptr<TWaybillDb> database)
{
    m_connections->ReplaceDatabase(std::move(database));
}

void TSession::ReleaseCallers(const TFreed &freed)
{
    // Gateway clients, contract flags and the clock go first, each reporting its name through the
    // same callback.
    m_connections->ReleaseGateways(freed);
    m_printing->ReleaseContractFlags(freed);
    m_connections->ReleaseClock(freed);
}

void TSession::ReleaseState(const TFreed &freed)
{
    // Each step names what it freed through the same callback, so the log shows this order:
    // database, report rows, import lists, statistics, format, configuration, and finally the
    // upload stop.
    m_connections->ReleaseDatabase(freed);
    m_printing->ReleaseReportWaybills(freed);
    m_imports->ReleaseLists(freed);
    m_printing->ReleaseStatistics(freed);
    m_imports->ReleaseFormat(freed);
    m_settings->ReleaseConfiguration(freed);
    m_connections->StopUpload(freed);
}
