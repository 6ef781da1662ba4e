// Prints every unprinted waybill of an application folder through the main
// window's print command, to PDF, and can die by SIGKILL at a chosen point:
//   print_crash_driver <folder> [step:<title>:<n> | log:<text>]
// "step" dies when the preparation shows the n-th waybill of the step titled
// so; "log" dies right after the print log line. Writes "committed" when the
// job's transaction is committed and "done" at the end.
#include "gui/shell/Application.h"
#include "SessionKit.h"
#include "WaybillTabKit.h"
#include "foundation/Configuration.h"
#include "gui/list/WaybillListPage.h"
#include "app/WaybillListModel.h"
#include "foundation/Iniconfig.h"
#include "gui/widgets/Listviewex.h"
#include "platform/AppFolder.h"
#include "platform/Fonts.h"
#include "platform/MessageBox.h"
#include "gui/print/PrintWaybillFrm.h"
#include "gui/print/PrintPage.h"
#include "WindowDriver.h"

#include <QCheckBox>
#include <QMainWindow>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <QTreeWidget>

#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

void Say(const char *text)
{
    std::printf("%s\n", text);
    std::fflush(stdout);
}

[[noreturn]] void Die() { ::kill(::getpid(), SIGKILL); for (;;) ::pause(); }

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc < 2)
        return 2;
    const std::string folder = argv[1];
    const std::string dieAt = argc > 2 ? argv[2] : "";
    TApplication app(argc, argv);
    platform::InstallFontSubstitutes();
    platform::SetAppFolder(folder, "pellix");
    platform::SetMessageHandler([](const platform::MessageRequest &request) {
        return request.buttons == platform::MsgButtons::YesNo ? platform::MsgAnswer::Yes
                                                              : platform::MsgAnswer::Ok;
    });

    WaybillTabKit form({folder + "pellix"});
    if (!form.Start())
        return 1;
    form.ShowTab();
    form.Parts().Configuration().DirectPrintModeSection->WriteString("directprint_mode", "1");
    TPrintWaybillForm &window = *driver::Find<TPrintWaybillForm>(form.Window(), "PrintWaybillForm");
    window.QrFetcher = [](TWaybill &) {};
    const auto log = window.Services.WritePrintLog;
    window.Services.WritePrintLog = [log, dieAt](const std::string &text) {
        log(text);
        if (dieAt == "log:" + text)
            Die();
        if (text == "資料庫交易控制提交")
            Say("committed");
    };
    // The steps let timers run once per waybill.
    QTimer watch;
    if (dieAt.rfind("step:", 0) == 0) {
        const std::size_t colon = dieAt.rfind(':');
        const QString title = QString::fromStdString(dieAt.substr(5, colon - 5));
        const QString nth = QString::fromStdString(" 筆中的第 " + dieAt.substr(colon + 1) + " 筆");
        QObject::connect(&watch, &QTimer::timeout, [&window, title, nth] {
            if (window.TaskLabel->text().startsWith(title) && window.Label1->text().endsWith(nth))
                Die();
        });
        watch.start(0);
    }

    driver::Find<QTabBar>(form.Window(), "TabControl1")->setCurrentIndex(0);
    driver::Check(form.Window(), "QueryCheckBox1", false);
    form.List().WaybillQueryButtonClick(driver::Find<QPushButton>(form.Window(), "WaybillQueryButton"));
    for (int i = 0; i < form.ListModel()->rowCount(); ++i)
        form.ListModel()->SetChecked(i, true);
    Say("printing");
    form.Print().PrintWaybillButtonClick(driver::Find<QPushButton>(form.Window(), "PrintWaybillButton"));
    Say("done");
    return 0;
}
