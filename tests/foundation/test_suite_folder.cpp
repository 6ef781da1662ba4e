// The suite's application folder: whatever the layers log without a folder
// of their own goes into a temporary folder, never beside the test binary.
#include "SuiteAppFolder.h"
#include "TestFolder.h"
#include "platform/AppFolder.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class SuiteFolder : public ::testing::Environment {
public:
    void SetUp() override
    {
        m_folder = std::make_unique<TestFolder>();
        UseSuiteAppFolder();
    }
    void TearDown() override
    {
        platform::ResetAppFolder();
        m_folder.reset();
    }
    static std::string Path() { return s_instance && s_instance->m_folder ? s_instance->m_folder->path() : ""; }

    static SuiteFolder *s_instance;

private:
    std::unique_ptr<TestFolder> m_folder;
};

SuiteFolder *SuiteFolder::s_instance = nullptr;

const bool kRegistered = [] {
    SuiteFolder::s_instance = new SuiteFolder;
    ::testing::AddGlobalTestEnvironment(SuiteFolder::s_instance);
    return true;
}();

} // namespace

void UseSuiteAppFolder()
{
    const std::string folder = SuiteFolder::Path();
    if (folder.empty())
        platform::ResetAppFolder();
    else
        platform::SetAppFolder(folder, "foundation_tests");
}
