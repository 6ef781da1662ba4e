// The fixtures' helpers on the waybill tab kit, compiled once.
#include "test_print_command_fixture.h"

#include "SessionKit.h"
#include "app/ExitHooks.h"
#include "app/PrintWorkspace.h"
#include "foundation/BusyCoordinator.h"
#include "print/LabelBatch.h"

#include <QMainWindow>

// Exit hooks are recorded before Start, so exits during start-up are caught. Messages is cleared
// last, so a test sees only boxes shown after the tab is ready.
std::unique_ptr<WaybillTabKit> PrintCommandTest::ShowTab()
{
    auto tab = std::make_unique<WaybillTabKit>();
    RecordExits(tab->Parts().ExitHooks());
    EXPECT_TRUE(tab->Start());
    tab->ShowTab();
    driver::PrintToFiles(*tab);
    Messages.clear();
    return tab;
}

void PrintCommandTest::Query(WaybillTabKit &tab, int listTab)
{
    driver::ChooseListTab(tab.Window(), listTab);
    driver::RunListQuery(tab);
}

void PrintCommandTest::CheckAll(WaybillTabKit &tab)
{
    for (int i = 0; i < tab.ListModel()->rowCount(); ++i)
        tab.ListModel()->SetChecked(i, true);
}

// Checks that no print job is left behind: no printing flag, an idle gateway, an enabled toolbar,
// and an empty batch and print form.
void PrintCommandTest::ExpectIdle(WaybillTabKit &tab)
{
    EXPECT_FALSE(tab.Parts().Work().UnderWay(TBusy::Printing));
    EXPECT_TRUE(tab.Parts().Work().GatewayIdle());
    EXPECT_TRUE(driver::Find<QToolBar>(tab.Window(), "WaybillToolBar")->isEnabled());
    EXPECT_TRUE(tab.Parts().Printing().LabelBatch().Waybills().empty());
    EXPECT_EQ(driver::Find<TPrintWaybillForm>(tab.Window(), "PrintWaybillForm")->WaybillCount(), 0);
}

// Checks every row of list tab 0 and answers Yes before the click, because the print's questions
// come during the click.
void PrintCommandTest::PrintUnprinted()
{
    auto tab = ShowTab();
    Query(*tab, 0);
    CheckAll(*tab);
    AnswerYes();
    tab->Print().PrintWaybillButtonClick(driver::Find<QPushButton>(tab->Window(), "PrintWaybillButton"));
}
