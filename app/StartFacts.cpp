/*
 * Collects what the start-up found about this run in three phases, takes over its paper resource
 * library, and writes log lines tagged with the stored process id.
 */
#include "app/StartFacts.h"

#include "app/MainUnit.h"
#include "app/StartUp.h"
#include "foundation/Logger.h"
#include "platform/ResourceLibrary.h"

TStartFacts::TStartFacts() = default;
TStartFacts::~TStartFacts() = default;

void TStartFacts::TakeStartUpObjects(TStartUp &startUp)
{
    m_processId = startUp.LoggedProcessId();
    m_computerName = startUp.ComputerName();
    m_editionName = startUp.EditionName();
    m_paperLibraryPath = startUp.PaperLibraryFile();
    // Ownership of the paper library moves here, so it lives as long as these facts.
    m_paperLibrary = startUp.TakePaperResources();
}

void TStartFacts::TakeDatabaseFacts(const TStartUp &startUp)
{
    m_databasePath = startUp.DatabaseFile();
    m_installedVersion = startUp.InstalledSchemaVersion();
}

void TStartFacts::TakeOptions(const TStartUp &startUp) { m_templateFolder = startUp.TemplateFolderPath(); }

void TStartFacts::Log(const char *level, const char *tag, const std::string &text) const
{
    // Before TakeStartUpObjects runs, the process id is 0, so earlier log lines carry 0.
    MainLogger().Write(level, m_processId, tag, text);
}
