// The session kit runs the window's start and first showing without the shell:
// what a tab built on it sees must be what it sees in the window.
#include "test_show_fixture.h"

#include "SessionKit.h"
#include "app/Connections.h"
#include "app/PrintWorkspace.h"
#include "app/Settings.h"
#include "app/WorkState.h"
#include "foundation/BusyCoordinator.h"
#include "foundation/IniFile.h"
#include "gateway/Kestrin_api_a.h"

#include <QMainWindow>
#include <gtest/gtest.h>
#include <tuple>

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
    ASSERT_TRUE(kit.Start({.build = [&] { ++built; }, .bind = [&] { ++bound; }, .show = [&] { ++shown; }}));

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

TEST_F(SessionKitTest, AStartWithoutItsDatabaseStopsAfterBuilding)
{
    std::filesystem::remove(PathOf("db") / (std::string(kBaseName) + ".sqlite"));
    SessionKit kit;
    int built = 0, bound = 0;
    EXPECT_FALSE(kit.Start({.build = [&] { ++built; }, .bind = [&] { ++bound; }}));
    EXPECT_EQ(built, 1);
    EXPECT_EQ(bound, 0);
    EXPECT_EQ(kit.Connections().Gateway(), nullptr);
}

} // namespace
