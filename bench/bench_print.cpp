// Timed driver: N unprinted waybills printed through the print command, with
// the gateway stand-in on loopback, to one PDF, each label with its QR image
// fetched from the stand-in as the numbering step fetches it. Prints the time
// of each preparation step, of the label report, the time spent waiting for
// the gateway's answers, fetching the QR images and in the pause after each
// image, and the program's own work, which is the rest.
//
//   print_bench [--count N]
#include "gui/shell/MainFrm.h"
#include "AppFolderFixture.h"
#include "BenchGoal.h"
#include "SimProcess.h"
#include "WaybillRows.h"

#include "gui/shell/MainFormCore.h"
#include "gui/list/WaybillListPage.h"
#include "app/WaybillListModel.h"
#include "foundation/IniFile.h"
#include "foundation/Iniconfig.h"
#include "gui/widgets/Listviewex.h"
#include "platform/MessageBox.h"
#include "print/PrintServices.h"
#include "gui/print/PrintWaybillFrm.h"
#include "print/QrImageFetch.h"
#include "gui/print/PrintPage.h"
#include "WindowDriver.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <QTreeWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

namespace {

// The account every stored row carries; it is also written below as one of the accepted accounts
// and as the current one, so the stored rows and the window's account agree.
const std::string kAccount = "8012345678";

// Inserts count rows between one Begin and one Commit, so a large count is written in a single
// transaction. Every third row (n % 3 == 0) has price 350 and the rest 0; every seventh row (n % 7
// == 0) gets delivery timezone 5 and the rest 4. For example, n = 21 gets both 350 and 5.
void Store(const std::string &path, int count)
{
    apptest::WaybillRows db(path);
    db.Begin();
    for (int n = 0; n < count; ++n) {
        const std::string s = std::to_string(n);
        db.Insert({{"account_id", kAccount}, {"waybill_type", "1"}, {"order_no", "ORD-" + s},
                   {"receiver_name", "王小明"}, {"receiver_address", "台北市中正區重慶南路一段" + s + "號"},
                   {"receiver_mobile", "0912345678"}, {"sender_name", "好物商店"},
                   {"sender_address", "新北市板橋區文化路一段1號"}, {"product_name", "0001"},
                   {"product_price", n % 3 ? "0" : "350"}, {"package_size", "0001"},
                   {"temperature", "0001"}, {"delivery_timezone", n % 7 ? "4" : "5"},
                   {"quantity", "1"}, {"ignore_parse", "0"}, {"create_time", "2024-03-15 09:00:00"}});
    }
    db.Commit();
}

// Adds the time of each call of a gateway service to a total.
template <class Service> void Timed(Service &service, double &total)
{
    // The lambda captures a copy of the old callable as inner, so assigning the wrapper back to
    // service does not make it call itself. total is captured by reference and must outlive every
    // later call. Any arguments are forwarded, and the result is returned as bool.
    service = [inner = service, &total](auto &&...arguments) {
        QElapsedTimer timer;
        timer.start();
        const bool ok = inner(std::forward<decltype(arguments)>(arguments)...);
        // Nanoseconds over 1e6 give fractional milliseconds; 2,500,000 ns adds 2.5.
        total += timer.nsecsElapsed() / 1e6;
        return ok;
    };
}

} // namespace

