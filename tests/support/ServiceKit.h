// ServiceKit: the program's start without its window, giving what services take from it.
#pragma once
// For the suites that link the application (pellix_app) and lay out an
// application folder (AppFolderFixture) before making a kit.
#include "app/BusyState.h"
#include "app/MainUnit.h"
#include "app/StartUp.h"
#include "foundation/BusyCoordinator.h"
#include "foundation/Configuration.h"
#include "foundation/Logger.h"
#include "gateway/Kestrin_api_a.h"
#include "import/WaybillEx.h"
#include "platform/AppFolder.h"
#include "platform/ResourceLibrary.h"
#include "store/Waybilldb.h"

class QWidget;

#include <cstdint>
#include <memory>
#include <string>

// The start of the program on the application folder set now, run by the
// program's own start-up as the window runs it: the configuration opened with
// the option defaults written, paper.ini made from the resource library, the
// database, both gateway clients, the modes and the busy coordinator, the
// program's log. A phase
// that stops the start fatally ends the run, as it ends the window's. Every
// object lives as long as the kit.
class ServiceKit {
public:
    enum class Start { WithoutFormat, WithDefaultFormat };

    // Parameter 0 is the program; none runs the folder's own without options.
    // The start's boxes that belong to the window go over boxParent.
    explicit ServiceKit(TStartUp::TParameters parameters = {}, Start start = Start::WithoutFormat,
                        QWidget *boxParent = nullptr)
        : m_startUp(parameters.empty() ? TStartUp::TParameters{ProgramPath()} : std::move(parameters),
                    Config, Busy, Work, MainLogger(), boxParent)
    {
        if (!m_startUp.OpenDatabase() || !m_startUp.OpenOptions())
            return;
        if (start == Start::WithDefaultFormat)
            m_startUp.LoadDefaultFormat(Format);
        m_startUp.CreateGatewayClients();
    }
    ServiceKit(const ServiceKit &) = delete;
    ServiceKit &operator=(const ServiceKit &) = delete;

    static std::string ProgramPath() { return platform::AppFolder() + platform::ExeBaseName(); }

    TStartUp &StartUp() { return m_startUp; }
    TLogger &Logger() const { return MainLogger(); }
    std::uint32_t ProcessId() const { return m_startUp.LoggedProcessId(); }
    TWaybillDb &Database() { return *m_startUp.Database(); }
    const std::string &DatabaseFile() const { return m_startUp.DatabaseFile(); }
    TKestrinApi &Gateway() { return *m_startUp.Gateway(); }
    TKestrinApi &UploadGateway() { return *m_startUp.UploadGateway(); }
    platform::ResourceLibrary *PaperResources() { return m_startUp.PaperResources(); }
    const std::string &TemplateFolder() const { return m_startUp.TemplateFolderPath(); }

    TConfiguration Config;
    TBusyState Busy;
    // What the services are busy with; the start makes the gateway ready.
    TBusyCoordinator Work;
    // The default format when the start loads it.
    TWaybillEx Format;

private:
    TStartUp m_startUp;
};
