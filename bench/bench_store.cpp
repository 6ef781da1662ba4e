// The store against a bare prepared-statement loop doing the same work:
// inserting 10,000 waybills in one transaction, and reading the waybill list
// over 100,000 stored waybills into memory, its cells in one buffer.
#include "BenchGoal.h"
#include "TestDb.h"
#include "store/WaybillStatements.h"
#include "store/Waybilldb.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

// kListed is ten times kInserted, so each prepared waybill is stored ten times in the list
// database.
constexpr int kInserted = 10000;
constexpr int kListed = 100000;

// n changes the order number, receiver name, address, price and phone. The phone takes only the
// first digit of n: n = 57 gives "02-23456785". Every third waybill (n % 3 == 0) has price 350.
TWaybill MakeWaybill(int n)
{
    TWaybill w;
    const std::string s = std::to_string(n);
    w.Set("account_id", "1234567890");
    w.Set("waybill_type", "1");
    w.Set("order_no", "ORD-" + s);
    w.Set("receiver_name", "王小明" + s);
    w.Set("receiver_address", "台北市中正區重慶南路一段122號" + s + "樓");
    w.Set("receiver_tovrel5", "100-01");
    w.Set("receiver_phone", "02-2345678" + s.substr(0, 1));
    w.Set("receiver_mobile", "0912345678");
    w.Set("sender_name", "好物商店");
    w.Set("sender_address", "新北市板橋區文化路一段1號");
    w.Set("sender_mobile", "0922333444");
    w.Set("product_name", "001");
    w.Set("product_price", n % 3 ? "0" : "350");
    w.Set("insurance", "0");
    w.Set("comment", "請小心輕放");
    w.Set("package_size", "0001");
    w.Set("temperature", "0001");
    w.Set("distance", "00");
    w.Set("fragileness", "01");
    w.Set("precision", "01");
    w.Set("send_date", "2021-05-03");
    w.Set("delivery_date", "2021-05-04");
    w.Set("delivery_timezone", "4");
    w.Set("quantity", "1");
    w.Set("piece_count", "0");
    w.Set("piece_index", "0");
    w.Set("pc_name", "PC1");
    w.Set("taxin", "0");
    w.Set("taxout", "0");
    w.Set("tracking_type", "A");
    return w;
}

// One database per benchmark: a folder with the schema's database in it.
struct Fixture {
    // Built on the first Shared() call, so the folder and its database exist before any benchmark
    // opens them.
    testdb::TestFolder folder{"pellixbench"};
    std::vector<TWaybill> waybills;
    // Kept in InsertKeys order, so element i binds to parameter i + 1.
    std::vector<std::vector<std::string>> values; // what the bare loop binds
    Fixture()
    {
        for (int n = 0; n < kInserted; ++n) {
            waybills.push_back(MakeWaybill(n));
            std::vector<std::string> row;
            for (std::string_view column : waybillsql::InsertKeys())
                row.push_back(waybills.back().Get(column));
            values.push_back(std::move(row));
        }
    }
};

Fixture &Shared()
{
    // A function-local static, built once and shared by all four benchmarks. It is first reached
    // outside the timed loops.
    static Fixture fixture;
    return fixture;
}