int main(int argc, char **argv)
{
    int count = 1000;
    // The loop stops one short of argc, so a trailing --count with no value is ignored; a value
    // that is not a number gives atoi 0.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--count") == 0)
            count = std::atoi(argv[i + 1]);
    // The last argument 0 keeps any QT_QPA_PLATFORM already set.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);

    // Started before the folder is laid out, because the folder layout is given its port.
    SimProcess sim(GATEWAY_SIM_BINARY);
    TestFolder folder("pellix-print-bench");
    apptest::LayOutAppFolder(folder.dir(), "pellix", sim.port());
    {
        // The ini object lives only in this block, after UpdateFile has written the changes.
        TIniFile ini((folder.dir() / "pellix.ini").string());
        // Erasing the section first leaves exactly the three accounts written below.
        ini.EraseSection("account_id");
        // The accounts the stand-in authorises.
        ini.WriteString("account_id", "測試商店", kAccount);
        ini.WriteString("account_id", "示範企業", "8023456789");
        ini.WriteString("account_id", "8034567890", "8034567890");
        ini.WriteString("current", "account_id", kAccount);
        ini.UpdateFile();
    }
    platform::SetAppFolder(folder.path(), "pellix");
    platform::SetMessageHandler([](const platform::MessageRequest &request) {
        std::fprintf(stderr, "[%s] %s\n", request.caption.c_str(), request.text.c_str());
        // Boxes go to stderr, away from the figures on stdout. Yes/No boxes answer Yes, so each
        // confirmation lets the command go on; all others answer Ok.
        return request.buttons == platform::MsgButtons::YesNo ? platform::MsgAnswer::Yes
                                                              : platform::MsgAnswer::Ok;
    });
    Store(folder.path() + "db/pellix.sqlite", count);

    auto form = MakeMainWindow(TMainFormCore::TParameters{folder.path() + "pellix"});
    // Runs the shell's show handler directly, without showing the window.
    form->Shell().FormShow(form.get());
    form->Session().Configuration().DirectPrintModeSection->WriteString("directprint_mode", "1");
    driver::Find<QTabBar>(*form, "TabControl1")->setCurrentIndex(0);
    driver::Check(*form, "QueryCheckBox1", false);
    form->WaybillListPage().WaybillQueryButtonClick(driver::Find<QPushButton>(*form, "WaybillQueryButton"));
    // Checks every listed row, so the print command is given all of them.
    for (int i = 0; i < form->ListModel()->rowCount(); ++i)
        form->ListModel()->SetChecked(i, true);

    std::printf("listed                   %d\n", form->ListModel()->rowCount());
    TPrintWaybillForm &window = *driver::Find<TPrintWaybillForm>(*form, "PrintWaybillForm");
    double gateway = 0;
    // The numbering step's own fetch and pause, each timed.
    double fetching = 0, pausing = 0;
    int images = 0;
    // Does the same fetch and pause as the numbering step, timing each part on its own. fetching,
    // pausing and images are locals of main, captured by reference. The image is named after the
    // waybill's tracking number, plus ".jpg".
    window.QrFetcher = [&](TWaybill &waybill) {
        QElapsedTimer timer;
        timer.start();
        FetchQrImage(static_cast<std::int32_t>(QCoreApplication::applicationPid()), waybill,
                     platform::AppFolder() + "QRCodeImg/", waybill.Get("tracking_number") + ".jpg");
        fetching += timer.nsecsElapsed() / 1e6;
        timer.restart();
        PauseAfterQrImage();
        pausing += timer.nsecsElapsed() / 1e6;
        ++images;
    };
    // A reference, so the wrappers below replace the window's own services.
    TPrintServices &services = window.Services;
    // The five gateway calls all add into one total, which is later taken off the whole command as
    // time spent waiting.
    Timed(services.GetAddressDbVersion, gateway);
    Timed(services.ResolveOrderBatch, gateway);
    Timed(services.QueryBaseBatch, gateway);
    Timed(services.CheckDeliveryTimezones, gateway);
    Timed(services.ApplyWaybillIdRange, gateway);

    // Step starts, seen when a step first lets events run.
    QElapsedTimer clock;
    const char *const steps[] = {"查詢五碼郵號與轉運站", "轉換列印文字", "分配託運單號碼", "更新資料庫"};
    // Only the first sighting of each step is kept. A step never seen reads as 0 when it is looked
    // up with operator[] below.
    std::map<int, double> started;
    QTimer watch;
    // A zero-interval timer fires only when events run, so a step's start is taken at its first
    // event pass after its title appears.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const QString title = window.TaskLabel->text();
        for (int s = 0; s < 4; ++s)
            if (title.startsWith(QString::fromUtf8(steps[s])) && !started.count(s))
                started[s] = clock.nsecsElapsed() / 1e6;
    });
    double committed = 0;
    // The original logger is copied by value, so the new one calls it and not itself.
    const auto log = services.WritePrintLog;
    services.WritePrintLog = [&, log](const std::string &text) {
        log(text);
        // The time of this exact log text ends step four's span and starts the label report's
        // span.
        if (text == "資料庫交易控制提交")
            committed = clock.nsecsElapsed() / 1e6;
    };
    QPushButton *const print = driver::Find<QPushButton>(*form, "PrintWaybillButton");
    watch.start(0);
    clock.start();
    form->PrintPage().PrintWaybillButtonClick(print);
    const double total = clock.nsecsElapsed() / 1e6;
    watch.stop();

    std::printf("waybills                 %d\n", count);
    std::printf("before the first step    %.0f ms\n", started[0]);
    for (int s = 0; s < 4; ++s) {
        // Each step ends where the next began, and the last ends at committed. For example, starts
        // {5, 40, 90, 300} with committed 800 give 35, 50, 210 and 500 ms.
        const double end = s < 3 ? started[s + 1] : committed;
        std::printf("step %d %-18s %.0f ms\n", s + 1, steps[s], end - started[s]);
    }
    std::printf("label report and list    %.0f ms\n", total - committed);
    std::printf("whole command            %.0f ms\n", total);
    // For example, 9000 ms total minus 4000 ms of gateway, 2500 ms of fetching and 1000 ms of
    // pausing leaves 1500 ms.
    const double ownWork = total - gateway - fetching - pausing;
    std::printf("gateway answers          %.0f ms\n", gateway);
    // images counts calls of the fetcher. The second figure is the number of gen_qrcode requests
    // the simulator recorded, so the two can be compared.
    std::printf("QR images fetched        %d (%zu at the stand-in), %.0f ms\n", images,
                sim.requests("gen_qrcode").size(), fetching);
    std::printf("pause after each image   %.0f ms\n", pausing);
    std::printf("program's own work       %.0f ms\n", ownWork);
    // A fresh connection, opened after the command has returned.
    const std::string printed =
        apptest::WaybillRows(folder.path() + "db/pellix.sqlite")
            .Scalar("SELECT COUNT(*) FROM waybill WHERE print_time IS NOT NULL");
    std::printf("stored as printed        %s\n", printed.c_str());
    bench::Goal("print_own_work", ownWork / 1000.0, "s", "<", 3.0);
    // The window is destroyed while the message handler and app folder are still set.
    form.reset();
    platform::ResetMessageHandler();
    platform::ResetAppFolder();
    // Exits 0 only when the count of rows with print_time set equals count. The comparison is made
    // on the text.
    return printed == std::to_string(count) ? 0 : 1;
}
