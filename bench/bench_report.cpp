// Times the shipping detail list of 10,000 waybills to PDF and the .eod and
// .csv exports of 100,000 waybills, each from query to file.
//   report_bench [--list N] [--export N]
#include "TestDb.h"
#include "foundation/Cp950.h"
#include "foundation/IniFile.h"
#include "foundation/Iniconfig.h"
#include "foundation/TypedList.h"
#include "platform/report/ReportOutput.h"
#include "print/WaybillPrintVars.h"
#include "reports/CsvExport.h"
#include "reports/DetailListReport.h"
#include "reports/EodExport.h"
#include "reports/ExportFile.h"
#include "reports/ReportRows.h"
#include "store/Waybill.h"
#include "store/Waybilldb.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>

namespace {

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
        sqlite3_bind_text(stmt, 1, number.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 2, order.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 3, price.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(stmt);
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

TReportSelection Selection()
{
    TReportSelection s;
    s.dateColumn = "send_date";
    s.firstDay = QDate(2026, 3, 1);
    s.lastDay = QDate(2026, 3, 5);
    s.defaultAccount = "8012345678";
    return s;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int listCount = 10000, exportCount = 100000;
    for (int i = 1; i + 1 < argc; ++i) {
        if (!std::strcmp(argv[i], "--list"))
            listCount = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--export"))
            exportCount = std::atoi(argv[++i]);
    }
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString() + "/";
    TIniFile defaults(PELLIX_INSTALL_DIR "/default.ini"), zips(PELLIX_INSTALL_DIR "/specialzip.ini");
    std::vector<std::unique_ptr<TIniConfig>> views;
    for (const char *name : {"delivery_timezone", "old_delivery_timezone", "asap_delivery_timezone",
                             "package_size", "distance", "fragileness", "precision", "temperature"})
        views.push_back(std::make_unique<TIniConfig>(&defaults, name));
    TIniConfig zip(&zips, "special_zip");
    const TPrintVarSections sections{views[0].get(), views[1].get(), views[2].get(),
                                     views[3].get(), views[4].get(), views[5].get(),
                                     views[6].get(), views[7].get(), &zip};
    const QDateTime now(QDate(2026, 3, 10), QTime(12, 0));
    std::string error;

    // Exports.
    testdb::CreateDatabase(folder + "export.sqlite");
    Fill(folder + "export.sqlite", exportCount);
    TWaybillDb db(folder + "export.sqlite", 1);
    QElapsedTimer timer;
    timer.start();
    {
        const TReportSelection s = Selection();
        eod::SelectRows(db, s, eod::BuildClause(s, eod::Filter::All));
        std::string text;
        ForEachWaybillRow(db, [&](TWaybill &w) { eod::AppendLine(text, w, now.date()); });
        WriteExportFile(folder + "x.eod", Utf8ToCp950(text), error);
    }
    const qint64 eodMs = timer.restart();
    {
        csv::SelectRows(db, Selection());
        std::string text = std::string(csv::Header) + "\r\n";
        ForEachWaybillRow(db, [&](TWaybill &w) {
            SetWaybillPrintVars(w, sections, now);
            csv::AppendLine(text, w, true);
        });
        WriteExportFile(folder + "x.csv", Utf8ToCp950(text), error);
    }
    const qint64 csvMs = timer.restart();

    // The detail list.
    testdb::CreateDatabase(folder + "list.sqlite");
    Fill(folder + "list.sqlite", listCount);
    TWaybillDb listDb(folder + "list.sqlite", 1);
    timer.restart();
    int pages = 0;
    {
        detaillist::SelectRows(listDb, Selection(), detaillist::DefaultOrder);
        TTypedList<TWaybill> list(true);
        LoadWaybillRows(listDb, list, [&](TWaybill &w) {
            SetWaybillPrintVars(w, sections, now);
            detaillist::FinishRecord(w);
        });
        TDetailListReport report;
        report.context.kind = "kind0";
        report.context.reportName = "frxReportList";
        report.context.now = now;
        report.Prepare(list);
        pages = int(report.Report().PreparedPages().size());
        report::SavePdf(report.Report().PreparedPages(), folder + "list.pdf");
    }
    const qint64 listMs = timer.elapsed();

    std::printf(".eod export of %d waybills: %lld ms\n", exportCount, static_cast<long long>(eodMs));
    std::printf(".csv export of %d waybills: %lld ms\n", exportCount, static_cast<long long>(csvMs));
    std::printf("detail list of %d waybills to PDF (%d pages): %lld ms\n", listCount, pages,
                static_cast<long long>(listMs));
    return 0;
}
