// The program's own restart: the argument text for the log, the start of the
// new instance with its arguments as a list, and the new instance's wait for
// the old one's lock.
#include "AppFolderFixture.h"

#include "app/Restart.h"
#include "platform/NamedLock.h"

#include <chrono>
#include <cstdlib>
#include <thread>

// The text joins the arguments without quoting, each followed by one blank. An argument containing
// a blank therefore stays as it is, an empty argument leaves two blanks after -o, and no arguments
// give an empty text.
TEST(RestartTest, ParameterTextFollowsEachArgumentWithOneBlank)
{
    const struct {
        const char *name;
        std::vector<std::string> arguments;
        const char *text;
    } cases[] = {
        {"none", {}, ""},
        {"two options", {"-v", "-t"}, "-v -t "},
        {"argument with a blank", {"-i", "/opt/my pellix.ini"}, "-i /opt/my pellix.ini "},
        {"empty argument", {"-o", ""}, "-o  "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RestartParameterText(c.arguments), c.text);
    }
}

TEST(RestartTest, NewInstanceGetsEachArgumentWholeAndTheRestartMark)
{
    TestFolder folder("pellix-restart");
    // This file name holds a semicolon and $( ); the peer can create it under that exact name only
    // if the argument reaches it whole, not split or run by a shell.
    const std::string made = folder.path() + "a file; $(not run)";
    const std::string env = folder.path() + "env.txt";
    // A small peer that records its arguments and environment.
    ASSERT_TRUE(StartRestartedInstance(
        "/usr/bin/python3",
        {"-c",
         "import os, sys; open(sys.argv[2], 'w').write(os.environ.get('PELLIX_RESTART', '')); "
         "open(sys.argv[1], 'w').close()",
         made, env}));
    // Polls for up to 300 × 50 ms = 15 s, because the new instance runs on its own and may not
    // have finished yet.
    for (int i = 0; i < 300 && !std::filesystem::exists(made); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(std::filesystem::exists(made));
    // The peer wrote the PELLIX_RESTART it saw, so the new instance carries the restart mark "1".
    EXPECT_EQ(apptest::ReadText(env), "1");
    // This process was not marked by starting another.
    EXPECT_EQ(std::getenv("PELLIX_RESTART"), nullptr);
}

// Taking the mark both reports it and removes the variable, so a second call finds nothing and
// returns false.
TEST(RestartTest, TheMarkIsTakenOnce)
{
    ::setenv("PELLIX_RESTART", "1", 1);
    EXPECT_TRUE(TakeRestartMark());
    EXPECT_EQ(std::getenv("PELLIX_RESTART"), nullptr);
    EXPECT_FALSE(TakeRestartMark());
}

TEST(RestartTest, WaitGetsTheLockOnceTheOldInstanceLetsGo)
{
    const std::string name = "pellix-restart-test-" + std::to_string(::getpid());
    // The first lock is the old instance's. The second, opened under the same name, reports that
    // the lock already existed, as a restarted instance would find it.
    auto old = std::make_unique<platform::NamedLock>(name);
    ASSERT_FALSE(old->alreadyExisted());
    auto newcomer = std::make_unique<platform::NamedLock>(name);
    ASSERT_TRUE(newcomer->alreadyExisted());

    // The old instance lets go after 300 ms, well inside the 60 s the wait allows.
    std::thread ending([&old] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        old.reset();
    });
    // The wait hands back a lock that no longer reports an earlier holder, so the newcomer now
    // owns it.
    newcomer = WaitForInstanceLock(name, std::move(newcomer), std::chrono::seconds(60));
    ending.join();
    EXPECT_FALSE(newcomer->alreadyExisted());
    newcomer.reset();
    // The lock file is removed by hand so that it does not outlive the test.
    std::filesystem::remove(platform::NamedLock::pathFor(name));
}

TEST(RestartTest, WaitGivesUpWhileTheOtherInstanceRuns)
{
    const std::string name = "pellix-restart-busy-" + std::to_string(::getpid());
    platform::NamedLock other(name);
    // The other holder keeps the lock for the whole test, so after 250 ms the wait gives up and
    // returns a lock that still reports the holder.
    auto newcomer = WaitForInstanceLock(name, std::make_unique<platform::NamedLock>(name),
                                        std::chrono::milliseconds(250));
    EXPECT_TRUE(newcomer->alreadyExisted());
    newcomer.reset();
    std::filesystem::remove(platform::NamedLock::pathFor(name));
}
