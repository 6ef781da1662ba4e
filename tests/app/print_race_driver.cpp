// One of two programs of the shared edition that print from one database
// file. Round by round, on a line from standard input, it lists the unprinted
// waybills, checks them all and prints them to PDF:
//   print_race_driver <folder>
// "free" prints straight through; "hold" writes "prepared" when the first
// number is taken and waits for "go" before the database step. Each round
// ends with "done printed", "done elsewhere", "done failed <status>" or
// "done nothing"; "quit" ends the program.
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
#include <QPushButton>
#include <QTabBar>
#include <QTreeWidget>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

void Say(const std::string &text)
{
    std::printf("%s\n", text.c_str());
    std::fflush(stdout);
}

std::string Outcome(const TPrintWaybillForm &window, int listed)
{
    if (window.PrintedElsewhere)
        return "done elsewhere";
    if (window.Failed)
        return "done failed " + window.StatusText;
    return listed == 0 ? "done nothing" : "done printed";
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc < 2)
        return 2;
    const std::string folder = argv[1];
    TApplication app(argc, argv);
    platform::InstallFontSubstitutes();
    platform::SetAppFolder(folder, "pellix");
    platform::SetMessageHandler([](const platform::MessageRequest &request) {
        return request.buttons == platform::MsgButtons::YesNo ? platform::MsgAnswer::Yes
                                                              : platform::MsgAnswer::Ok;
    });

    WaybillTabKit form({folder + "pellix", "-d"});
    if (!form.Start())
        return 1;
    form.ShowTab();
    form.Parts().Configuration().DirectPrintModeSection->WriteString("directprint_mode", "1");
    TPrintWaybillForm &window = *driver::Find<TPrintWaybillForm>(form.Window(), "PrintWaybillForm");
    bool hold = false;
    window.QrFetcher = [&hold](TWaybill &) {
        if (!hold)
            return;
        hold = false;
        Say("prepared");
        std::string line;
        std::getline(std::cin, line);
    };
    Say("ready");
    for (std::string command; std::getline(std::cin, command) && command != "quit";) {
        hold = command == "hold";
        window.Failed = false;
        window.PrintedElsewhere = false;
        driver::Find<QTabBar>(form.Window(), "TabControl1")->setCurrentIndex(0);
        driver::Check(form.Window(), "QueryCheckBox1", false);
        form.List().WaybillQueryButtonClick(driver::Find<QPushButton>(form.Window(), "WaybillQueryButton"));
        const int listed = form.ListModel()->rowCount();
        for (int i = 0; i < listed; ++i)
            form.ListModel()->SetChecked(i, true);
        if (listed > 0)
            form.Print().PrintWaybillButtonClick(driver::Find<QPushButton>(form.Window(), "PrintWaybillButton"));
        hold = false;
        Say(Outcome(window, listed));
    }
    return 0;
}
