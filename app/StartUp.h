// The program's start without its window: checks, configuration, database and gateway clients.
#pragma once
#include "app/ConfigFiles.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QWidget;
class TKestrinApi;
class TLogger;
class TWaybillDb;
class TWaybillEx;
class TBusyCoordinator;
struct TBusyState;
class TWorkState;
struct TConfiguration;
namespace platform { class ResourceLibrary; }

// Runs the steps of the start that need no window, in the window's order, on
// the configuration and busy state it is given. The window runs its own steps
// between the phases and takes the objects made; a phase that answers false
// has shown a fatal stop, and nothing more of the start may run. Boxes that
// belong to the window go over boxParent.
class TStartUp {
public:
    using TParameters = std::vector<std::string>;

    // Parameter 0 is the program itself.
    // work: told when the gateway is ready.
    TStartUp(TParameters parameters, TConfiguration &config, TBusyState &busy, TBusyCoordinator &work,
             TLogger &logger, QWidget *boxParent);
    // The session's: the modes are switched through the work state.
    TStartUp(TParameters parameters, TConfiguration &config, TWorkState &work, TLogger &logger,
             QWidget *boxParent);
    ~TStartUp();
    TStartUp(const TStartUp &) = delete;
    TStartUp &operator=(const TStartUp &) = delete;

    // The date form, the start's log lines, the main configuration, the
    // sender defaults, the command line, the resource library and its
    // paper.ini; then the configuration and database checks, and the database
    // opened with its schema version read.
    bool OpenDatabase();
    // The template folder, the option files with their defaults, the schema
    // check, then paper.ini, code.ini and replace.ini, and the date layouts'
    // defaults.
    bool OpenOptions();
    // The format that [current] template names, loaded into format.
    void LoadDefaultFormat(TWaybillEx &format);
    // Both gateway clients on kestrin.ini [host]; the gateway is ready.
    void CreateGatewayClients();
    // The code lists of the code conversion, once the window is shown.
    void LoadCodeLists() { m_configFiles.LoadCodeLists(); }

    // What the start found and made; the window takes the objects over.
    const TConfiguration &Configuration() const { return m_config; }
    const TBusyState &BusyState() const { return m_busy; }
    const TBusyCoordinator &Work() const { return m_work; }
    std::uint32_t LoggedProcessId() const { return m_processId; }
    const std::string &ComputerName() const { return m_computerName; }
    const std::string &DatabaseFile() const { return m_databasePath; }
    const std::string &TemplateFolderPath() const { return m_templateFolder; }
    const std::string &PaperLibraryFile() const { return m_paperLibraryPath; }
    const std::string &InstalledSchemaVersion() const { return m_installedVersion; }
    const std::string &EditionName() const { return m_editionName; }
    platform::ResourceLibrary *PaperResources() const { return m_paperLibrary.get(); }
    TWaybillDb *Database() const { return m_database.get(); }
    TKestrinApi *Gateway() const { return m_gateway.get(); }
    TKestrinApi *UploadGateway() const { return m_uploadGateway.get(); }
    // The objects handed over to their owner; the start keeps none of them.
    std::unique_ptr<platform::ResourceLibrary> TakePaperResources();
    std::unique_ptr<TWaybillDb> TakeDatabase();
    std::unique_ptr<TKestrinApi> TakeGateway();
    std::unique_ptr<TKestrinApi> TakeUploadGateway();

private:
    void Log(const char *level, const char *tag, const std::string &text);
    void LogStart();
    void CheckSenderDefaults();
    void ReadCommandLine();
    void LoadPaperLibrary();
    void ExtractPaperIni();
    void WriteDateLayoutDefaults();
    bool CheckConfigurationAndDatabase();
    bool CheckSchemaVersion();
    // Shows the fatal box and asks the application to end.
    void FatalStop(const std::string &reason);

    const TParameters m_parameters;
    TConfiguration &m_config;
    const TBusyState &m_busy;
    const std::function<void(bool TBusyState::*mode, bool on)> m_setMode;
    TBusyCoordinator &m_work;
    TLogger &m_logger;
    QWidget *const m_boxParent;
    // The process's own id, never that of another process of the same name.
    const std::uint32_t m_processId;
    TConfigFiles m_configFiles;

    std::string m_computerName;
    // "一般版", or the edition the command line chose.
    std::string m_editionName = "一般版";
    // The file that the configuration check tests ("-i" may name another).
    std::string m_configCheckPath;
    std::string m_databasePath;
    // SQLite's reason when the opened database file cannot be read.
    std::string m_databaseUnreadable;
    std::string m_installedVersion;
    std::string m_templateFolder;
    // The resource library named with "-o", file name only.
    std::string m_paperLibraryName;
    std::string m_paperLibraryPath;
    std::unique_ptr<platform::ResourceLibrary> m_paperLibrary;
    std::unique_ptr<TWaybillDb> m_database;
    std::unique_ptr<TKestrinApi> m_gateway;
    std::unique_ptr<TKestrinApi> m_uploadGateway;
};
