// The program's start run by its services alone, in the window's order, on a laid-out folder.
#pragma once
#include "AppFolderFixture.h"

#include "ServiceKit.h"

// The start as the window runs it, on the state the window would hold. Held
// as a window is: reset() closes what the start opened.
class StartUpRun {
public:
    explicit StartUpRun(TStartUp::TParameters parameters, QWidget *boxParent = nullptr)
        : m_kit(std::make_unique<ServiceKit>(std::move(parameters), ServiceKit::Start::WithDefaultFormat,
                                             boxParent))
    {
    }

    TStartUp *operator->() { return &m_kit->StartUp(); }
    // The import format the start loaded the default one into.
    const TWaybillEx &Format() const { return m_kit->Format; }
    void reset() { m_kit.reset(); }

private:
    std::unique_ptr<ServiceKit> m_kit;
};

class StartUpFixture : public AppFolderFixture {
protected:
    // The start as MakeMainForm runs it, without the window; the boxes that
    // belong to the window go over boxParent.
    StartUpRun RunStartUp(std::vector<std::string> options = {}, QWidget *boxParent = nullptr)
    {
        TStartUp::TParameters parameters{Folder() + kBaseName};
        parameters.insert(parameters.end(), options.begin(), options.end());
        return StartUpRun(std::move(parameters), boxParent);
    }
};
