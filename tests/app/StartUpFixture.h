// The program's start run by its services alone, in the window's order, on a laid-out folder.
#pragma once
#include "AppFolderFixture.h"

#include "app/BusyState.h"
#include "app/StartUp.h"
#include "foundation/Logger.h"
#include "import/WaybillEx.h"

// The state the window would hold, and the start-up working on it. A phase
// that stops the start fatally ends the run, as it ends the window's. Held
// as a window is: reset() closes what the start opened.
class StartUpRun {
public:
    explicit StartUpRun(TStartUp::TParameters parameters)
        : m_state(std::make_unique<State>(std::move(parameters)))
    {
        TStartUp &startUp = m_state->startUp;
        if (!startUp.OpenDatabase() || !startUp.OpenOptions())
            return;
        startUp.LoadDefaultFormat(m_state->defaultFormat);
        startUp.CreateGatewayClients();
    }

    TStartUp *operator->() { return &m_state->startUp; }
    void reset() { m_state.reset(); }

private:
    struct State {
        explicit State(TStartUp::TParameters parameters)
            : startUp(std::move(parameters), config, busy, MainLogger(), nullptr)
        {
        }
        TConfiguration config;
        TBusyState busy;
        TStartUp startUp;
        TWaybillEx defaultFormat;
    };
    std::unique_ptr<State> m_state;
};

class StartUpFixture : public AppFolderFixture {
protected:
    // The start as MakeMainForm runs it, without the window.
    StartUpRun RunStartUp(std::vector<std::string> options = {})
    {
        TStartUp::TParameters parameters{Folder() + kBaseName};
        parameters.insert(parameters.end(), options.begin(), options.end());
        return StartUpRun(std::move(parameters));
    }
};
