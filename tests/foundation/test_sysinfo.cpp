#include "foundation/SystemInfo.h"
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <regex>
#include <unistd.h>

namespace {

using platform::NetAdapter;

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
    QTemporaryDir dir;
    const QString name = "PellixProbeExecutable" + QString::number(getpid());
    const QString exe = dir.path() + "/" + name;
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
    AddMemoryStatusLines(list, "SHIPPING-PC", m);
    const std::vector<std::string> expected{
        "電腦名稱=SHIPPING-PC",
        "實體記憶體=8,388,608K Total/1K Free",
        "虛擬記憶體=134,217,728MB Total/2MB Free",
        "分頁檔大小=0MB Total/1MB Free",
    };
    EXPECT_EQ(list, expected);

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
    EXPECT_TRUE(std::regex_search(list[list.size() - 3], std::regex("^實體記憶體=[1-9][0-9,]*K Total/")));
}

TEST(UserLinesTest, LocalAccountBelongsToTheComputer)
{
    std::vector<std::string> list{"kept"};
    AddUserLines(list);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0], "kept");
    const std::string domain = platform::NisDomainName().empty() ? GetComputerNameText()
                                                                 : platform::NisDomainName();
    EXPECT_EQ(list[1], "Domain Name=" + domain);
    EXPECT_EQ(list[2].rfind("Login User=", 0), 0u);
    EXPECT_GT(list[2].size(), std::string("Login User=").size());
}

TEST(OsVersionLinesTest, FourLinesOrOneOnFailure)
{
    std::vector<std::string> list;
    AddOsVersionLines(list, std::nullopt);
    EXPECT_EQ(list, std::vector<std::string>{"Unable to get OS Version Info"});

    list.clear();
    AddOsVersionLines(list, platform::OsFacts{6, 1, 76, "Linux", "#1 SMP Debian"});
    EXPECT_EQ(list, (std::vector<std::string>{"Version Number=6.1", "Build Number=76",
                                              "Platform=Linux", "CSDVersion=#1 SMP Debian"}));

    list.clear();
    AddOsVersionLines(list);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_TRUE(std::regex_match(list[0], std::regex("Version Number=[0-9]+\\.[0-9]+")));
    EXPECT_TRUE(std::regex_match(list[1], std::regex("Build Number=[0-9]+")));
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
    EXPECT_EQ(list, (std::vector<std::string>{"網卡Mac位置=00-1A-2B-3C-4D-5E \n",
                                              "網卡Mac位置=0A-0B-0C-01-02-03 \n",
                                              "網卡Mac位置=FF-EE-10-0A-00-09 \n"}));
    EXPECT_EQ(GetMachineId(adapters), "pellix-FFEE100A0009");

    list.clear();
    AddMacAddressLines(list, {});
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(GetMachineId(std::vector<NetAdapter>{}), "");
}

TEST(AdapterTest, ThisComputerIsStableAndWellFormed)
{
    const std::string id = GetMachineId();
    EXPECT_EQ(GetMachineId(), id);
    if (!id.empty()) {
        EXPECT_TRUE(std::regex_match(id, std::regex("pellix-[0-9A-F]{12}")));
    }
    for (const auto &adapter : platform::ReadNetAdapters())
        EXPECT_NE(adapter.name, "lo");
    std::vector<std::string> list;
    AddMacAddressLines(list);
    EXPECT_EQ(list.size(), platform::ReadNetAdapters().size());
}

} // namespace
