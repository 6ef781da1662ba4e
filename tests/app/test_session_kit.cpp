// The session kit runs the window's start and first showing without the shell:
// what a tab built on it sees must be what it sees in the window.
#include "test_show_fixture.h"

#include "SessionKit.h"
#include "app/Connections.h"
#include "app/ExitHooks.h"
#include "app/PrintWorkspace.h"
#include "app/Settings.h"
#include "app/WorkState.h"
#include "foundation/BusyCoordinator.h"
#include "foundation/IniFile.h"
#include "gateway/Kestrin_api_a.h"

#include <QMainWindow>
#include <gtest/gtest.h>
#include <tuple>
#include <utility>

namespace {

class SessionKitTest : public GatewayWindowFixture {};

TEST_F(SessionKitTest, StartsAndShowsAsTheWindowDoes)
{
    MatchGatewayAccounts();
    SetMainIni("print", "HoriOffset", "15");
    SetMainIni("print", "VertOffset", "-7");
    TIniFile limits(PathOf("default.ini").string());
    limits.WriteString("collect", "limit", "2500");
    limits.UpdateFile();
    SessionKit kit;
    int built = 0, bound = 0, shown = 0;
    SessionKit::Stages stages;
    stages.build = [&] { ++built; };
    stages.bind = [&] { ++bound; };
    stages.show = [&] { ++shown; };
    ASSERT_TRUE(kit.Start(std::move(stages)));

    EXPECT_EQ(std::make_tuple(built, bound, shown), std::make_tuple(1, 1, 1));
    EXPECT_DOUBLE_EQ(kit.Settings().PrintOffsetX(), 1.5);
    EXPECT_DOUBLE_EQ(kit.Settings().PrintOffsetY(), -0.7);
    EXPECT_EQ(kit.Settings().CollectLimit(), 2500);
    // The gateway's address is applied and its account list answered.
    EXPECT_EQ(kit.Connections().Gateway()->port, Sim->port());
    EXPECT_EQ(kit.Connections().UploadGateway()->port, Sim->port());
    ASSERT_NE(kit.Printing().ContractFlags(), nullptr);
    EXPECT_EQ(kit.Printing().ContractFlags()->size(), 3u);
    EXPECT_TRUE(kit.Modes().IsClockOn);
    EXPECT_TRUE(kit.Work().GatewayIdle());
    EXPECT_EQ(kit.Window().objectName(), "MainForm");
}

// A test that works between the start and the first showing sees the start
// done and nothing of the showing yet.
TEST_F(SessionKitTest, TheStartsHalvesRunApart)
{
    MatchGatewayAccounts();
    TIniFile limits(PathOf("default.ini").string());
    limits.WriteString("collect", "limit", "2500");
    limits.UpdateFile();
    SessionKit kit;
    int shown = 0;
    SessionKit::Stages stages;
    stages.show = [&] { ++shown; };
    ASSERT_TRUE(kit.Construct(std::move(stages)));
    EXPECT_EQ(shown, 0);
    EXPECT_NE(kit.Settings().CollectLimit(), 2500);
    ASSERT_NE(kit.Connections().Gateway(), nullptr);
    kit.Show();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(kit.Settings().CollectLimit(), 2500);
}

// The gateway page's version check is part of the showing: a newer version
// starts the updater as it does on the window.
TEST_F(SessionKitTest, TheShowingOffersANewerVersion)
{
    MatchGatewayAccounts();
    ASSERT_TRUE(Sim->loadData("[gateway]\npellix_tiny=1\npellix_url=http://127.0.0.1/new.exe\n"));
    SessionKit kit;
    kit.ExitHooks().SetUpdaterStarter([this](const std::string &program, const std::string &argument) {
        Updates.emplace_back(program, argument);
    });
    ASSERT_TRUE(kit.Start());
    ASSERT_EQ(Updates.size(), 1u);
    EXPECT_EQ(Updates[0].second, "/url=http://127.0.0.1/new.exe");
    EXPECT_TRUE(TerminateRequested());
}

TEST_F(SessionKitTest, AStartWithoutItsDatabaseStopsAfterBuilding)
{
    std::filesystem::remove(PathOf("db") / (std::string(kBaseName) + ".sqlite"));
    SessionKit kit;
    int built = 0, bound = 0;
    SessionKit::Stages stages;
    stages.build = [&] { ++built; };
    stages.bind = [&] { ++bound; };
    EXPECT_FALSE(kit.Start(std::move(stages)));
    EXPECT_EQ(built, 1);
    EXPECT_EQ(bound, 0);
    EXPECT_EQ(kit.Connections().Gateway(), nullptr);
}

} // namespace
