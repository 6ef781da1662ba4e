// A save that fails goes to the file's write-error handler when it has one:
// no exception, the memory copy keeps the change.
#include "TestFolder.h"
#include "foundation/IniFile.h"
#include "foundation/Iniconfig.h"
#include <gtest/gtest.h>

TEST(IniWriteError, HandlerHearsFileAndReasonAndTheChangeStays)
{
    TestFolder folder;
    const std::string path = folder.file("missing-folder/kestrin.ini");
    TIniFile ini(path);
    std::vector<std::pair<std::string, std::string>> heard;
    ini.OnWriteError = [&](const std::string &file, const std::string &reason) {
        heard.emplace_back(file, reason);
    };
    TIniConfig view(&ini, "host");
    EXPECT_NO_THROW(view.WriteString("Ip", "10.0.0.1"));
    EXPECT_EQ(view.ReadString("Ip"), "10.0.0.1");
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].first, path);
    EXPECT_FALSE(heard[0].second.empty());
}
