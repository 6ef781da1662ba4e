// Imports a 10,000-row .xlsx order workbook through the file conversion, the
// routing look-ups answered by the gateway stand-in on loopback, and prints
// the time of each stage; then reads the same rows bare and stores them with
// one prepared insert, the floor the program's own work is measured against.
#include "BenchGoal.h"
#include "SimProcess.h"
#include "TestDb.h"

#include "import/FormatExpression.h"
#include "import/OrderFileConverter.h"
#include "import/OrderRowConverter.h"
#include "import/WaybillEx.h"
#include "import/XlsParser.h"

#include "foundation/IniFile.h"
#include "foundation/Iniconfig.h"
#include "foundation/Myregexpr.h"
#include "foundation/TypedList.h"
#include "gateway/Kestrin_api_a.h"
#include "gateway/KestrinWire.h"
#include "store/Waybill.h"
#include "store/Waybilldb.h"

#include <QCoreApplication>
#include <xlsxwriter.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>

namespace {

// The six columns match the six format keys in ImportByStage and the six insert columns in
// BareReadAndInsert.
constexpr int kRows = 10000;
constexpr int kColumns = 6;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// For example, row 7 gives "收件人7", house number 8, phone "0910000007" and price 7. Every row has
// the same account, which main.ini also holds.
std::string Cell(int row, int column)
{
    switch (column) {
    case 0: return "收件人" + std::to_string(row);
    case 1: return "台北市信義區松仁路" + std::to_string(row % 500 + 1) + "號";
    case 2: return "09" + std::to_string(10000000 + row);
    // Every third row has price 0. The others cycle through 1 to 4999.
    case 3: return std::to_string(row % 3 == 0 ? 0 : row % 5000);
    case 4: return "8012345678";
    default: return "衣服";
    }
}

// No header row is written: each of the kRows rows is order data.
void MakeWorkbook(const std::string &path)
{
    lxw_workbook *book = workbook_new(path.c_str());
    lxw_worksheet *sheet = workbook_add_worksheet(book, "訂單");
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c)
            worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c), Cell(r, c).c_str(), nullptr);
    workbook_close(book);
}

// walk, accounts, rules and store are set in that order by the restart callback. firstLookUp is
// set by the first gateway call. convert sums the time spent converting rows.
struct Stages {
    Clock::time_point walk, accounts, rules, firstLookUp, store, end;
    Clock::duration convert{};
    int restarts = 0;
};

// own is total minus the gateway's time.
struct Import {
    double own = 0, total = 0;
};

// The file conversion with each stage timed from the points where it
// restarts its progress and asks the gateway.
Import ImportByStage(const std::string &folder, const std::string &workbook, TKestrinApi &api)
{
    TIniFile mainIni(folder + "main.ini");
    TIniConfig current(&mainIni, "current"), accounts(&mainIni, "account_id");
    TWaybillEx format;
    const char *keys[] = {"receiver_name", "receiver_address", "receiver_phone", "product_price", "account_id",
                          "product_desc"};
    // Column c is bound to key c with the pattern "%A%" to "%F%". For example, c = 2 binds
    // receiver_phone to "%C%".
    for (int c = 0; c < kColumns; ++c)
        format.SetFilter(format.IndexOfName(keys[c]), std::string("%") + char('A' + c) + "%", "不轉換");
    TMyRegExpr matcher;
    matcher.Expression = FormatExpressionPattern;
    TFormatExpression evaluator;
    BindFormatMatcher(matcher, evaluator);
    TTypedList<TWaybill> waybills(true);

    Stages t;
    int lookUps = 0;
    TOrderFileSettings settings;
    settings.format = &format;
    settings.current = &current;
    settings.accounts = &accounts;
    settings.tallybaseMode = "0";
    TOrderFileServices services;
    // Each row's conversion time is added to t.convert, so the read stage can be reported without
    // it.
    services.convertRow = [&](TXlsParser &parser) {
        const auto start = Clock::now();
        TOrderRowSources sources;
        sources.format = &format;
        sources.current = &current;
        TOrderRowConverter(sources, matcher, evaluator).Convert(parser, waybills);
        t.convert += Clock::now() - start;
    };
    // Records when the first look-up happens and counts every call. Each call asks the gateway
    // about one trimmed address. It returns false when the query fails, and an empty result list
    // gives an empty string.
    services.lookups.resolveTovrel5 = [&](const std::string &address, const std::string &temperature,
                                  const std::string &account, std::string &code, std::string &deptId,
                                  std::string &deptName, std::string &closed, std::string &) {
        if (t.firstLookUp == Clock::time_point())
            t.firstLookUp = Clock::now();
        ++lookUps;
        std::vector<std::string> codes, ids, names, flags;
        const std::string trimmed = kestrin::Trim(address);
        if (!api.QueryTovrel5Utf8UndispatchTempcodeV3({trimmed}, {temperature}, {account}, codes, ids, names, flags))
            return false;
        // The code is taken from the returned line that matches the trimmed address.
        code = kestrin::Trim(kestrin::ValueOfLine(codes, trimmed));
        deptId = ids.empty() ? "" : ids[0];
        deptName = names.empty() ? "" : names[0];
        closed = flags.empty() ? "" : flags[0];
        return true;
    };
    services.openDatabase = [&] { return std::make_unique<TWaybillDb>(folder + "db/pellix.sqlite", 1); };
    // Only the first four restarts stamp a time, in the order walk, accounts, rules, store; later
    // restarts are ignored. The stage split depends on the converter restarting its progress in
    // that order.
    services.progress.restart = [&](int) {
        Clock::time_point *points[] = {&t.walk, &t.accounts, &t.rules, &t.store};
        if (t.restarts < 4)
            *points[t.restarts++] = Clock::now();
    };
    services.showError = [](const std::string &text) { std::fprintf(stderr, "box: %s\n", text.c_str()); };
    TOrderFileConverter converter(settings, services);
    const auto begin = Clock::now();
    const int stored = converter.Convert(workbook, false, false, waybills);
    t.end = Clock::now();
    // The stages come from differences: read is accounts minus walk minus the conversion time,
    // rules runs up to the first look-up, gateway runs from there to store, and opening runs from
    // begin to walk.
    const double read = Seconds(t.accounts - t.walk - t.convert), convert = Seconds(t.convert),
                 rules = Seconds(t.firstLookUp - t.rules), gateway = Seconds(t.store - t.firstLookUp),
                 store = Seconds(t.end - t.store), opening = Seconds(t.walk - begin);
    std::printf("import: %d waybills stored\n", stored);
    std::printf("  open     %7.3f s\n  read     %7.3f s\n  convert  %7.3f s\n  accounts %7.3f s\n"
                "  rules    %7.3f s\n  gateway  %7.3f s (%d look-ups)\n  store    %7.3f s\n  total    %7.3f s\n",
                opening, read, convert, Seconds(t.rules - t.accounts), rules, gateway, lookUps, store,
                Seconds(t.end - begin));
    // For example, a total of 0.9 s with 0.3 s at the gateway gives 0.6 s of own work.
    const double own = Seconds(t.end - begin) - gateway;
    std::printf("  own work (all but the gateway) %7.3f s\n", own);
    return {own, Seconds(t.end - begin)};
}

