// Times the .eod and .csv exports of 100,000 waybills against a bare step +
// write loop over the same statement, and the shipping detail list of 10,000
// waybills to PDF. Each phase runs in a child process of its own, so its peak
// RSS is its own; each ends with goal lines.
//   report_bench [--list N] [--export N] [--rounds N]
#include "BenchGoal.h"
#include "TestDb.h"
#include "foundation/IniFile.h"
#include "foundation/Iniconfig.h"
#include "platform/report/ReportOutput.h"
#include "print/WaybillPrintVars.h"
#include "reports/CsvExport.h"
#include "reports/DetailListReport.h"
#include "reports/EodExport.h"
#include "reports/ExportStream.h"
#include "reports/LostCharacters.h"
#include "reports/ReportRows.h"
#include "store/RowCursor.h"
#include "store/Waybill.h"
#include "store/Waybilldb.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace {

// One prepared statement in one transaction. Only the tracking number, order number and price are
// bound; every other column is constant. Tracking numbers start at 900000000000, so each is
// distinct and 12 digits long: i = 5 gives "900000000005". Every third row (i % 3 == 0) has price
// 1500 and the rest 0.
void Fill(const std::string &path, int count)
{
    sqlite3 *db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO waybill (account_id,tracking_number,order_no,waybill_type,temperature,"
                       "distance,package_size,product_price,insurance,receiver_name,receiver_address,"
                       "receiver_phone,receiver_tovrel5,comment,product_name,send_date,delivery_date,"
                       "delivery_timezone,print_time,create_time,cancelled,last_error,is_barcode_mode) "
                       "VALUES ('8012345678',?,?,'1','0001','00','0002',?,'0','陳大文',"
                       "'台北市信義區 松仁路100號12樓之3','0223456789','11049','請放管理室 謝謝','衣服',"
                       "'2026-03-02','2026-03-03','1','2026-03-02 10:00:00','2026-03-02 09:00:00',0,1,0)",
                       -1, &stmt, nullptr);
    for (int i = 0; i < count; ++i) {
        const std::string number = std::to_string(900000000000LL + i);
        const std::string order = "SO-" + std::to_string(i);
        const std::string price = std::to_string(i % 3 == 0 ? 1500 : 0);
        // SQLITE_TRANSIENT makes SQLite copy the text, because the strings are destroyed at the
        // end of each iteration.
        sqlite3_bind_text(stmt, 1, number.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 2, order.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 3, price.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(stmt);
        // Reset lets the same statement step again; the next three binds replace the old values.
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// The stored send_date, 2026-03-02, lies within 1 to 5 March 2026.
TReportSelection Selection()
{
    TReportSelection s;
    s.dateColumn = "send_date";
    s.firstDay = QDate(2026, 3, 1);
    s.lastDay = QDate(2026, 3, 5);
    s.defaultAccount = "8012345678";
    return s;
}

// A fixed time, so dates in the output do not depend on the clock.
const QDateTime Now(QDate(2026, 3, 10), QTime(12, 0));

// default.ini's code sections, as the print captions read them.
class PrintSections {
public:
    // m_defaults and m_zips are declared before the views. They are built first and destroyed
    // last, so the pointers the views hold stay valid.
    PrintSections() : m_defaults(PELLIX_INSTALL_DIR "/default.ini"), m_zips(PELLIX_INSTALL_DIR "/specialzip.ini")
    {
        // The order of these names fixes the indices Sections() uses: 0 is delivery_timezone and 7
        // is temperature.
        for (const char *name : {"delivery_timezone", "old_delivery_timezone", "asap_delivery_timezone",
                                 "package_size", "distance", "fragileness", "precision", "temperature"})
            m_views.push_back(std::make_unique<TIniConfig>(&m_defaults, name));
        m_zip = std::make_unique<TIniConfig>(&m_zips, "special_zip");
    }
    // The pointers are borrowed from this object and are valid only while it lives.
    TPrintVarSections Sections() const
    {
        return {m_views[0].get(), m_views[1].get(), m_views[2].get(), m_views[3].get(), m_views[4].get(),
                m_views[5].get(), m_views[6].get(), m_views[7].get(), m_zip.get()};
    }

private:
    TIniFile m_defaults, m_zips;
    std::vector<std::unique_ptr<TIniConfig>> m_views;
    std::unique_ptr<TIniConfig> m_zip;
};

// The selection's statement as a cursor.
template <typename Select>
void OpenRows(TWaybillDb &db, TRowCursor &rows, const Select &select)
{
    // into is constructed before select() runs and destroyed when this function returns, so its
    // lifetime spans exactly that call.
    const TCursorQuery into(db, rows);
    select();
}

// Steps the statement and writes every cell as it is, "|" between, CR LF after.
void BareLoop(TRowCursor &rows, const std::string &path)
{
    // Binary mode writes CR LF as it is. The last cell also gets "|": cells "a" and "b" give
    // "a|b|\r\n".
    std::FILE *out = std::fopen(path.c_str(), "wb");
    while (rows.Next()) {
        for (int column = 0; column < rows.ColumnCount(); ++column) {
            const std::string_view cell = rows.Text(column);
            std::fwrite(cell.data(), 1, cell.size(), out);
            std::fputc('|', out);
        }
        std::fwrite("\r\n", 1, 2, out);
    }
    std::fclose(out);
}

// Short-circuits: a failed Open skips write, and a write that returns false skips Commit. The
// error text is dropped.
bool Stream(const std::string &path, const std::function<bool(TExportStream &)> &write)
{
    TExportStream out(path);
    std::string error;
    return out.Open(error) && write(out) && out.Commit(error);
}

// One phase in this process; prints "ms <n>", "pages <n>" and "peak <MB>".
int RunPhase(const std::string &phase, const std::string &folder)
{
    // Started before the database is opened, so the figure covers opening, selecting, counting and
    // writing.
    QElapsedTimer timer;
    timer.start();
    int pages = 0;
    TLostCharacters lost(nullptr);
    if (phase == "eod" || phase == "eod-bare") {
        TWaybillDb db(folder + "export.sqlite", 1);
        const TReportSelection s = Selection();
        TRowCursor rows;
        OpenRows(db, rows, [&] { eod::SelectRows(db, s, eod::BuildClause(s, eod::Filter::All)); });
        // The bare loop writes without counting the rows first. The full export fails the phase
        // with 1 on zero rows or on a failed stream.
        if (phase == "eod-bare")
            BareLoop(rows, folder + "bare.eod");
        else if (rows.CountRows() <= 0 ||
                 !Stream(folder + "x.eod", [&](TExportStream &out) { return eod::WriteRows(rows, out, Now.date(), lost); }))
            return 1;
    } else if (phase == "csv" || phase == "csv-bare") {
        TWaybillDb db(folder + "export.sqlite", 1);
        // The sections are loaded here, before timing stops, because every row's print variables
        // read them.
        const PrintSections sections;
        TRowCursor rows;
        OpenRows(db, rows, [&] { csv::SelectRows(db, Selection()); });
        if (phase == "csv-bare")
            BareLoop(rows, folder + "bare.csv");
        else if (rows.CountRows() <= 0 ||
                 !Stream(folder + "x.csv", [&](TExportStream &out) {
                     // Each waybill's print variables are filled from the sections and the fixed
                     // Now before the row is written.
                     return csv::WriteRows(
                         rows, out, true, [&](TWaybill &w) { SetWaybillPrintVars(w, sections.Sections(), Now); },
                         lost);
                 }))
            return 1;
    } else if (phase == "list") {
        TWaybillDb db(folder + "list.sqlite", 1);
        const PrintSections sections;
        TRowCursor rows;
        OpenRows(db, rows, [&] { detaillist::SelectRows(db, Selection(), detaillist::DefaultOrder); });
        if (rows.CountRows() <= 0)
            return 1;
        TDetailListReport report;
        report.context.kind = "kind0";
        report.context.reportName = "frxReportList";
        report.context.now = Now;
        if (!report.Load())
            return 1;
        // For each row: print variables first, then FinishRecord, then the row is added to the
        // report.
        ForEachCursorRow(rows, [&](TWaybill &w) {
            SetWaybillPrintVars(w, sections.Sections(), Now);
            detaillist::FinishRecord(w);
            report.AddRow(w);
        });
        // The pages exist only after Prepare; their count is printed and saved to PDF.
        report.Prepare();
        pages = int(report.Report().PreparedPages().size());
        report::SavePdf(report.Report().PreparedPages(), folder + "list.pdf");
    } else {
        // An unknown phase returns 2, apart from a failing phase's 1. The parent treats both as
        // failure.
        return 2;
    }
    const long long ms = timer.elapsed();
    // RunChild reads these as name and value pairs. For the exports, pages stays 0.
    std::printf("ms %lld\npages %d\npeak %.1f\n", ms, pages, bench::PeakRssMb());
    return 0;
}

struct Figures {
    // ms starts huge, so the first child's time replaces it through std::min.
    double ms = 1e30;
    double peakMb = 0;
    int pages = 0;
};

// Runs a phase in a child process; its time and the peak RSS (VmHWM) it reports.
bool RunChild(const QString &self, const std::string &phase, const std::string &folder, Figures &best)
{
    QProcess child;
    // The child is this same binary, told its phase and folder.
    child.start(self, {"--phase", QString::fromStdString(phase), "--folder", QString::fromStdString(folder)});
    // 600000 ms is ten minutes. A timeout or a nonzero exit fails the run, and the child's stderr
    // is shown.
    if (!child.waitForFinished(600000) || child.exitCode() != 0) {
        std::fprintf(stderr, "phase %s failed: %s\n", phase.c_str(), child.readAllStandardError().constData());
        return false;
    }
    std::map<std::string, double> values;
    // Only lines with exactly two space-separated parts are kept: "peak 42.5" sets values["peak"]
    // to 42.5. A missing key reads 0 through operator[].
    for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.trimmed().split(' ');
        if (parts.size() == 2)
            values[parts[0].toStdString()] = parts[1].toDouble();
    }
    best.ms = std::min(best.ms, values["ms"]);
    // The time keeps the best round, but the peak keeps the worst.
    best.peakMb = std::max(best.peakMb, values["peak"]);
    best.pages = int(values["pages"]);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    std::string phase, folderArg;
    int listCount = 10000, exportCount = 100000, rounds = 3;
    // Each option takes the next argument through ++i. The i + 1 < argc test stops a trailing
    // option from reading past argv. Unknown arguments are skipped one at a time.
    for (int i = 1; i + 1 < argc; ++i) {
        if (!std::strcmp(argv[i], "--list"))
            listCount = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--export"))
            exportCount = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--rounds"))
            rounds = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--phase"))
            phase = argv[++i];
        else if (!std::strcmp(argv[i], "--folder"))
            folderArg = argv[++i];
    }
    // Set only when empty. QProcess children inherit the environment by default, so the phases get
    // the setting too.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!phase.empty()) {
        // The exports need no application object; the list paints.
        if (phase == "list") {
            QApplication app(argc, argv);
            return RunPhase(phase, folderArg);
        }
        return RunPhase(phase, folderArg);
    }

    QCoreApplication app(argc, argv);
    const TestFolder dir("report-bench");
    const std::string folder = dir.path();
    // Each database gets the schema first, then its rows.
    testdb::CreateDatabase(folder + "export.sqlite");
    Fill(folder + "export.sqlite", exportCount);
    testdb::CreateDatabase(folder + "list.sqlite");
    Fill(folder + "list.sqlite", listCount);

    // The path of this same binary, so each phase can be relaunched as a child.
    const QString self = QCoreApplication::applicationFilePath();
    std::map<std::string, Figures> figures;
    // Alternating rounds, best time of each: the machine's noise hits both sides.
    for (int round = 0; round < rounds; ++round)
        for (const char *name : {"eod-bare", "eod", "csv-bare", "csv", "list"})
            if (!RunChild(self, name, folder, figures[name]))
                return 1;

    const Figures &eodFig = figures["eod"], &eodBare = figures["eod-bare"];
    const Figures &csvFig = figures["csv"], &csvBare = figures["csv-bare"], &list = figures["list"];
    std::printf(".eod export of %d waybills: %.0f ms (bare step + write loop %.0f ms), peak RSS %.1f MB\n",
                exportCount, eodFig.ms, eodBare.ms, eodFig.peakMb);
    std::printf(".csv export of %d waybills: %.0f ms (bare step + write loop %.0f ms), peak RSS %.1f MB\n",
                exportCount, csvFig.ms, csvBare.ms, csvFig.peakMb);
    std::printf("detail list of %d waybills to PDF (%d pages): %.0f ms, peak RSS %.1f MB\n", listCount,
                list.pages, list.ms, list.peakMb);
    // The max with 1.0 keeps a bare time under 1 ms from inflating the ratio. For example, 900 ms
    // against 700 ms gives 1.29, within 1.5.
    bench::Goal("report_bench_eod_vs_bare", eodFig.ms / std::max(1.0, eodBare.ms), "x", "<=", 1.5);
    bench::Goal("report_bench_eod_peak_rss", eodFig.peakMb, "MB", "<", 60);
    bench::Goal("report_bench_csv_vs_bare", csvFig.ms / std::max(1.0, csvBare.ms), "x", "<=", 1.5);
    bench::Goal("report_bench_csv_peak_rss", csvFig.peakMb, "MB", "<", 60);
    bench::Goal("report_bench_list_time", list.ms / 1000.0, "s", "<", 2);
    bench::Goal("report_bench_list_peak_rss", list.peakMb, "MB", "<", 150);
    // The exit status does not depend on whether the goals were met.
    return 0;
}
