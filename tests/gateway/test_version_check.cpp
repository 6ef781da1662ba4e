// The gateway's newest program version against the running one, against the
// gateway stand-in.
#include "GatewayFixture.h"

#include "foundation/Logger.h"
#include "gateway/VersionCheck.h"

#include <QString>
#include <QStringList>

class VersionCheckTest : public GatewayFixture {
protected:
    void SetUp() override
    {
        GatewayFixture::SetUp();
        // The logger writes into the fixture's folder, so it is created after the base SetUp.
        logger = std::make_unique<TLogger>(folder() + "log");
    }
    void TearDown() override
    {
        // Released before the base TearDown runs, so the log is closed while its folder still
        // exists.
        logger.reset();
        GatewayFixture::TearDown();
    }

    std::unique_ptr<TLogger> logger;
};

TEST_F(VersionCheckTest, GatewayVersionIsNewerOnlyWhenGreater)
{
    // The running version is the build's 2.1.0.
    const struct {
        const char *version;
        bool newer;
    } cases[] = {{"2.1.1", true},  {"2.2.0", true},  {"3.0.0", true}, {"2.1.0", false},
                 {"2.0.9", false}, {"1.9.9", false}, {"x.y.z", false}};
    TVersionCheck check(*api, *logger, 7);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.version);
        // Each version is split into the major, minor and tiny keys Sim serves; "x.y.z" is
        // non-numeric and must not count as newer.
        const QStringList parts = QString(c.version).split('.');
        ASSERT_TRUE(sim->loadData("[gateway]\npellix_major=" + parts[0].toStdString() +
                                  "\npellix_minor=" + parts[1].toStdString() +
                                  "\npellix_tiny=" + parts[2].toStdString() + "\n"));
        std::string local, server, url;
        bool newer = false;
        // Check succeeds for every case, including x.y.z; only `newer` changes, while the local
        // version and the URL stay the same.
        ASSERT_TRUE(check.Check(local, server, url, newer));
        EXPECT_EQ(newer, c.newer);
        EXPECT_EQ(local, "2.1.0");
        EXPECT_EQ(url, "http://127.0.0.1/pellix/PellixSetup.exe");
    }
}