void Exec(sqlite3 *db, const char *sql) { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

void BM_InsertStore(benchmark::State &state)
{
    Fixture &f = Shared();
    // The connection is opened once, outside the timed loop.
    TWaybillDb db(f.folder.DatabasePath(), 1);
    for (auto _ : state) {
        db.BeginTransaction();
        for (const TWaybill &w : f.waybills)
            db.InsertWaybill(w);
        db.Commit();
        // Emptying the table is left out of the timing, so every iteration inserts into an empty
        // table.
        state.PauseTiming();
        db.Exec("DELETE FROM waybill");
        state.ResumeTiming();
    }
    // Items are counted as iterations times kInserted, so the two insert benchmarks report
    // comparable rates.
    state.SetItemsProcessed(state.iterations() * kInserted);
}

void BM_InsertBare(benchmark::State &state)
{
    Fixture &f = Shared();
    sqlite3 *db = nullptr;
    // Without SQLITE_OPEN_CREATE, the database file must already exist.
    sqlite3_open_v2(f.folder.DatabasePath().c_str(), &db,
                    SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    const std::string &sql = waybillsql::Insert();
    for (auto _ : state) {
        Exec(db, "begin transaction");
        sqlite3_stmt *stmt = nullptr;
        // Prepared and finalized inside each timed iteration.
        sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
        for (const auto &row : f.values) {
            for (std::size_t i = 0; i < row.size(); ++i) {
                // An empty value is bound as NULL. SQLITE_STATIC does not copy, which holds here
                // because the fixture's strings live until exit.
                if (row[i].empty())
                    sqlite3_bind_null(stmt, int(i) + 1);
                else
                    sqlite3_bind_text(stmt, int(i) + 1, row[i].data(), int(row[i].size()),
                                      SQLITE_STATIC);
            }
            sqlite3_step(stmt);
            sqlite3_reset(stmt);
        }
        sqlite3_finalize(stmt);
        Exec(db, "commit transaction");
        state.PauseTiming();
        Exec(db, "DELETE FROM waybill");
        state.ResumeTiming();
    }
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * kInserted);
}

// 100,000 waybills stored once for both list benchmarks.
const std::string &ListDatabase()
{
    // The lambda runs once, on first use, and fills a separate file, so the insert benchmarks'
    // deletes never touch it. Row n reuses waybill n % kInserted: n = 10003 stores waybill 3.
    static const std::string path = [] {
        Fixture &f = Shared();
        const std::string file = f.folder.Root() + "db/list.sqlite";
        testdb::CreateDatabase(file);
        TWaybillDb db(file, 1);
        db.BeginTransaction();
        for (int n = 0; n < kListed; ++n)
            db.InsertWaybill(f.waybills[n % kInserted]);
        db.Commit();
        return file;
    }();
    return path;
}

// The store's list statement with the clause of BM_ListStore.
const std::string kListQuery = std::string(waybillsql::ListSelect()) + "WHERE account_id=? AND cancelled=0 ORDER BY id";

void BM_ListStore(benchmark::State &state)
{
    TWaybillDb db(ListDatabase(), 1);
    // The same clause text as kListQuery, so both list benchmarks run the same SQL.
    const TSqlClause clause("WHERE account_id=? AND cancelled=0 ORDER BY id",
                            {std::string("1234567890")});
    for (auto _ : state) {
        db.SelectWaybills(clause);
        // Reading a field of the result keeps the optimizer from discarding the select.
        benchmark::DoNotOptimize(db.GetField(kListed, 7));
        // Clears each result, so results do not build up across iterations.
        db.ClearResult();
    }
    state.SetItemsProcessed(state.iterations() * kListed);
}

// The floor the store's list is measured against: the same statement stepped
// and every cell kept, in one buffer with an end offset per cell, as the
// store's result table keeps them.
void BM_ListBare(benchmark::State &state)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(ListDatabase().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                    nullptr);
    for (auto _ : state) {
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(db, kListQuery.c_str(), -1, &stmt, nullptr);
        sqlite3_bind_text(stmt, 1, "1234567890", -1, SQLITE_STATIC);
        const int columns = sqlite3_column_count(stmt);
        std::string text;
        std::vector<std::uint32_t> ends;
        // The column names come first, then every cell. ends[k] is where cell k ends, and the
        // previous end is where it starts: names "id" and "name" give text "idname" and ends {2,
        // 6}.
        for (int c = 0; c < columns; ++c) {
            text += sqlite3_column_name(stmt, c);
            ends.push_back(std::uint32_t(text.size()));
        }
        while (sqlite3_step(stmt) == SQLITE_ROW)
            for (int c = 0; c < columns; ++c) {
                const auto *cell = reinterpret_cast<const char *>(sqlite3_column_text(stmt, c));
                // A NULL cell adds nothing but still records an end, equal to the one before it.
                text += cell ? std::string_view(cell, std::size_t(sqlite3_column_bytes(stmt, c)))
                             : std::string_view();
                // With 32-bit offsets, the whole text must stay under 4 GiB.
                ends.push_back(std::uint32_t(text.size()));
            }
        sqlite3_finalize(stmt);
        benchmark::DoNotOptimize(text.data());
        benchmark::DoNotOptimize(ends.data());
    }
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * kListed);
}

BENCHMARK(BM_InsertStore)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_InsertBare)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ListStore)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ListBare)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Keeps each benchmark's time per iteration for the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        // Failed runs are skipped. A later run with the same function name replaces the earlier
        // time.
        for (const Run &run : runs)
            if (!run.error_occurred)
                times[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Returns -1 when either time is missing or the bare time is not above 0, for example when a
    // filter leaves one benchmark out.
    auto ratio = [&](const char *store, const char *bare) {
        const auto s = reporter.times.find(store), b = reporter.times.find(bare);
        return s != reporter.times.end() && b != reporter.times.end() && b->second > 0
                   ? s->second / b->second
                   : -1.0;
    };
    if (const double insert = ratio("BM_InsertStore", "BM_InsertBare"); insert >= 0)
        std::printf("%-28s %.2f x the bare loop\n", "BM_InsertStore", insert);
    const double list = ratio("BM_ListStore", "BM_ListBare");
    // The goal is set only when both list benchmarks ran.
    if (list >= 0)
        bench::Goal("store_list_query_vs_bare", list, "x", "<=", 1.2);
    return 0;
}
