// A print job of 300 waybills in a child process that is killed by SIGKILL
// at chosen points. Whatever the point, the database stays intact, the job is
// stored whole or not at all, and every label that reached a PDF file belongs
// to a waybill stored as printed with its number and its batch.
#include "ChildDriver.h"
#include "test_show_fixture.h"
#include "WaybillRows.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>

#include <csignal>
#include <set>
#include <sys/wait.h>

namespace {

// The SetUp inserts this many waybills, and the kill points reach waybill 299.
constexpr int kJobSize = 300;
const std::string kAccount = "8012345678";


// Writes the PDF's text, with its layout kept, to stdout through "-" and returns it.
std::string PdfText(const std::string &pdf)
{
    QProcess text;
    text.start("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
    text.waitForFinished(120000);
    return text.readAllStandardOutput().toStdString();
}

} // namespace

class PrintCrashTest : public GatewayWindowFixture {
protected:
    void SetUp() override
    {
        GatewayWindowFixture::SetUp();
        MatchGatewayAccounts(kAccount);
        // All the inserts are committed as one transaction.
        apptest::WaybillRows rows(DatabasePath());
        rows.Begin();
        for (int i = 1; i <= kJobSize; ++i) {
            char order[16];
            // Order numbers run from K-001 to K-300.
            std::snprintf(order, sizeof order, "K-%03d", i);
            // Each address is unique, so a printed address can be traced back to a single row.
            rows.Insert({{"account_id", kAccount},
                         {"temperature", "0001"},
                         {"create_time", "2024-03-14 09:00:00"},
                         {"order_no", order},
                         {"receiver_name", "收件人"},
                         {"receiver_address", "台北市信義區松仁路" + std::to_string(i) + "號"},
                         {"quantity", "1"},
                         {"ignore_parse", "0"}});
        }
        rows.Commit();
    }

    std::string Scalar(const std::string &sql)
    {
        // A fresh connection is opened for each query, so reads work after the child has been
        // killed.
        return apptest::WaybillRows(DatabasePath()).Scalar(sql);
    }
    std::vector<std::string> PrintedPdfs() const
    {
        std::vector<std::string> paths;
        for (const QString &name : QDir(QString::fromStdString(Folder() + "print")).entryList({"*.pdf"}))
            paths.push_back(Folder() + "print/" + name.toStdString());
        return paths;
    }
    // What the printed pages show: the waybills' addresses (each unique in
    // the job) and the tracking numbers as the label writes them.
    struct TPrinted {
        std::set<std::string> addresses, numbers;
    };
    TPrinted Printed()
    {
        TPrinted printed;
        // Only the street part is matched; the look-up below compares it with LIKE against the
        // stored address's ending.
        static const QRegularExpression address("松仁路\\d+號");
        // A printed "12-3456-7890" is collected as "1234567890", the stored form without dashes.
        static const QRegularExpression number("\\b(\\d{2})-(\\d{4})-(\\d{4})\\b");
        for (const std::string &pdf : PrintedPdfs()) {
            const QString text = QString::fromStdString(PdfText(pdf));
            for (auto m = address.globalMatch(text); m.hasNext();)
                printed.addresses.insert(m.next().captured(0).toStdString());
            for (auto m = number.globalMatch(text); m.hasNext();) {
                const auto match = m.next();
                printed.numbers.insert(
                    (match.captured(1) + match.captured(2) + match.captured(3)).toStdString());
            }
        }
        return printed;
    }
};

TEST_F(PrintCrashTest, AKilledJobIsStoredWholeOrNotAtAllAndNothingPrintsUnstored)
{
    struct Case {
        const char *point;
        std::string dieAt;
        bool killWhenPdfAppears;
    };
    // "step:" and "log:" points kill the child at that step or log line. The PDF case instead
    // kills it from here once a PDF file appears after "committed".
    const Case cases[] = {
        {"routing codes, waybill 150", "step:查詢五碼郵號與轉運站:150", false},
        {"tracking numbers, waybill 250", "step:分配託運單號碼:250", false},
        {"database, first waybill", "step:更新資料庫:1", false},
        {"database, waybill 299", "step:更新資料庫:299", false},
        {"batch created", "log:建立列印批次序號:1", false},
        {"just committed", "log:資料庫交易控制提交", false},
        {"while the PDF is written", "", true},
        {"not killed", "", false},
    };
    // Each point starts from the same unprinted job.
    const std::string database = DatabasePath();
    const std::string pristine = Folder() + "pristine.sqlite";
    // This copy is taken once, before any case runs.
    std::filesystem::copy_file(database, pristine);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.point);
        std::filesystem::copy_file(pristine, database,
                                   std::filesystem::copy_options::overwrite_existing);
        // The journal and WAL files left by a killed child are removed so they cannot be replayed
        // onto the restored copy.
        for (const char *extra : {"-journal", "-wal", "-shm"})
            std::filesystem::remove(database + extra);
        std::filesystem::remove_all(PathOf("print"));

