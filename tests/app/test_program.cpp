// The built program itself: single instance, start and fatal stop, each run
// from a copy of the executable in an application folder of the test's own.
#include "AppFolderFixture.h"
#include "SimProcess.h"

#include <QProcess>
#include <csignal>
#include <sys/prctl.h>
#include <QProcessEnvironment>
#include <chrono>
#include <thread>

namespace {

namespace fs = std::filesystem;

// Everything the program logged in the folder, whatever the day.
std::string AllLogs(const fs::path &folder)
{
    std::string text;
    std::error_code ec;
    for (const auto &entry : fs::directory_iterator(folder / "log", ec))
        text += apptest::ReadText(entry.path());
    return text;
}

// A copy of the program under its own name in a laid-out application folder.
class ProgramCopy {
public:
    ProgramCopy(const fs::path &folder, const std::string &name, const fs::path &runtime)
        : m_folder(folder), m_name(name)
    {
        apptest::LayOutAppFolder(folder, name, apptest::FreePort());
        fs::copy_file(PELLIX_BINARY, folder / name);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        // Lock files of its own, so no other run of the program is disturbed.
        environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime.string()));
        m_process.setProcessEnvironment(environment);
        // A test killed by its time-out must not leave a running copy behind.
        m_process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
        m_process.setProgram(QString::fromStdString((folder / name).string()));
    }
    ~ProgramCopy()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(10000);
        }
    }

    void Start(const QStringList &arguments = {"-t", "-v"})
    {
        m_process.setArguments(arguments);
        m_process.start();
        ASSERT_TRUE(m_process.waitForStarted(30000));
    }
    // Waits, at most a minute, until the log holds the text.
    bool WaitForLog(const std::string &text)
    {
        for (int i = 0; i < 3000; ++i) {
            if (AllLogs(m_folder).find(text) != std::string::npos)
                return true;
            if (m_process.state() == QProcess::NotRunning)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    bool Finish() { return m_process.waitForFinished(60000); }
    bool Running() const { return m_process.state() == QProcess::Running; }
    int ExitCode() const { return m_process.exitCode(); }
    std::string ErrorOutput() { return m_process.readAllStandardError().toStdString(); }
    const fs::path &Folder() const { return m_folder; }
    fs::path Database() const { return m_folder / "db" / (m_name + ".sqlite"); }

private:
    fs::path m_folder;
    std::string m_name;
    QProcess m_process;
};

std::string UniqueName()
{
    static int counter = 0;
    return "pellix-t" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

} // namespace

class ProgramTest : public ::testing::Test {
protected:
    TestFolder root{"pellix-program"};
    fs::path Sub(const char *name) const { return root.dir() / name; }
};

TEST_F(ProgramTest, SecondInstanceOfTheSameFileNameIsRefused)
{
    fs::create_directories(Sub("run"));
    const std::string name = UniqueName();
    ProgramCopy first(Sub("first"), name, Sub("run"));
    first.Start();
    ASSERT_TRUE(first.WaitForLog("Start")) << first.ErrorOutput();

    // The same file name in another folder.
    ProgramCopy second(Sub("second"), name, Sub("run"));
    second.Start();
    ASSERT_TRUE(second.Finish());
    EXPECT_EQ(second.ExitCode(), 255);
    EXPECT_NE(second.ErrorOutput().find("這個應用程式無法被重複執行"), std::string::npos);
    EXPECT_FALSE(fs::exists(Sub("second") / "log"));
    EXPECT_TRUE(first.Running());

    // A copy under another name runs beside the first.
    ProgramCopy other(Sub("other"), name + "b", Sub("run"));
    other.Start();
    EXPECT_TRUE(other.WaitForLog("Start"));
    EXPECT_TRUE(other.Running());
}

TEST_F(ProgramTest, StartsAgainstTheLaidOutFolderAndLogsItsDay)
{
    fs::create_directories(Sub("run"));
    ProgramCopy program(Sub("app"), UniqueName(), Sub("run"));
    program.Start({"-t", "-v", "-x"});
    ASSERT_TRUE(program.WaitForLog("安裝的資料庫版本:1")) << program.ErrorOutput();
    const std::string log = AllLogs(program.Folder());
    EXPECT_NE(log.find("錯誤的命令列參數: -x"), std::string::npos);
    EXPECT_NE(log.find("不自動vesk"), std::string::npos);
    EXPECT_TRUE(program.Running());
    EXPECT_TRUE(fs::exists(program.Folder() / "paper.ini"));
}

TEST_F(ProgramTest, FatalStopEndsTheRunWithoutMakingADatabase)
{
    fs::create_directories(Sub("run"));
    ProgramCopy program(Sub("app"), UniqueName(), Sub("run"));
    fs::remove(program.Database());
    program.Start();
    ASSERT_TRUE(program.Finish());
    EXPECT_EQ(program.ExitCode(), 0);
    EXPECT_NE(program.ErrorOutput().find("系統程序因為下列原因即將自動終止:\n\n無法開啟指定的資料庫檔案: " +
                                          program.Database().string()),
              std::string::npos);
    EXPECT_FALSE(fs::exists(program.Database()));
}

// A newer version at start: the updater is started from the application
// folder with the address, and the program ends once its start-up is done,
// although a gateway request ran after the request to end.
TEST_F(ProgramTest, CompulsoryUpdateStartsTheUpdaterAndEnds)
{
    fs::create_directories(Sub("run"));
    SimProcess sim(GATEWAY_SIM_BINARY);
    ASSERT_TRUE(sim.loadData("[gateway]\npellix_major=9\npellix_url=http://127.0.0.1/new.exe\n"));
    ProgramCopy program(Sub("app"), UniqueName(), Sub("run"));
    apptest::WriteText(program.Folder() / "kestrin.ini",
                       "[host]\nIp=http://127.0.0.1\nPort=" + std::to_string(sim.port()) + "\n");
    // A stand-in updater: it leaves its arguments beside itself.
    const fs::path updater = program.Folder() / "skelpo.exe";
    apptest::WriteText(updater, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args\"\n");
    fs::permissions(updater, fs::perms::owner_all);

    program.Start({"-t"});
    ASSERT_TRUE(program.Finish()) << "the program must end by itself";
    EXPECT_EQ(program.ExitCode(), 0);
    const std::string log = AllLogs(program.Folder());
    EXPECT_NE(log.find("更新檔案網址=http://127.0.0.1/new.exe"), std::string::npos);
    EXPECT_NE(log.find("OffDate更新成功"), std::string::npos) << "the start-up ran to its end";
    const fs::path arguments = program.Folder() / "skelpo.exe.args";
    for (int i = 0; i < 3000 && !fs::exists(arguments); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(apptest::ReadText(arguments), "/url=http://127.0.0.1/new.exe\n");
}
