#pragma once
// The gateway's services without a window: the program's start on the
// laid-out folder, its clients on the gateway stand-in, and boxes as the
// window shows them.
#include "ServiceKit.h"
#include "test_show_fixture.h"
#include "ProgramBoxes.h"

#include "app/MainUnit.h"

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

private:
    std::unique_ptr<ServiceKit> m_services;
};
