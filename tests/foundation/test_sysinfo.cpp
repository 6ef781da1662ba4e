/*
 * Tests system facts written as name=value lines into a list: process lookup, memory figures,
 * computer name, user and domain, OS version, adapter addresses and a machine id. Most helpers
 * have an overload taking supplied facts, so table tests can fix the exact text, and one reading
 * this computer, whose tests check only the shape. Memory lines replace the list, while user and
 * OS lines go after what it holds.
 */
#include "foundation/SystemInfo.h"
#include "TestFolder.h"
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <regex>
#include <unistd.h>

namespace {

using platform::NetAdapter;

// The name must equal the whole process name ignoring case, so "pellix.bak" does not count; of 40
// and 97 the later entry wins, and 0 means none, also for an empty name.
TEST(FindProcessIdTest, LastMatchIgnoringCaseWins)
{
    const std::vector<platform::ProcessEntry> snapshot{
        {1, "systemd"}, {40, "Pellix"}, {41, "bash"}, {97, "pellix"}, {120, "pellix.bak"}};
    EXPECT_EQ(FindProcessId("PELLIX", snapshot), 97u);
    EXPECT_EQ(FindProcessId("pellix", snapshot), 97u);
    EXPECT_EQ(FindProcessId("orlit", snapshot), 0u);
    EXPECT_EQ(FindProcessId("", snapshot), 0u);
}

// Two running copies of one program with a name of this test's own.
TEST(FindProcessIdTest, FindsRunningProcessesByExecutableName)
{
    TestFolder dir;
    // The process id in the name keeps other processes and parallel runs from matching.
    const QString name = "PellixProbeExecutable" + QString::number(getpid());
    const QString exe = QString::fromStdString(dir.path()) + name;
    ASSERT_TRUE(QFile::copy("/bin/sleep", exe));
    QFile::setPermissions(exe, QFile::ReadOwner | QFile::ExeOwner);
    std::vector<std::unique_ptr<QProcess>> running;
    std::vector<std::uint32_t> pids;
    for (int i = 0; i < 2; ++i) {
        auto process = std::make_unique<QProcess>();
        process->start(exe, {"30"});
        ASSERT_TRUE(process->waitForStarted());
        pids.push_back(static_cast<std::uint32_t>(process->processId()));
        running.push_back(std::move(process));
    }
    // The lowercased name still finds the copies; the expected id is the higher of the two.
    EXPECT_EQ(FindProcessId(name.toLower().toStdString()), *std::max_element(pids.begin(), pids.end()));
    for (auto &process : running) {
        process->kill();
        process->waitForFinished();
    }
    EXPECT_EQ(FindProcessId(name.toStdString()), 0u);
}

TEST(MemoryStatusLinesTest, ReplacesListWithFormattedFigures)
{
    platform::MemoryFacts m;
    m.totalPhysical = 8ull * 1024 * 1024 * 1024 + 1023;  // the odd bytes round down
    m.availablePhysical = 2047;
    m.totalVirtual = 140737488355328ull;
    m.availableVirtual = 1572864;  // 1.5 MB rounds up
    m.totalPageFile = 0;
    m.availablePageFile = 1048575;  // just under 1 MB
    std::vector<std::string> list{"old line"};
    // Kilobytes drop any remainder, 2047 bytes giving 1K, while megabytes round to nearest,
    // 1048575 bytes giving 1MB; 2^47 bytes give 134,217,728MB, with thousands separators.
    AddMemoryStatusLines(list, "SHIPPING-PC", m);
    const std::vector<std::string> expected{
        "電腦名稱=SHIPPING-PC",
        "實體記憶體=8,388,608K Total/1K Free",
        "虛擬記憶體=134,217,728MB Total/2MB Free",
        "分頁檔大小=0MB Total/1MB Free",
    };
    EXPECT_EQ(list, expected);

    // An empty computer name leaves out the name line, so only the three memory lines remain.
    AddMemoryStatusLines(list, "", m);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0], expected[1]);
}

TEST(MemoryStatusLinesTest, ThisComputer)
{
    std::vector<std::string> list{"old"};
    AddMemoryStatusLines(list);
    ASSERT_EQ(list.size(), GetComputerNameText().empty() ? 3u : 4u);
    EXPECT_EQ(list.back().rfind("分頁檔大小=", 0), 0u);
    // Counting from the end finds the physical memory line with or without the name line.
    EXPECT_TRUE(std::regex_search(list[list.size() - 3], std::regex("^實體記憶體=[1-9][0-9,]*K Total/")));
}

TEST(ComputerNameTest, HostNameCutToFifteenCharacters)
{
    const std::string host = platform::HostName();
    const std::string name = GetComputerNameText();
    EXPECT_LE(name.size(), 15u);
    // substr takes at most 15 characters, so a shorter host name comes through whole.
    EXPECT_EQ(name, host.substr(0, 15));
}

TEST(UserLinesTest, LocalAccountBelongsToTheComputer)
{
    std::vector<std::string> list{"kept"};
    AddUserLines(list);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0], "kept");
    // The whole host name: the computer name's 15-character cut does not apply here.
    const std::string domain = platform::NisDomainName().empty() ? platform::HostName()
                                                                 : platform::NisDomainName();
    EXPECT_EQ(list[1], "Domain Name=" + domain);
    EXPECT_EQ(list[2].rfind("Login User=", 0), 0u);
    EXPECT_GT(list[2].size(), std::string("Login User=").size());
}

