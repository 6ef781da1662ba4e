#pragma once
// A gateway client pointed at a gateway stand-in of its own, with an
// application folder of its own for the log.
#include "gateway/Kestrin_api_a.h"
#include "platform/AppFolder.h"

#include <SimProcess.h>
#include <TestFolder.h>
#include <gtest/gtest.h>

#include <memory>

class GatewayFixture : public testing::Test {
protected:
    void SetUp() override
    {
        platform::SetAppFolder(folder(), "pellix");
        sim = std::make_unique<SimProcess>(GATEWAY_SIM_BINARY);
        api = std::make_unique<TKestrinApi>(4242);
        api->host = sim->host();
        api->port = sim->port();
        api->customer_id = "C000000001";
        api->browser = "一般版";
        api->major_version = "2";
        api->minor_version = "1";
        api->tiny_version = "0";
        api->product_number = "pellix-00AABBCCDDEE";
        api->client_version = "2.1.0";
    }

    void TearDown() override
    {
        api.reset();
        sim.reset();
        platform::ResetAppFolder();
    }

    std::string folder() const { return m_dir.path(); }

    // The raw bodies the stand-in received for one command.
    std::vector<std::string> bodies(const std::string &cmd)
    {
        std::vector<std::string> out;
        for (const auto &r : sim->requests(cmd))
            out.push_back(r.body);
        return out;
    }

    TestFolder m_dir;
    std::unique_ptr<SimProcess> sim;
    std::unique_ptr<TKestrinApi> api;
};
