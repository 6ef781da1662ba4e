// Uploads printed waybills to the gateway stand-in on loopback with no pause
// between sends, and compares the time with the same number of bare
// transfer_waybill exchanges: the difference is the program's own work per
// waybill (choosing the row, building the record, the durable stamp, the
// waiting count). It runs with an empty history and with a year of earlier,
// already uploaded waybills, on disk and on tmpfs, and beside them times the
// bare durable single-row commit loop of the same disk.
//
//   upload_bench [count] [--history N] [--disk DIR] [--tmpfs DIR]
//
// count: waybills uploaded per run (1,000); --history: earlier waybills
// (100,000); --disk: a folder on disk (the program's folder); --tmpfs: a
// folder on tmpfs (/dev/shm). Each run works in a temporary folder inside.
#include "BenchGoal.h"
#include "gateway/Kestrin_api_a.h"
#include "gateway/WaybillUpload.h"
#include "platform/AppFolder.h"
#include "store/Waybilldb.h"

#include <SimProcess.h>
#include <TestDb.h>
#include <UploadRows.h>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char *kAccount = "8012345678";
constexpr int kDiskRuns = 3;
constexpr int kTmpfsRuns = 5;

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

std::string ProgramFolder()
{
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : exe.parent_path().string();
}

// A year of earlier waybills, uploaded long ago: most accepted, some
// cancelled, a few failed twice, some of another kind or computer.
void AddHistory(apptest::WaybillRows &rows, int history)
{
    rows.Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<" +
              std::to_string(history) +
              ") INSERT INTO waybill (tracking_number,account_id,waybill_type,receiver_name,"
              "receiver_address,receiver_mobile,sender_name,product_name,comment,pc_name,"
              "create_time,print_time,print_count,transfer_time,last_error,cancelled) "
              "SELECT printf('9%09d',i),'8012345678',CASE WHEN i%10=0 THEN 2 ELSE 1 END,"
              "'王小明','台北市中正區重慶南路一段122號','0912345678','測試商店','食品','請小心輕放',"
              "CASE WHEN i%3=0 THEN 'PC-B' ELSE 'PC-A' END,"
              "datetime('2023-03-01',(i/300)||' days'),datetime('2023-03-01',(i/300)||' days',"
              "'+10 minutes'),1,datetime('2023-03-01',(i/300)||' days','+20 minutes'),"
              "CASE WHEN i%200=0 THEN 3 ELSE 1 END,CASE WHEN i%50=0 THEN 1 ELSE 0 END FROM n");
}

void AddWaiting(apptest::WaybillRows &rows, int count)
{
    for (int i = 1; i <= count; ++i)
        rows.Insert({{"tracking_number", uploadtest::TrackingNumber(i)},
                     {"account_id", kAccount},
                     {"waybill_type", "1"},
                     {"receiver_name", "王小明"},
                     {"receiver_address", "台北市中正區重慶南路一段122號"},
                     {"receiver_mobile", "0912345678"},
                     {"sender_name", "測試商店"},
                     {"product_name", "食品"},
                     {"comment", "請小心輕放"},
                     {"pc_name", "PC-A"},
                     {"create_time", "2024-03-15 09:00:00"},
                     {"print_time", "2024-03-15 09:10:00"}});
}

