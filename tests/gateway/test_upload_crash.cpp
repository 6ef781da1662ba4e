// The upload killed with SIGKILL at several moments and started again until
// nothing is left: every waybill reaches the gateway, no stamp is lost or
// wrong, and the database file stays sound.
#include "UploadFixture.h"

#include <csignal>
#include <functional>
#include <map>
#include <set>
#include <sys/wait.h>

namespace {

class Driver {
public:
    Driver(const std::string &folder, const std::string &database, int port)
    {
        const std::string portText = std::to_string(port);
        m_pid = fork();
        if (m_pid == 0) {
            execl(UPLOAD_DRIVER_BINARY, UPLOAD_DRIVER_BINARY, folder.c_str(), database.c_str(),
                  portText.c_str(), "0", static_cast<char *>(nullptr));
            _exit(127);
        }
    }
    ~Driver()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }
    Driver(const Driver &) = delete;
    Driver &operator=(const Driver &) = delete;

    void Kill()
    {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

    // The exit code, or -1 when it did not end in time.
    int Wait(std::chrono::seconds limit)
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        int status = 0;
        while (std::chrono::steady_clock::now() < deadline) {
            if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_pid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return -1;
    }

private:
    pid_t m_pid = -1;
};

} // namespace

class UploadCrashTest : public UploadFixture {};

TEST_F(UploadCrashTest, KilledUploadsLoseNoWaybillAndNoStamp)
{
    constexpr int kWaybills = 200;
    // Every 25th waybill carries a tracking number the gateway refuses.
    std::map<std::string, bool> accepted;
    Rows->Begin();
    for (int i = 1; i <= kWaybills; ++i) {
        std::string number = uploadtest::TrackingNumber(i);
        if (i % 25 == 0)
            number.back() = char('0' + (number.back() - '0' + 1) % 10);
        accepted[number] = i % 25 != 0;
        AddPrinted(i, {{"tracking_number", number}});
    }
    Rows->Commit();
    auto stamped = [this](const char *condition) {
        return std::stoi(Rows->Scalar(std::string("SELECT COUNT(*) FROM waybill WHERE ") + condition));
    };
    auto waitFor = [](const std::function<bool()> &done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    };

    // While the gateway refuses every waybill, runs killed as soon as a
    // request has gone out must never leave a row marked as accepted.
    ASSERT_TRUE(Sim->setMode("transfer_waybill", "refuse", "停用", 30));
    const int killAfterSendMs[] = {0, 5, 12, 20};
    for (int ms : killAfterSendMs) {
        const std::size_t before = Sim->requests("transfer_waybill").size();
        Driver driver(Folder->Root(), Folder->DatabasePath(), Sim->port());
        waitFor([&] { return Sim->requests("transfer_waybill").size() > before; });
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        driver.Kill();
        EXPECT_EQ(stamped("last_error=1"), 0);
    }
    const int refusedSends = int(Sim->requests("transfer_waybill").size());
    EXPECT_GE(refusedSends, int(std::size(killAfterSendMs)));
    // The re-send command's change: twice-failed rows go back into the queue.
    Rows->Exec("UPDATE waybill SET last_error=2 WHERE last_error=3");

    // Then, with slow answers, each run is killed a few milliseconds after
    // its first stamp, so every kill falls while the upload is under way,
    // whatever the machine's load.
    ASSERT_TRUE(Sim->setMode("transfer_waybill", "late", "", 15));
    const int killAfterStampMs[] = {0, 7, 13, 21, 3, 17, 29, 11};
    int killedMidway = 0;
    for (int ms : killAfterStampMs) {
        const int before = stamped("last_error=1");
        Driver driver(Folder->Root(), Folder->DatabasePath(), Sim->port());
        waitFor([&] { return stamped("last_error=1") > before; });
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        driver.Kill();
        const int after = stamped("last_error=1");
        killedMidway += after > before && after < kWaybills;
    }
    EXPECT_EQ(killedMidway, int(std::size(killAfterStampMs)));
    const int kills = int(std::size(killAfterSendMs) + std::size(killAfterStampMs));
    int exitCode = -1;
    for (int run = 0; run < 5 && exitCode != 0; ++run) {
        Driver driver(Folder->Root(), Folder->DatabasePath(), Sim->port());
        exitCode = driver.Wait(std::chrono::seconds(120));
    }
    ASSERT_EQ(exitCode, 0);

    std::map<std::string, int> arrivals;
    for (const std::string &number : Arrived())
        ++arrivals[number];
    int sent = 0;
    for (const auto &[number, ok] : accepted) {
        SCOPED_TRACE(number);
        // Accepted ones once, refused ones twice; a kill between send and
        // stamp may add one more of either.
        EXPECT_GE(arrivals[number], ok ? 1 : 2);
        sent += arrivals[number];
        const std::string where = " FROM waybill WHERE tracking_number='" + number + "'";
        EXPECT_EQ(Rows->Scalar("SELECT last_error" + where), ok ? "1" : "3");
        EXPECT_EQ(Rows->Scalar("SELECT transfer_time IS NOT NULL" + where), "1");
    }
    EXPECT_LE(sent, refusedSends + kWaybills + kWaybills / 25 + kills);
    EXPECT_EQ(Rows->Scalar("PRAGMA integrity_check"), "ok");
    EXPECT_EQ(Rows->Scalar("SELECT COUNT(*) FROM waybill"), std::to_string(kWaybills));
}
