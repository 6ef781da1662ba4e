// Timed driver: N stored waybills, the "未列印" query of the offscreen main
// window up to its first painted screen of rows, the peak resident set size
// at that point, then check all, a sort and the last screen; a bare
// prepared-statement loop over the same rows and columns for scale. Without
// --rows it runs 100,000 and 1,000,000 rows, each in a process of its own,
// and ends with the goal lines.
//
//   list_bench [--rows N]
#include "AppFolderFixture.h"
#include "BenchGoal.h"
#include "WaybillRows.h"

#include "gui/shell/MainFormCore.h"
#include "gui/list/WaybillListPage.h"
#include "app/WaybillListModel.h"
#include "platform/MessageBox.h"
#include "gui/widgets/Listviewex.h"
#include "store/WaybillStatements.h"
#include "store/Waybilldb.h"
#include "WindowDriver.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QToolButton>
#include <QTabBar>
#include <QTreeView>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The store's list statement with the window's clause for the "未列印" tab.
const std::string kListSql = std::string(waybillsql::ListSelect()) +
                             "WHERE account_id = ? AND cancelled=0 AND print_time IS NULL AND temperature IN (?) "
                             "ORDER BY id ASC";

// Rows written by one statement, so a million take seconds, not minutes.
void Store(const std::string &path, int rows)
{
    apptest::WaybillRows db(path);
    db.Exec("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < " +
            std::to_string(rows) +
            ") INSERT INTO waybill (account_id,waybill_type,order_no,receiver_name,receiver_address,"
            "receiver_tovrel5,receiver_phone,receiver_mobile,sender_name,sender_address,product_name,"
            "product_price,insurance,comment,package_size,temperature,distance,send_date,"
            "delivery_date,delivery_timezone,delivery_base,quantity,dept_closeed,create_time,"
            "is_barcode_mode) SELECT '8012345678','1','ORD-'||i,'王小明'||i,"
            "'台北市中正區重慶南路一段122號'||i||'樓','10048','02-23456789','0912345678','好物商店',"
            "'新北市板橋區文化路一段1號','0001',CASE WHEN i % 3 THEN '0' ELSE '350' END,'0',"
            "'請小心輕放','0001','0001','00','2024-03-15','2024-03-16','4','01','1',"
            "CASE WHEN i % 10 THEN 'Y' ELSE 'N' END,'2024-03-15 09:00:00','0' FROM n");
}

// Prepares the list statement and reads every cell of every row as text.
double BareLoop(const std::string &path, long long &cells, bool keep)
{
    QElapsedTimer timer;
    timer.start();
    sqlite3 *db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, kListSql.c_str(), -1, &stmt, nullptr);
    sqlite3_bind_text(stmt, 1, "8012345678", -1, SQLITE_STATIC);
    sqlite3_bind_text(stmt, 2, "0001", -1, SQLITE_STATIC);
    std::vector<std::string> rows;
    const int columns = sqlite3_column_count(stmt);
    while (sqlite3_step(stmt) == SQLITE_ROW)
        for (int c = 0; c < columns; ++c) {
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, c));
            if (keep)
                rows.emplace_back(text ? text : "");
            else
                ++cells;
        }
    if (keep)
        cells = static_cast<long long>(rows.size());
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return timer.nsecsElapsed() / 1e6;
}

// One size in this process, so its peak resident set is the list's own.
int RunOne(int argc, char **argv, int rows)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);

    TestFolder folder("pellix-list-bench");
    apptest::LayOutAppFolder(folder.dir(), "pellix", apptest::FreePort());
    platform::SetAppFolder(folder.path(), "pellix");
    platform::SetMessageHandler([](const platform::MessageRequest &request) {
        std::printf("box: %s\n", request.text.c_str());
        return platform::MsgAnswer::Ok;
    });
    const std::string database = folder.path() + "db/pellix.sqlite";
    Store(database, rows);
    long long cells = 0;
    BareLoop(database, cells, false); // warms the file cache, keeps nothing

    auto form = MakeMainWindow(TMainFormCore::TParameters{folder.path() + "pellix", "-v"});
    form->resize(1280, 800);
    form->show(); // runs the window's show handler
    driver::Find<QTabBar>(*form, "TabControl1")->setCurrentIndex(0);
    driver::Check(*form, "QueryCheckBox1", false);
    QApplication::processEvents();
    QTreeView *const list = driver::Find<QTreeView>(*form, "WaybillListView");
    QPushButton *const query = driver::Find<QPushButton>(*form, "WaybillQueryButton");
    QToolButton *const checkAllButton = driver::Find<QToolButton>(*form, "CheckAllToolButton1");
    const double peakBefore = bench::PeakRssMb();

    // From the click to the first screen of rows painted.
    QElapsedTimer timer;
    timer.start();
    form->WaybillListPage().WaybillQueryButtonClick(query);
    // Painted into the window's own backing store, as on a screen.
    list->viewport()->repaint();
    const double firstScreen = timer.nsecsElapsed() / 1e9;
    const double peak = bench::PeakRssMb();
    const int listed = form->ListModel()->rowCount();

    timer.restart();
    form->WaybillListPage().CheckAllToolButton1Click(checkAllButton);
    const double checkAll = timer.nsecsElapsed() / 1e6;
    timer.restart();
    form->WaybillListPage().WaybillListColumnClick(list, 8);
    list->viewport()->repaint();
    const double sort = timer.nsecsElapsed() / 1e6;
    timer.restart();
    list->scrollToBottom();
    list->viewport()->repaint();
    const double last = timer.nsecsElapsed() / 1e6;
    const double peakAfter = bench::PeakRssMb();

    std::printf("rows listed              %d\n", listed);
    std::printf("query to first screen    %.0f ms\n", firstScreen * 1000);
    std::printf("peak RSS before query    %.0f MB\n", peakBefore);
    std::printf("peak RSS at first screen %.0f MB\n", peak);
    std::printf("check all                %.0f ms\n", checkAll);
    std::printf("sort by name             %.0f ms\n", sort);
    std::printf("last screen              %.0f ms\n", last);
    std::printf("peak RSS after sorting   %.0f MB\n", peakAfter);
    form.reset();
    const double bare = BareLoop(database, cells, true);
    std::printf("bare loop, every cell    %.0f ms (%lld cells kept)\n", bare, cells);

    if (rows == 100000 || rows == 1000000) {
        const bool million = rows == 1000000;
        const std::string size = million ? "1000000" : "100000";
        bench::Goal(("list_first_screen_" + size).c_str(), firstScreen, "s", "<", million ? 2.0 : 0.25);
        bench::Goal(("list_peak_rss_" + size).c_str(), peak, "MB", "<", million ? 250 : 80);
    }
    platform::ResetMessageHandler();
    platform::ResetAppFolder();
    return listed == rows ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--rows") == 0)
            return RunOne(argc, argv, std::atoi(argv[i + 1]));
    // Both sizes of the goals, each in a process of its own.
    int failed = 0;
    for (const char *rows : {"100000", "1000000"}) {
        std::printf("== %s rows\n", rows);
        std::fflush(stdout);
        const std::string command = std::string("\"") + argv[0] + "\" --rows " + rows;
        failed |= std::system(command.c_str());
    }
    return failed ? 1 : 0;
}
