// LookupsFixture: the look-up service on a client, settings and log of its own, against the gateway stand-in.
#pragma once
#include "GatewayFixture.h"

#include "foundation/IniFile.h"
#include "foundation/Iniconfig.h"
#include "foundation/Logger.h"
#include "gateway/GatewayLookups.h"

#include <memory>
#include <string>
#include <vector>

// A suite sets the contract flags and the kinds' names before SetUp; the
// service keeps reading both from here.
class LookupsFixture : public GatewayFixture {
protected:
    using Lines = std::vector<std::string>;

    explicit LookupsFixture(std::string logFolder) : m_logFolder(std::move(logFolder)) {}

    void SetUp() override
    {
        GatewayFixture::SetUp();
        ini = std::make_unique<TIniFile>(folder() + "pellix.ini");
        current = std::make_unique<TIniConfig>(ini.get(), "current");
        logger = std::make_unique<TLogger>(folder() + m_logFolder);
        lookups = std::make_unique<TGatewayLookups>(*api, *current, flags, kinds, *logger, 77);
    }

    void TearDown() override
    {
        lookups.reset();
        logger.reset();
        current.reset();
        ini.reset();
        GatewayFixture::TearDown();
    }

    Lines flags;
    TGatewayLookups::TKindNames kinds;
    std::unique_ptr<TIniFile> ini;
    std::unique_ptr<TIniConfig> current;
    std::unique_ptr<TLogger> logger;
    std::unique_ptr<TGatewayLookups> lookups;

private:
    std::string m_logFolder;
};
