#pragma once
// The gateway's services without a window: the program's start on the
// laid-out folder, its clients on the gateway stand-in, and boxes as the
// window shows them; or that start as the window runs it, on the session kit.
#include "ServiceKit.h"
#include "SessionKit.h"
#include "test_show_fixture.h"
#include "ProgramBoxes.h"

#include "app/ExitHooks.h"
#include "app/MainUnit.h"
#include "gui/gateway/AccountSheet.h"

class GatewayServicesFixture : public GatewayWindowFixture {
protected:
    static constexpr std::uint32_t kProcessId = 4242;

    void TearDown() override
    {
        m_services.reset();
        GatewayWindowFixture::TearDown();
    }

    // The start as the window runs it, on the files as they are at the first call.
    ServiceKit &Services()
    {
        if (!m_services)
            m_services = std::make_unique<ServiceKit>();
        return *m_services;
    }
    TConfiguration &Config() { return Services().Config; }

    // The status line's hook, recording what a service shows there.
    TProgressHooks StatusRecorder()
    {
        TProgressHooks progress;
        progress.status = [this](const std::string &text) { Status = text; };
        return progress;
    }
    // The status line as a service last set it.
    std::string StatusText() const { return Status; }

    // The start without the shell, with the updater's start and the browser
    // recorded as on the window; the options follow the program.
    std::unique_ptr<SessionKit> MakeRecordedKit(std::vector<std::string> options = {})
    {
        std::vector<std::string> parameters{Folder() + kBaseName};
        parameters.insert(parameters.end(), options.begin(), options.end());
        auto kit = std::make_unique<SessionKit>(std::move(parameters));
        RecordExits(kit->ExitHooks());
        return kit;
    }

    // The contract-account sheet on the services, as the window makes it:
    // its status line recorded, its downloads opened into Opened.
    std::unique_ptr<TAccountSheet> MakeAccountSheet()
    {
        ServiceKit &kit = Services();
        auto sheet = std::make_unique<TAccountSheet>(
            kit.Config, ProgramBoxes(), StatusRecorder(),
            TAccountSheet::TFlags{kit.Work, [&kit](bool visa, bool pay) {
                                      kit.Busy.IsVisaEnabled = visa;
                                      kit.Busy.IsPayEnabled = pay;
                                  }});
        sheet->Attach({kit.Gateway(), [this](std::vector<std::string> flags) { ContractFlags = std::move(flags); },
                       kit.Logger(), kProcessId});
        sheet->OpenAddress = [this](const std::string &address) { Opened.push_back(address); };
        return sheet;
    }

    // The accounts' collect flags as the start-up keeps them.
    std::vector<std::string> ContractFlags;
    std::string Status;

private:
    std::unique_ptr<ServiceKit> m_services;
};
