// Two programs of the shared edition, each with its own application folder,
// print the same unprinted waybills from one database file, round after
// round: either straight through, or held until both have taken their
// numbers. Afterwards no waybill is in two batches and every number on a
// label is held by exactly one stored, printed waybill.
#include "test_show_fixture.h"
#include "WaybillRows.h"

#include "foundation/Iniconfig.h"
#include "foundation/SystemInfo.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>

#include <csignal>
#include <set>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>

namespace {

const std::string kAccount = "8012345678";
constexpr int kRounds = 30;
constexpr int kPerRound = 10;

// The driver as a child process spoken to by lines.
class RaceDriver {
public:
    explicit RaceDriver(const std::string &folder)
    {
        int in[2], out[2];
        if (::pipe(in) != 0 || ::pipe(out) != 0)
            throw std::runtime_error("pipe failed");
        const pid_t parent = ::getpid();
        m_pid = ::fork();
        if (m_pid == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (::getppid() != parent)
                ::_exit(127);
            ::dup2(in[0], STDIN_FILENO);
            ::dup2(out[1], STDOUT_FILENO);
            for (int fd : {in[0], in[1], out[0], out[1]})
                ::close(fd);
            ::execl(PRINT_RACE_DRIVER, PRINT_RACE_DRIVER, folder.c_str(),
                    static_cast<char *>(nullptr));
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        m_in = in[1];
        m_out = out[0];
    }
    ~RaceDriver()
    {
        ::close(m_in);
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        ::close(m_out);
    }
    RaceDriver(const RaceDriver &) = delete;
    RaceDriver &operator=(const RaceDriver &) = delete;

    void Send(const std::string &line)
    {
        const std::string text = line + "\n";
        if (::write(m_in, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
            throw std::runtime_error("write failed");
    }
    // The next output line; empty at the end of the output or after the wait.
    std::string ReadLine(int timeoutMs = 120000)
    {
        std::string line;
        char c = 0;
        while (true) {
            pollfd p{m_out, POLLIN, 0};
            if (::poll(&p, 1, timeoutMs) <= 0 || ::read(m_out, &c, 1) != 1)
                return line;
            if (c == '\n')
                return line;
            line += c;
        }
    }
    // The exit code once it has ended; -1 when it did not end by itself.
    int Finish()
    {
        int status = 0;
        if (m_pid <= 0 || ::waitpid(m_pid, &status, 0) != m_pid)
            return -1;
        m_pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t m_pid = -1;
    int m_in = -1;
    int m_out = -1;
};

// The tracking numbers on the labels of every PDF of a folder, as the label
// writes them ("10-1000-0013"), without dashes; each label counted.
std::multiset<std::string> LabelNumbers(const std::string &folder)
{
    static const QRegularExpression number("\\b(\\d{2})-(\\d{4})-(\\d{4})\\b");
    std::multiset<std::string> numbers;
    const QDir dir(QString::fromStdString(folder));
    for (const QString &name : dir.entryList({"*.pdf"})) {
        QProcess text;
        text.start("pdftotext", {"-layout", dir.filePath(name), "-"});
        text.waitForFinished(120000);
        const QString page = QString::fromUtf8(text.readAllStandardOutput());
        for (auto m = number.globalMatch(page); m.hasNext();) {
            const auto match = m.next();
            numbers.insert(
                (match.captured(1) + match.captured(2) + match.captured(3)).toStdString());
        }
    }
    return numbers;
}

} // namespace

class PrintRaceTest : public GatewayWindowFixture {
protected:
    void SetUp() override
    {
        GatewayWindowFixture::SetUp();
        MatchGatewayAccounts(kAccount);
        // The shared database beside both programs' own folders.
        std::filesystem::create_directories(Shared());
        std::filesystem::copy_file(DatabasePath(), Shared() + "pellix.sqlite");
        TIniFile ini(PathOf(MainIniName()).string());
        ini.WriteString("directory", "ShareModeFolder", Shared());
        ini.UpdateFile();
        std::filesystem::create_directories(Peer());
        for (const auto &entry : std::filesystem::directory_iterator(Folder())) {
            const std::string name = entry.path().filename().string();
            if (name != "peer" && name != "share")
                std::filesystem::copy(entry.path(), Peer() + name,
                                      std::filesystem::copy_options::recursive);
        }
    }

    std::string Shared() const { return Folder() + "share/"; }
    std::string Peer() const { return Folder() + "peer/"; }

    void AddRound(int round)
    {
        apptest::WaybillRows rows(Shared() + "pellix.sqlite");
        rows.Begin();
        for (int i = 0; i < kPerRound; ++i)
            rows.Insert({{"account_id", kAccount},
                         {"temperature", "0001"},
                         {"create_time", "2024-03-14 09:00:00"},
                         {"order_no", "P-" + std::to_string(round) + "-" + std::to_string(i)},
                         {"receiver_name", "收件人"},
                         {"receiver_address", "台北市信義區松仁路" + std::to_string(i) + "號"},
                         {"quantity", "1"},
                         {"ignore_parse", "0"},
                         {"pc_name", GetComputerNameText()}});
        rows.Commit();
    }

    std::string Scalar(const std::string &sql)
    {
        return apptest::WaybillRows(Shared() + "pellix.sqlite").Scalar(sql);
    }
};

TEST_F(PrintRaceTest, TwoProgramsNeverPrintOneWaybillTwice)
{
    RaceDriver first(Folder()), second(Peer());
    ASSERT_EQ(first.ReadLine(), "ready");
    ASSERT_EQ(second.ReadLine(), "ready");
    RaceDriver *const drivers[] = {&first, &second};
    int elsewhere = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        AddRound(round);
        const bool hold = round % 2 == 1;
        for (RaceDriver *driver : drivers)
            driver->Send(hold ? "hold" : "free");
        std::vector<std::string> outcomes;
        std::vector<RaceDriver *> held;
        for (RaceDriver *driver : drivers) {
            const std::string line = driver->ReadLine();
            if (line == "prepared")
                held.push_back(driver);
            else
                outcomes.push_back(line);
        }
        // Both have their numbers before either stores anything.
        for (RaceDriver *driver : held)
            driver->Send("go");
        for (RaceDriver *driver : held)
            outcomes.push_back(driver->ReadLine());
        std::sort(outcomes.begin(), outcomes.end());
        for (const std::string &outcome : outcomes)
            EXPECT_TRUE(outcome == "done printed" || outcome == "done elsewhere" ||
                        outcome == "done nothing")
                << outcome;
        EXPECT_EQ(std::count(outcomes.begin(), outcomes.end(), "done printed"), 1);
        if (held.size() == 2) {
            EXPECT_EQ(outcomes, (std::vector<std::string>{"done elsewhere", "done printed"}));
        }
        elsewhere += static_cast<int>(std::count(outcomes.begin(), outcomes.end(), "done elsewhere"));
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM waybill WHERE print_time IS NULL"), "0");
    }
    for (RaceDriver *driver : drivers) {
        driver->Send("quit");
        EXPECT_EQ(driver->Finish(), 0);
    }
    // The held rounds made the other program find its rows printed.
    EXPECT_GE(elsewhere, kRounds / 2);

    const std::string total = std::to_string(kRounds * kPerRound);
    EXPECT_EQ(Scalar("PRAGMA integrity_check"), "ok");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM waybill"), total);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM waybill WHERE print_count=1"), total);
    // No waybill in two batches, none without one.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM waybill_group_print"), total);
    EXPECT_EQ(Scalar("SELECT COUNT(DISTINCT waybill_id) FROM waybill_group_print"), total);
    EXPECT_EQ(Scalar("SELECT COUNT(DISTINCT tracking_number) FROM waybill"), total);
    // Every label went out once, with a number that its stored waybill holds.
    std::multiset<std::string> labels = LabelNumbers(Folder() + "print/");
    labels.merge(LabelNumbers(Peer() + "print/"));
    EXPECT_EQ(labels.size(), std::size_t(kRounds * kPerRound));
    for (const std::string &number : std::set<std::string>(labels.begin(), labels.end())) {
        EXPECT_EQ(labels.count(number), 1u) << number;
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM waybill JOIN waybill_group_print ON "
                         "waybill_id=waybill.id WHERE print_time IS NOT NULL AND "
                         "tracking_number='" + number + "'"),
                  "1")
            << number;
    }
}