// The same rows read cell by cell and stored with one prepared insert.
double BareReadAndInsert(const std::string &database, const std::string &workbook)
{
    // The timing includes opening and parsing the workbook, as the import's does.
    const auto begin = Clock::now();
    TXlsParser parser(workbook);
    std::vector<std::array<std::string, kColumns>> rows;
    const int count = parser.GetRowCount();
    // Rows 1 to count and columns 1 to kColumns are passed to GetCellValue as one-based indices.
    for (int r = 1; r <= count; ++r) {
        std::array<std::string, kColumns> row;
        for (int c = 0; c < kColumns; ++c)
            row[std::size_t(c)] = parser.GetCellValue(c + 1, r, parser.Worksheet);
        rows.push_back(std::move(row));
    }
    const auto read = Clock::now();
    sqlite3 *db = nullptr;
    sqlite3_open(database.c_str(), &db);
    // One transaction wraps every insert, so the rows are committed once.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt *insert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO waybill (receiver_name, receiver_address, receiver_phone, product_price, "
                       "account_id, product_desc) VALUES (?, ?, ?, ?, ?, ?)",
                       -1, &insert, nullptr);
    for (const auto &row : rows) {
        for (int c = 0; c < kColumns; ++c)
            sqlite3_bind_text(insert, c + 1, row[std::size_t(c)].c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(insert);
        // Reset lets the same prepared statement run again for the next row. All six bindings are
        // overwritten each time.
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    const auto end = Clock::now();
    std::printf("bare: read %7.3f s, insert %7.3f s, total %7.3f s\n", Seconds(read - begin), Seconds(end - read),
                Seconds(end - begin));
    return Seconds(end - begin);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    testdb::TestFolder folder;
    const std::string root = folder.Root();
    // The simulator's port is written into kestrin.ini, which LoadHostFromIni reads, so the file
    // must exist before the API loads its host.
    SimProcess sim(GATEWAY_SIM_BINARY);
    std::ofstream(root + "kestrin.ini") << "[host]\r\nIp=http://127.0.0.1\r\nPort=" << sim.port() << "\r\n";
    // The current account here equals the workbook's account column.
    std::ofstream(root + "main.ini") << "[current]\r\naccount_id=8012345678\r\ntemperature=0001\r\n"
                                        "[account_id]\r\nshop=8012345678\r\n";
    const std::string workbook = root + "orders.xlsx";
    MakeWorkbook(workbook);
    TKestrinApi api(1);
    api.LoadHostFromIni();
    // Best of a few runs of each, every run into a new database: the machine
    // may be shared, and the ratio compares the two on the same footing.
    constexpr int kRuns = 3;
    // The seeds of 1e9 are replaced by the first run's values.
    Import best{1e9, 1e9};
    double bare = 1e9;
    for (int run = 0; run < kRuns; ++run) {
        const std::string database = root + "db/pellix.sqlite";
        // The database is deleted and made again each run, so every import starts from an empty
        // database.
        std::remove(database.c_str());
        testdb::CreateDatabase(database);
        const Import import = ImportByStage(root, workbook, api);
        best.own = std::min(best.own, import.own);
        best.total = std::min(best.total, import.total);
        const std::string bareDatabase = root + "bare.sqlite";
        std::remove(bareDatabase.c_str());
        testdb::CreateDatabase(bareDatabase);
        bare = std::min(bare, BareReadAndInsert(bareDatabase, workbook));
    }
    // For example, 0.8 s of own work against a 0.5 s bare loop gives 1.6, which meets the goal of
    // at most 2.0.
    const double ratio = best.own / bare;
    std::printf("own work / bare loop: %.2f\n", ratio);
    bench::Goal("import_own_work_vs_bare", ratio, "x", "<=", 2.0);
    bench::Goal("import_10000_rows_with_lookups", best.total, "s", "<", 1.0);
    // The exit status is 0 whatever the goals show; the met or MISSED lines carry the outcome.
    return 0;
}
