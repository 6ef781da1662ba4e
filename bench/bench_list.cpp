// Timed driver: 100,000 stored waybills, the "未列印" query and the fill of
// the offscreen waybill list, against a bare prepared-statement loop that
// reads the same rows and columns. Prints both times, their ratio and the
// peak resident set size.
//
//   list_bench [--rows N]
#include "AppFolderFixture.h"
#include "WaybillRows.h"

#include "app/MainFrm.h"
#include "platform/MessageBox.h"
#include "foundation/Listviewex.h"
#include "store/Waybilldb.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTabBar>
#include <QTreeWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/resource.h>

namespace {

const char *const kListSql =
    "SELECT quantity,CASE WHEN dept_closeed='N' THEN '配送限制' ELSE '' END,delivery_base,"
    "receiver_tovrel5,tracking_number,order_no,member_no,receiver_name,receiver_address,"
    "receiver_mobile,receiver_phone,product_name,product_desc,product_price,insurance,taxin,"
    "taxout,comment,send_date,delivery_date,delivery_timezone,date(print_time) AS print_time,"
    "create_time,account_id,CASE WHEN transfer_time IS NULL THEN '未上傳' WHEN transfer_time IS "
    "NOT NULL AND last_error == 1 THEN '已上傳' ELSE '上傳失敗' END as 'vesk_status',"
    "is_barcode_mode,customer_code,tracking_type,visa_print,visa_print as 'temp_column2',"
    "pay_print,pay_print as 'temp_column4',asap_print,asap_print as 'temp_column5',sender_name,"
    "sender_address,sender_tovrel5,sender_mobile,sender_phone,temperature,distance,package_size,"
    "fragileness,precision,sender_base,delivery_base,waybill_type,print_count,id,tovrel5_version,"
    "piece_count,piece_index,paper_type,paper_id,last_error,ignore_parse,is_delivepay,"
    "is_insurance FROM waybill WHERE account_id = ? AND cancelled=0 AND print_time IS NULL AND "
    "temperature IN (?) ORDER BY id ASC";

void Store(const std::string &path, int rows)
{
    apptest::WaybillRows db(path);
    db.Begin();
    for (int n = 0; n < rows; ++n) {
        const std::string s = std::to_string(n);
        db.Insert({{"account_id", "8012345678"}, {"waybill_type", "1"}, {"order_no", "ORD-" + s},
                   {"receiver_name", "王小明" + s}, {"receiver_address", "台北市中正區重慶南路一段122號" + s + "樓"},
                   {"receiver_tovrel5", "10048"}, {"receiver_phone", "02-23456789"},
                   {"receiver_mobile", "0912345678"}, {"sender_name", "好物商店"},
                   {"sender_address", "新北市板橋區文化路一段1號"}, {"product_name", "0001"},
                   {"product_price", n % 3 ? "0" : "350"}, {"insurance", "0"}, {"comment", "請小心輕放"},
                   {"package_size", "0001"}, {"temperature", "0001"}, {"distance", "00"},
                   {"send_date", "2024-03-15"}, {"delivery_date", "2024-03-16"},
                   {"delivery_timezone", "4"}, {"delivery_base", "01"}, {"quantity", "1"},
                   {"dept_closeed", n % 10 ? "Y" : "N"}, {"create_time", "2024-03-15 09:00:00"},
                   {"is_barcode_mode", "0"}});
    }
    db.Commit();
}

// Prepares the list statement and reads every cell of every row as text.
double BareLoop(const std::string &path, long long &cells)
{
    QElapsedTimer timer;
    timer.start();
    sqlite3 *db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, kListSql, -1, &stmt, nullptr);
    sqlite3_bind_text(stmt, 1, "8012345678", -1, SQLITE_STATIC);
    sqlite3_bind_text(stmt, 2, "0001", -1, SQLITE_STATIC);
    std::vector<std::string> rows;
    const int columns = sqlite3_column_count(stmt);
    while (sqlite3_step(stmt) == SQLITE_ROW)
        for (int c = 0; c < columns; ++c) {
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, c));
            rows.emplace_back(text ? text : "");
        }
    cells = static_cast<long long>(rows.size());
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return timer.nsecsElapsed() / 1e6;
}

long PeakRssMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

} // namespace

int main(int argc, char **argv)
{
    int rows = 100000;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--rows") == 0)
            rows = std::atoi(argv[i + 1]);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);

    apptest::TempFolder folder("pellix-list-bench");
    apptest::LayOutAppFolder(folder.Path(), "pellix", apptest::FreePort());
    platform::SetAppFolder(folder.Folder(), "pellix");
    platform::SetMessageHandler([](const platform::MessageRequest &) { return platform::MsgAnswer::Ok; });
    const std::string database = folder.Folder() + "db/pellix.sqlite";
    Store(database, rows);

    long long cells = 0;
    BareLoop(database, cells); // warm the file cache for both runs
    const double bare = BareLoop(database, cells);

    auto form = std::make_unique<TMainForm>(nullptr, TMainForm::TParameters{folder.Folder() + "pellix", "-v"});
    form->FormShow(form.get());
    form->TabControl1->setCurrentIndex(0);
    form->QueryCheckBox1->setChecked(false);
    QElapsedTimer timer;
    timer.start();
    form->WaybillDb->SelectWaybills(TSqlClause(
        "WHERE account_id = ? AND cancelled=0 AND print_time IS NULL AND temperature IN (?) "
        "ORDER BY id ASC",
        {std::string("8012345678"), std::string("0001")}));
    const double store = timer.nsecsElapsed() / 1e6;
    form->WaybillDb->ClearResult();
    timer.restart();
    form->WaybillQueryButtonClick(form->WaybillQueryButton);
    const double list = timer.nsecsElapsed() / 1e6;
    const int listed = form->WaybillListView->topLevelItemCount();
    timer.restart();
    AutoResizeColumns(form->WaybillListView);
    const double fit = timer.nsecsElapsed() / 1e6;

    std::printf("rows listed        %d (bare loop: %lld cells)\n", listed, cells);
    std::printf("query and fill     %.0f ms\n", list);
    std::printf("bare query loop    %.0f ms\n", bare);
    std::printf("store query alone  %.0f ms\n", store);
    std::printf("column fit alone   %.0f ms\n", fit);
    std::printf("ratio              %.2f\n", bare > 0 ? list / bare : 0.0);
    std::printf("peak RSS           %ld MB\n", PeakRssMb());
    form.reset();
    platform::ResetMessageHandler();
    platform::ResetAppFolder();
    return listed == rows ? 0 : 1;
}