        apptest::ChildDriver driver(PRINT_CRASH_DRIVER, {Folder(), c.dieAt});
        EXPECT_EQ(driver.ReadLine(), "printing");
        if (c.killWhenPdfAppears) {
            EXPECT_EQ(driver.ReadLine(), "committed");
            // Polls in 1 ms sleeps, up to 60000 times (about 60 s), for the first PDF.
            for (int i = 0; i < 60000 && PrintedPdfs().empty(); ++i)
                ::usleep(1000);
            driver.Kill();
        }
        std::string rest;
        // The child's remaining output is gathered up to an empty line and shown if the exit check
        // fails.
        for (std::string line = driver.ReadLine(); !line.empty(); line = driver.ReadLine())
            rest += line + "\n";
        const int status = driver.Wait();
        // Only the cases with a kill point are checked here; the PDF case is killed by the driver
        // instead.
        if (!c.dieAt.empty()) {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << rest;
        }
        if (std::string(c.point) == "not killed") {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << rest;
        }

        EXPECT_EQ(Scalar("PRAGMA integrity_check"), "ok");
        // Nothing stored is lost.
        EXPECT_EQ(Scalar("SELECT COUNT(DISTINCT order_no) FROM waybill"), std::to_string(kJobSize));
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM waybill"), std::to_string(kJobSize));
        // The job is stored whole or not at all.
        const std::string printed = Scalar("SELECT COUNT(*) FROM waybill WHERE print_time IS NOT NULL");
        // The job counts as stored only if all 300 waybills are printed.
        const bool stored = printed == std::to_string(kJobSize);
        EXPECT_TRUE(printed == "0" || stored) << printed;
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM waybill_group"), stored ? "1" : "0");
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM waybill_group_print"),
                  stored ? std::to_string(kJobSize) : "0");
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM waybill WHERE tracking_number IS NOT NULL"),
                  stored ? std::to_string(kJobSize) : "0");
        // Nothing printed that is not stored with its number and batch.
        const TPrinted labels = Printed();
        if (!stored) {
            // Without a stored job, no address and no number may appear on any page.
            EXPECT_TRUE(labels.addresses.empty() && labels.numbers.empty());
        }
        // A label counts only if its waybill is printed, numbered and a member of the batch.
        const std::string inBatch = "SELECT COUNT(*) FROM waybill JOIN waybill_group_print ON "
                                    "waybill_id=waybill.id WHERE print_time IS NOT NULL AND "
                                    "tracking_number IS NOT NULL AND ";
        for (const std::string &address : labels.addresses)
            EXPECT_EQ(Scalar(inBatch + "receiver_address LIKE '%" + address + "'"), "1")
                << address;
        for (const std::string &number : labels.numbers)
            EXPECT_EQ(Scalar(inBatch + "tracking_number='" + number + "'"), "1") << number;
        // Once the commit is logged, a kill must not lose the job.
        if (std::string(c.point) == "not killed" || std::string(c.point) == "just committed") {
            EXPECT_TRUE(stored);
        }
        if (std::string(c.point) == "not killed") {
            // An unkilled run puts every waybill's address and number on the pages.
            EXPECT_EQ(labels.addresses.size(), std::size_t(kJobSize));
            EXPECT_EQ(labels.numbers.size(), std::size_t(kJobSize));
        }
    }
}
