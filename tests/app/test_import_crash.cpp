// A folder import killed at several points: every workbook ends up either
// stored whole and moved to the backup folder or not stored and still in the
// source folder; one stored but not moved is never stored a second time.
#include "test_import_fixture.h"
#include "gui/shell/MainFrm.h"
#include "gui/import/ImportPage.h"

#include <csignal>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>

namespace {

constexpr int kFiles = 20;
constexpr int kRows = 500;
const char *const kFolderVariable = "PELLIX_IMPORT_CHILD_FOLDER";

std::string FilePrefix(int file)
{
    char prefix[8];
    std::snprintf(prefix, sizeof prefix, "F%02d", file);
    return prefix;
}

} // namespace

// Run by the crash test in a process of its own: the folder import of the
// application folder it names, the confirmation answered Yes and the
// question about a stored but unmoved file answered No.
TEST(ImportCrashChild, DISABLED_FolderImport)
{
    const std::string folder = qEnvironmentVariable(kFolderVariable).toStdString();
    ASSERT_FALSE(folder.empty());
    platform::SetAppFolder(folder, "pellix");
    platform::SetMessageHandler([](const platform::MessageRequest &request) {
        if (request.buttons != platform::MsgButtons::YesNo)
            return platform::MsgAnswer::Ok;
        return request.text.find("已經匯入") != std::string::npos ? platform::MsgAnswer::No
                                                                 : platform::MsgAnswer::Yes;
    });
    {
        TMainForm form(nullptr, {folder + "pellix", "-t"});
        form.FormShow(&form);
        form.ImportPage().ShortcutToolButton2Click(nullptr);
    }
    platform::ResetMessageHandler();
    platform::ResetAppFolder();
}

class ImportCrashTest : public ImportCommandsTest {
protected:
    pid_t StartChild()
    {
        const pid_t parent = ::getpid();
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (::getppid() != parent)
                ::_exit(127);
            ::setenv(kFolderVariable, Folder().c_str(), 1);
            ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
            const char *argv[] = {"app_tests", "--gtest_also_run_disabled_tests",
                                  "--gtest_filter=ImportCrashChild.DISABLED_FolderImport", nullptr};
            ::execv("/proc/self/exe", const_cast<char **>(argv));
            ::_exit(127);
        }
        return pid;
    }

    // Waits for the child's end; its exit status, or -1 after the time limit.
    static int Reap(pid_t pid, std::chrono::seconds limit)
    {
        const auto until = std::chrono::steady_clock::now() + limit;
        int status = 0;
        while (::waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > until) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, &status, 0);
                return -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return status;
    }

    int StoredRows() { return std::stoi("0" + Scalar("SELECT COUNT(*) FROM waybill")); }
    std::size_t Moved() { return FilesUnder(Backup()).size(); }

    // The state every kill must leave.
    void CheckFiles(int &storedNotMoved)
    {
        EXPECT_EQ(Scalar("PRAGMA integrity_check"), "ok");
        const auto backups = FilesUnder(Backup());
        storedNotMoved = 0;
        for (int file = 0; file < kFiles; ++file) {
            const std::string prefix = FilePrefix(file);
            SCOPED_TRACE(prefix);
            const int rows = std::stoi(Scalar("SELECT COUNT(*) FROM waybill WHERE receiver_name LIKE '" + prefix + "-%'"));
            const bool inSource = fs::exists(Source() + prefix + ".xlsx");
            const auto moved = std::count_if(backups.begin(), backups.end(),
                                             [&](const std::string &name) { return name.rfind(prefix + ".", 0) == 0; });
            EXPECT_TRUE(rows == 0 || rows == kRows) << rows << " rows";
            EXPECT_NE(inSource, moved == 1) << "in exactly one of the two folders";
            if (rows == 0) {
                EXPECT_TRUE(inSource) << "moved without being stored";
            } else if (inSource) {
                ++storedNotMoved;
            }
        }
    }
};

TEST_F(ImportCrashTest, AKilledFolderImportNeverStoresAFileHalfOrTwice)
{
    for (int file = 0; file < kFiles; ++file) {
        Rows rows;
        for (int row = 1; row <= kRows; ++row)
            rows.push_back(Row(FilePrefix(file) + "-" + std::to_string(row)));
        Workbook(Source() + FilePrefix(file) + ".xlsx", rows);
    }
    const std::string ledger = DatabasePath() + "-imports";
    // Each kill waits for a moment of the import: a file about to be
    // committed or moved, a commit seen, a move seen, or a while of converting.
    // The first run's moves fail (its backup folder lies under a file), so
    // files stored but not moved are certain to meet the runs after it.
    WriteFile("blocker", "");
    const struct {
        const char *name;
        std::function<bool(int rowsBefore, std::size_t movedBefore)> reached;
        bool movesFail = false;
    } kills[] = {
        {"moves_failing", [&](int rows, std::size_t) { return StoredRows() >= rows + 2 * kRows; }, true},
        {"ledger_written", [&](int, std::size_t) { return fs::exists(ledger); }},
        {"commit_seen", [&](int rows, std::size_t) { return StoredRows() > rows; }},
        {"move_seen", [&](int, std::size_t moved) { return Moved() > moved; }},
        {"ledger_again", [&](int, std::size_t) { return fs::exists(ledger); }},
        {"while_converting", [&](int rows, std::size_t) { return StoredRows() > rows; }},
    };
    int storedNotMovedSeen = 0;
    for (std::size_t k = 0; k < std::size(kills); ++k) {
        SCOPED_TRACE(kills[k].name);
        const int rowsBefore = StoredRows();
        const std::size_t movedBefore = Moved();
        SetMainIni("directory", "BackupFolder", kills[k].movesFail ? Folder() + "blocker/backup/" : Backup());
        const pid_t pid = StartChild();
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!kills[k].reached(rowsBefore, movedBefore) && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (std::string(kills[k].name) == "while_converting")
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        int storedNotMoved = 0;
        CheckFiles(storedNotMoved);
        if (kills[k].movesFail) {
            EXPECT_GE(storedNotMoved, 2);
        }
        storedNotMovedSeen += storedNotMoved;
    }
    const pid_t pid = StartChild();
    const int status = Reap(pid, std::chrono::seconds(300));
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    int storedNotMoved = 0;
    CheckFiles(storedNotMoved);
    EXPECT_EQ(storedNotMoved, 0);
    EXPECT_EQ(StoredRows(), kFiles * kRows) << "no file was stored twice";
    EXPECT_EQ(Moved(), std::size_t(kFiles));
    EXPECT_TRUE(FilesUnder(Source()).empty());
    RecordProperty("stored_not_moved_after_kills", storedNotMovedSeen);
}
