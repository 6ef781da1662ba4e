// Two programs of the shared edition, each with its own application folder,
// print the same unprinted waybills from one database file, round after
// round: either straight through, or held until both have taken their
// numbers. Afterwards no waybill is in two batches and every number on a
// label is held by exactly one stored, printed waybill.
#include "ChildDriver.h"
#include "test_show_fixture.h"
#include "WaybillRows.h"

#include "foundation/Iniconfig.h"
#include "foundation/SystemInfo.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>

#include <csignal>
#include <set>
#include <sys/wait.h>

namespace {

const std::string kAccount = "8012345678";
constexpr int kRounds = 30;
constexpr int kPerRound = 10;

using RaceDriver = apptest::ChildDriver;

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
    RaceDriver first(PRINT_RACE_DRIVER, {Folder()}), second(PRINT_RACE_DRIVER, {Peer()});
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
