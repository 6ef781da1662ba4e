// Named locks: the first holder of a name is told it is first, later ones
// that the name exists; the last holder to let go removes the lock file.
#include "platform/NamedLock.h"

#include "TestFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

namespace {

namespace fs = std::filesystem;

// Points the lock folder at a temporary folder for one test.
class NamedLockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (const char *old = std::getenv("XDG_RUNTIME_DIR"))
            m_old = old;
        ::setenv("XDG_RUNTIME_DIR", m_folder.dir().c_str(), 1);
    }
    void TearDown() override
    {
        if (m_old)
            ::setenv("XDG_RUNTIME_DIR", m_old->c_str(), 1);
        else
            ::unsetenv("XDG_RUNTIME_DIR");
    }
    bool LockFileExists(const std::string &name) const
    {
        return fs::exists(platform::NamedLock::pathFor(name));
    }
    std::size_t FilesLeft() const
    {
        return std::size_t(std::distance(fs::directory_iterator(m_folder.dir()),
                                         fs::directory_iterator()));
    }

private:
    TestFolder m_folder;
    std::optional<std::string> m_old;
};

} // namespace

TEST_F(NamedLockTest, LastHolderRemovesTheFileAndTheNameIsNewAgain)
{
    const struct {
        const char *name;
        const char *lockName;
    } cases[] = {
        {"plain", "pellix"},
        {"slash", "PELLIX.MUTEX.LOGGER.a/b"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto first = std::make_unique<platform::NamedLock>(c.lockName);
        ASSERT_TRUE(first->valid());
        EXPECT_FALSE(first->alreadyExisted());
        EXPECT_TRUE(LockFileExists(c.lockName));

        auto second = std::make_unique<platform::NamedLock>(c.lockName);
        EXPECT_TRUE(second->alreadyExisted());
        first.reset();
        EXPECT_TRUE(LockFileExists(c.lockName)) << "the second holder still has it";

        // A newcomer after the first left still finds the name held.
        auto third = std::make_unique<platform::NamedLock>(c.lockName);
        EXPECT_TRUE(third->alreadyExisted());
        second.reset();
        third.reset();
        EXPECT_FALSE(LockFileExists(c.lockName));

        platform::NamedLock again(c.lockName);
        EXPECT_FALSE(again.alreadyExisted());
    }
    EXPECT_EQ(FilesLeft(), 0u);
}

TEST_F(NamedLockTest, NamesAreIndependent)
{
    platform::NamedLock a("pellix-a");
    platform::NamedLock b("pellix-b");
    EXPECT_FALSE(a.alreadyExisted());
    EXPECT_FALSE(b.alreadyExisted());
}