struct OsVersionCase {
    const char *name;
    platform::OsFacts facts;
    std::vector<std::string> lines;
};

// A Windows build keeps only its low word, 0x040003B6 giving 950, while an NT build prints whole,
// 0x80000A28 giving 2147486248; version 4.10, or major version 5 on the Windows platform, both
// count as Windows 98.
const OsVersionCase kOsVersionCases[] = {
    {"Win32s", {3, 11, 7, platform::kPlatformWin32s, ""},
     {"Version Number=3.11", "Build Number=7", "Platform=Win32s", "CSDVersion="}},
    {"Windows95LowerCaseAndLowWordBuild", {4, 0, 0x040003B6, platform::kPlatformWindows, " A "},
     {"Version Number=4.0", "Build Number=950", "Platform=windows 95", "CSDVersion= A "}},
    {"Windows98FromMinorVersion", {4, 10, 1998, platform::kPlatformWindows, ""},
     {"Version Number=4.10", "Build Number=1998", "Platform=Windows 98", "CSDVersion="}},
    {"Windows98FromMajorVersion", {5, 0, 1, platform::kPlatformWindows, ""},
     {"Version Number=5.0", "Build Number=1", "Platform=Windows 98", "CSDVersion="}},
    {"NtWithoutServicePack", {5, 1, 2600, platform::kPlatformNT, ""},
     {"Version Number=5.1", "Build Number=2600", "Platform=Windows NT",
      "CSDVersion=No Service Pack Installed"}},
    {"NtWithServicePack", {5, 1, 0x80000A28, platform::kPlatformNT, "Service Pack 3"},
     {"Version Number=5.1", "Build Number=2147486248", "Platform=Windows NT",
      "CSDVersion=Service Pack 3"}},
    {"LinuxIsAnOtherPlatform", {6, 1, 76, platform::kPlatformOther, "#1 SMP Debian"},
     {"Version Number=6.1", "Build Number=76", "Platform=Unknown", "CSDVersion=#1 SMP Debian"}},
};

// Result lines name the case, not its bytes.
void PrintTo(const OsVersionCase &c, std::ostream *os) { *os << c.name; }

class OsVersionLines : public ::testing::TestWithParam<OsVersionCase> {};

TEST_P(OsVersionLines, FourLinesInOrder)
{
    std::vector<std::string> list{"kept"};
    AddOsVersionLines(list, GetParam().facts);
    std::vector<std::string> expected{"kept"};
    expected.insert(expected.end(), GetParam().lines.begin(), GetParam().lines.end());
    EXPECT_EQ(list, expected);
}

INSTANTIATE_TEST_SUITE_P(Platforms, OsVersionLines, ::testing::ValuesIn(kOsVersionCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(OsVersionLinesTest, OneLineOnFailureAndFourOnThisComputer)
{
    std::vector<std::string> list;
    // Without facts only the failure line is written.
    AddOsVersionLines(list, std::nullopt);
    EXPECT_EQ(list, std::vector<std::string>{"Unable to get OS Version Info"});

    list.clear();
    AddOsVersionLines(list);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_TRUE(std::regex_match(list[0], std::regex("Version Number=[0-9]+\\.[0-9]+")));
    EXPECT_TRUE(std::regex_match(list[1], std::regex("Build Number=[0-9]+")));
    // This computer is none of the Windows platforms, so it reports Unknown.
    EXPECT_EQ(list[2], "Platform=Unknown");
    EXPECT_EQ(list[3].rfind("CSDVersion=", 0), 0u);
}

TEST(AdapterTest, OneLinePerAdapterAndIdentifierOfTheLast)
{
    const std::vector<NetAdapter> adapters{
        {"eth0", {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E}},
        {"eth1", {0x0A, 0x0B, 0x0C, 0x01, 0x02, 0x03}},
        {"wlan0", {0xFF, 0xEE, 0x10, 0x0A, 0x00, 0x09}},
    };
    std::vector<std::string> list;
    AddMacAddressLines(list, adapters);
    // Each address is six uppercase two-digit hex bytes joined by dashes, ending in a space and a
    // newline.
    EXPECT_EQ(list, (std::vector<std::string>{"網卡Mac位置=00-1A-2B-3C-4D-5E \n",
                                              "網卡Mac位置=0A-0B-0C-01-02-03 \n",
                                              "網卡Mac位置=FF-EE-10-0A-00-09 \n"}));
    // The id comes from the last adapter only: its address without separators after "pellix-".
    EXPECT_EQ(GetMachineId(adapters), "pellix-FFEE100A0009");

    list.clear();
    AddMacAddressLines(list, {});
    EXPECT_TRUE(list.empty());
    // No adapters give no lines and an empty id.
    EXPECT_EQ(GetMachineId(std::vector<NetAdapter>{}), "");
}

TEST(AdapterTest, ThisComputerIsStableAndWellFormed)
{
    const std::string id = GetMachineId();
    // Two calls must agree, and a non-empty id must have the table test's form.
    EXPECT_EQ(GetMachineId(), id);
    if (!id.empty()) {
        EXPECT_TRUE(std::regex_match(id, std::regex("pellix-[0-9A-F]{12}")));
    }
    // The loopback adapter is never listed, and there is one line per listed adapter.
    for (const auto &adapter : platform::ReadNetAdapters())
        EXPECT_NE(adapter.name, "lo");
    std::vector<std::string> list;
    AddMacAddressLines(list);
    EXPECT_EQ(list.size(), platform::ReadNetAdapters().size());
}

} // namespace
