// What the start found out about this run: process, computer, files and edition.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

class TStartUp;
namespace platform { class ResourceLibrary; }

// Fixed once the start has run; read by every page, written by nobody after.
class TStartFacts {
public:
    TStartFacts();
    ~TStartFacts();
    TStartFacts(const TStartFacts &) = delete;
    TStartFacts &operator=(const TStartFacts &) = delete;

    // What each phase of the start found, taken over.
    void TakeStartUpObjects(TStartUp &startUp);
    void TakeDatabaseFacts(const TStartUp &startUp);
    void TakeOptions(const TStartUp &startUp);

    std::uint32_t ProcessId() const { return m_processId; }
    const std::string &ComputerName() const { return m_computerName; }
    const std::string &DatabaseFile() const { return m_databasePath; }
    const std::string &TemplateFolder() const { return m_templateFolder; }
    const std::string &PaperLibraryFile() const { return m_paperLibraryPath; }
    platform::ResourceLibrary *PaperResources() const { return m_paperLibrary.get(); }
    const std::string &InstalledSchemaVersion() const { return m_installedVersion; }
    const std::string &EditionName() const { return m_editionName; }

    // A line of the program's log, with its process id.
    void Log(const char *level, const char *tag, const std::string &text) const;

private:
    std::uint32_t m_processId = 0;
    std::string m_computerName;
    std::string m_databasePath;
    std::string m_templateFolder;
    std::string m_paperLibraryPath;
    std::unique_ptr<platform::ResourceLibrary> m_paperLibrary;
    std::string m_installedVersion;
    std::string m_editionName;
};