// The bare durable commit: one single-row update in a transaction of its
// own, on a plain connection with SQLite's default durability, in a file of
// its own beside the database (so it never makes the upload's connections
// read their pages again).
class BareCommit {
public:
    BareCommit(const std::string &path, int rows)
    {
        if (sqlite3_open(path.c_str(), &m_db) != SQLITE_OK)
            return;
        sqlite3_exec(m_db,
                     ("CREATE TABLE bare (id INTEGER PRIMARY KEY, modify_time TEXT);"
                      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<" +
                      std::to_string(rows) + ") INSERT INTO bare (id) SELECT i FROM n;")
                         .c_str(),
                     nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(m_db, "UPDATE bare SET modify_time=?1 WHERE id=?2", -1, &m_update,
                           nullptr);
    }
    ~BareCommit()
    {
        sqlite3_finalize(m_update);
        sqlite3_close(m_db);
    }
    BareCommit(const BareCommit &) = delete;
    BareCommit &operator=(const BareCommit &) = delete;

    bool Once(int id)
    {
        if (!m_update || sqlite3_exec(m_db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK)
            return false;
        sqlite3_bind_text(m_update, 1, "2024-03-15 09:30:00", -1, SQLITE_STATIC);
        sqlite3_bind_int(m_update, 2, id);
        const bool changed = sqlite3_step(m_update) == SQLITE_DONE && sqlite3_changes(m_db) == 1;
        sqlite3_reset(m_update);
        return sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK && changed;
    }

private:
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_update = nullptr;
};

struct Run {
    bool ok = false;
    double uploadS = 0;  // all ticks
    double bareS = 0;    // the same number of bare exchanges
    double ownMs = 0;    // per waybill
    double commitMs = 0; // one bare durable commit on the same disk
};

Run UploadRun(SimProcess &sim, const std::string &parent, int count, int history)
{
    Run run;
    const testdb::TestFolder folder("pellix", parent);
    {
        apptest::WaybillRows rows(folder.DatabasePath());
        rows.Begin();
        if (history > 0)
            AddHistory(rows, history);
        AddWaiting(rows, count);
        rows.Commit();
    }
    sim.reset();

    TKestrinApi client(1);
    client.host = sim.host();
    client.port = sim.port();
    TWaybillDb db(folder.DatabasePath(), 1);
    TWaybillUpload upload(db, client, folder.DatabasePath(), 1);
    upload.ClientVersion = "2.1.0";
    upload.SendDelayMs = 0;

    // A bare exchange with the record of the first waybill, a bare durable
    // commit on the same disk and a tick take turns, so all three see the
    // same load of the machine and the disk, and both exchanges, the bare
    // one and the tick's, come right after a sync.
    if (!db.SelectNextUnsentWaybill(false, {}) || db.RowCount() < 2) {
        std::fprintf(stderr, "no waybill to send\n");
        return run;
    }
    TWaybillUpload::TStrings list;
    TWaybillUpload::LoadUploadRecord(db, list);
    const TWaybillUpload::TStrings record = TWaybillUpload::BuildUploadRecord(list);
    BareCommit commit(folder.Root() + "db/bare.sqlite", count);
    Clock::duration bare{}, ticks{}, commits{};
    for (int i = 0; i < count; ++i) {
        const auto start = Clock::now();
        client.customer_id = kAccount;
        client.client_version = "2.1.0";
        if (!client.TransferWaybill(record) || client.result != 1) {
            std::fprintf(stderr, "bare exchange failed: %s\n", client.exception_text.c_str());
            return run;
        }
        const auto exchanged = Clock::now();
        if (!commit.Once(i + 1)) {
            std::fprintf(stderr, "bare commit failed\n");
            return run;
        }
        const auto committed = Clock::now();
        if (upload.Tick(kAccount) != 0) {
            std::fprintf(stderr, "waybill %d of %d not sent\n", i + 1, count);
            return run;
        }
        ticks += Clock::now() - committed;
        commits += committed - exchanged;
        bare += exchanged - start;
    }
    run.uploadS = Seconds(ticks);
    run.bareS = Seconds(bare);
    run.commitMs = 1000.0 * Seconds(commits) / count;
    if (upload.Tick(kAccount) == 0 ||
        sim.requests("transfer_waybill").size() != std::size_t(2 * count)) {
        std::fprintf(stderr, "the upload did not end after %d waybills\n", count);
        return run;
    }
    run.ownMs = 1000.0 * (run.uploadS - run.bareS) / count;
    run.ok = true;
    return run;
}

void Print(const char *place, int history, const Run &run, int count)
{
    std::printf("%-6s %7d earlier: upload %.3f s (%.0f waybills/s), bare exchanges %.3f ms each, "
                "own work %.3f ms per waybill, bare durable commit %.3f ms\n",
                place, history, run.uploadS, count / run.uploadS, 1000.0 * run.bareS / count,
                run.ownMs, run.commitMs);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    int count = 1000;
    int history = 100000;
    std::string disk = ProgramFolder();
    std::string tmpfs = "/dev/shm";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--history" && i + 1 < argc)
            history = std::atoi(argv[++i]);
        else if (arg == "--disk" && i + 1 < argc)
            disk = argv[++i];
        else if (arg == "--tmpfs" && i + 1 < argc)
            tmpfs = argv[++i];
        else if (!arg.empty() && arg[0] != '-')
            count = std::atoi(arg.c_str());
        else {
            std::fprintf(stderr,
                         "usage: upload_bench [count] [--history N] [--disk DIR] [--tmpfs DIR]\n");
            return 2;
        }
    }
    if (count < 1 || history < 0)
        return 2;

    SimProcess sim(GATEWAY_SIM_BINARY);
    std::printf("waybills uploaded per run: %d; disk: %s; tmpfs: %s\n", count, disk.c_str(),
                tmpfs.c_str());
    // Each figure is the median of several runs, as other work on the machine
    // and its disk weighs on single runs.
    struct Place {
        const char *name;
        std::string parent;
        int runs;
    } const places[2] = {{"disk", disk, kDiskRuns}, {"tmpfs", tmpfs, kTmpfsRuns}};
    const int histories[2] = {0, history};
    // Per place and history: own work per waybill, and own work over the bare commit.
    double own[2][2] = {}, overCommit[2][2] = {};
    for (int p = 0; p < 2; ++p) {
        std::vector<double> owns[2], ratios[2];
        for (int r = 0; r < places[p].runs; ++r)
            for (int h = 0; h < 2; ++h) {
                const Run run = UploadRun(sim, places[p].parent, count, histories[h]);
                if (!run.ok)
                    return 1;
                Print(places[p].name, histories[h], run, count);
                owns[h].push_back(run.ownMs);
                ratios[h].push_back(run.ownMs / run.commitMs);
            }
        for (int h = 0; h < 2; ++h) {
            own[p][h] = Median(owns[h]);
            overCommit[p][h] = Median(ratios[h]);
        }
    }

    for (int p = 0; p < 2; ++p)
        std::printf("%s, median of %d runs: own work %.3f ms with none, %.3f ms with %d earlier "
                    "(%.2f x); %.2f x and %.2f x the bare durable commit\n",
                    places[p].name, places[p].runs, own[p][0], own[p][1], history,
                    own[p][1] / own[p][0], overCommit[p][0], overCommit[p][1]);
    // On tmpfs no sync hides the program's own work, so the history shows there first.
    bench::Goal("upload_history_vs_none", own[1][1] / own[1][0], "x", "<=", 1.2);
    bench::Goal("upload_tmpfs_own_work", std::max(own[1][0], own[1][1]), "ms", "<", 0.5);
    bench::Goal("upload_disk_vs_bare_commit", std::max(overCommit[0][0], overCommit[0][1]), "x",
                "<=", 1.3);
    return 0;
}
