// The per-receiver entry cycle: orders typed and saved in the window, printed
// from the main window's list, and the window opened again; its openings
// without a print run by the cycle's command alone; against a real database,
// the gateway stand-in and labels printed to PDF.
#include "SessionKit.h"
#include "WaybillTabKit.h"
#include "app/Connections.h"
#include "app/PrintWorkspace.h"
#include "foundation/BusyCoordinator.h"
#include "foundation/TimerThread.h"
#include "gui/entry/EntryPage.h"
#include "print/LabelBatch.h"

#include <QMainWindow>
#include "app/WaybillListModel.h"
#include "EntryWindowFixture.h"
#include "WaybillRows.h"

#include "gui/entry/InputCustomerOrderFrm.h"
#include "gui/entry/EntryPage.h"
#include "foundation/Iniconfig.h"
#include "foundation/TimerThread.h"
#include "platform/report/ReportOutput.h"
#include "gui/print/PrintWaybillFrm.h"
#include "WindowDriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <deque>

namespace {

using entrytest::kAccount;
using Step = std::function<void(TInputCustomerOrderForm &)>;

} // namespace

// Adds to the entry window fixture a WaybillRows reader on the fixture's database and a count of
// report previews. SetUp builds both after the base, and TearDown takes them down in reverse order
// before the base.
class CustomerCycleTest : public EntryWindowFixture {
protected:
    void SetUp() override
    {
        EntryWindowFixture::SetUp();
        Rows = std::make_unique<apptest::WaybillRows>(DatabasePath());
        // The handler captures this, so TearDown resets it before the fixture goes away; each
        // preview only bumps Previews.
        report::SetPreviewHandler([this](report::Report &) { ++Previews; });
    }
    void TearDown() override
    {
        report::ResetPreviewHandler();
        // Rows is dropped while the base fixture is still set up, the reverse of the order SetUp
        // built them in.
        Rows.reset();
        EntryWindowFixture::TearDown();
    }

    // The waybill tab after the first showing, printing to files.
    std::unique_ptr<WaybillTabKit> ShowTab()
    {
        // Start must succeed before the tab is switched to file printing; Messages is cleared
        // afterwards so checks see only what the cycle raises.
        auto tab = std::make_unique<WaybillTabKit>();
        EXPECT_TRUE(tab->Start());
        driver::PrintToFiles(*tab);
        Messages.clear();
        return tab;
    }

    // The cycle's command as the window's first showing leaves it.
    std::unique_ptr<EntryCommandKit> MakeEntry(std::vector<std::string> options = {})
    {
        // Options go straight to the kit, as "-a" does for the station edition; messages raised
        // while the kit is built are dropped.
        auto entry = std::make_unique<EntryCommandKit>(std::move(options));
        Messages.clear();
        return entry;
    }

    // Runs the cycle while the steps play the user, one per opening of the
    // window; a window left open is closed by its close box.
    void Cycle(WaybillTabKit &tab, std::deque<Step> steps)
    {
        // The window is found by object name inside the tab, and the cycle is started through the
        // tab's fourth shortcut button handler, called with no sender.
        Cycle(*driver::Find<TInputCustomerOrderForm>(tab.Window(), "InputCustomerOrderForm"), std::move(steps),
              [&] { tab.Entry().ShortcutToolButton4Click(nullptr); });
    }
    void Cycle(EntryCommandKit &entry, std::deque<Step> steps)
    {
        // Here the command runs directly with the kit's own choices.
        Cycle(entry.CustomerForm, std::move(steps), [&] { entry.CustomerOrders().Run(entry.Choices); });
    }
    void Cycle(TInputCustomerOrderForm &form, std::deque<Step> steps, const std::function<void()> &run)
    {
        // The timer ticks every 5 ms, but run() must show the window modally for the ticks to fire
        // while run() is still going.
        QTimer timer;
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            // A tick does nothing unless the form is shown and is itself the active modal widget,
            // so a message box on top of it holds the next step back.
            if (!form.isVisible() || QApplication::activeModalWidget() != &form)
                return;
            // With no steps left, a shown form is rejected; a run that opens the window more often
            // than planned ends instead of waiting.
            if (steps.empty()) {
                form.reject();
                return;
            }
            // The step is copied and popped before it runs; should it spin a nested event loop, a
            // nested tick moves on to the next step rather than running this one twice.
            const Step step = steps.front();
            steps.pop_front();
            step(form);
        });
        timer.start();
        run();
        timer.stop();
        // Steps left over mean the window opened fewer times than the test expected.
        EXPECT_TRUE(steps.empty()) << steps.size() << " steps never ran";
    }

    // Results come back as text, so counts are compared as strings such as "5".
    std::string Scalar(const std::string &sql) { return Rows->Scalar(sql); }

    int Previews = 0;
    std::unique_ptr<apptest::WaybillRows> Rows;
};

TEST_F(CustomerCycleTest, OrdersAreSavedPrintedAndTheWindowOpensAgain)
{
    auto window = ShowTab();
    // The upload worker is resumed first so that its suspension while the window is open, and its
    // resumption afterwards, can both be seen.
    window->Parts().Connections().UploadWorker()->Resume();
    // Every yes/no question is answered yes and every other message ok.
    Answer = [](const platform::MessageRequest &r) {
        return r.buttons == platform::MsgButtons::YesNo ? platform::MsgAnswer::Yes
                                                        : platform::MsgAnswer::Ok;
    };
    Cycle(*window,
          {[&](TInputCustomerOrderForm &f) {
               // In the tab's cycle the account comes from kAccount and is locked; while the
               // window is open printing counts as under way and uploads are suspended.
               EXPECT_EQ(f.GetAccountId(), kAccount);
               EXPECT_TRUE(f.AccountEdit->isReadOnly());
               EXPECT_TRUE(window->Parts().Work().UnderWay(TBusy::Printing));
               EXPECT_TRUE(window->Parts().Connections().UploadWorker()->Suspended());
               f.ProductNameComboBox->setCurrentIndex(0);
               // Two plain orders are saved first, each adding one list row.
               for (const char *name : {"王小明", "陳大華"}) {
                   f.NameEdit->setText(QString::fromUtf8(name));
                   f.AddressEdit->setText("台北市中正區重慶南路一段122號");
                   f.SaveButton->click();
               }
               // The third order collects 250000 over 3 waybills.
               f.CashCheckBox->setChecked(true);
               f.ProductPriceEdit->setText("250000");
               f.QtyEdit->setText("3");
               f.NameEdit->setText("林小華");
               f.AddressEdit->setText("台北市信義區松仁路100號");
               f.SaveButton->click();
               // One row per saved order, although the database below ends up with five waybills.
               EXPECT_EQ(f.WaybillListView->topLevelItemCount(), 3);
               // Every message gathered so far must be the one-record-added notice.
               for (const auto &m : Messages)
                   EXPECT_EQ(m.text, "已經新增1筆託運單資料。");
               // Print ends this opening; the command then opens the window again for the second
               // step.
               f.PrintButton->click();
           },
           [&](TInputCustomerOrderForm &f) {
               // Opened again after the print: nothing left to print.
               EXPECT_EQ(f.WaybillListView->topLevelItemCount(), 0);
               EXPECT_TRUE(f.NameEdit->text().isEmpty());
               f.reject();
           }});
    // The three-piece collect waybill prints as three labels, the limit on each
    // but the last.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM waybill"), "5");
    // Five rows: the two plain orders with piece_index 0, and three pieces of the 250000 holding
    // 100000, 100000 and 250000 - 200000 = 50000.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM waybill WHERE print_time IS NOT NULL"), "5");
    EXPECT_EQ(Scalar("SELECT group_concat(product_price||'/'||piece_index) FROM waybill ORDER BY id"),
              "0/0,0/0,100000/1,100000/2,50000/3");
    // The split is logged under this command's own tag, not the print button's.
    EXPECT_TRUE(LogLines("8170").empty());
    // Tag 8170 stays empty, and tag 11953 holds one line with the amount, the piece count and the
    // id of piece 1.
    ASSERT_EQ(LogLines("11953").size(), 1u);
    EXPECT_EQ(apptest::LineText(LogLines("11953").front()),
              "代收金額:250,000,拆單數量:3,waybill.id=" +
                  Scalar("SELECT id FROM waybill WHERE piece_index=1"));
    EXPECT_EQ(LogLines("11758").size(), 2u);
    // After the cycle, everything it took over is given back: busy state cleared, gateway idle,
    // toolbar enabled, label batch empty, uploads resumed and list model empty.
    EXPECT_FALSE(window->Parts().Work().UnderWay(TBusy::Printing));
    EXPECT_TRUE(window->Parts().Work().GatewayIdle());
    EXPECT_TRUE(driver::Find<QToolBar>(window->Window(), "WaybillToolBar")->isEnabled());
    EXPECT_TRUE(window->Parts().Printing().LabelBatch().Waybills().empty());
    EXPECT_FALSE(window->Parts().Connections().UploadWorker()->Suspended());
    EXPECT_EQ(window->ListModel()->rowCount(), 0);
}

TEST_F(CustomerCycleTest, RestrictedAreasAreLeftUnprintedWithOneWarning)
{
    // Routes each of the two addresses to its own department; the last field of each department
    // line is the flag the dept_closeed column ends up holding.
    ASSERT_TRUE(Sim->loadData("[routing]\n台北市中正區重慶南路一段122號=10048\n"
                              "台北市信義區松仁路100號=11049\n"
                              "[department]\n10048=D100,台北營業所,N\n11049=D110,信義所,Y\n"));
    auto window = ShowTab();
    Cycle(*window, {[&](TInputCustomerOrderForm &f) {
                        f.ProductNameComboBox->setCurrentIndex(0);
                        for (const char *address :
                             {"台北市中正區重慶南路一段122號", "台北市信義區松仁路100號"}) {
                            f.NameEdit->setText("王小明");
                            f.AddressEdit->setText(QString::fromUtf8(address));
                            f.SaveButton->click();
                        }
                        // Messages from the saves are dropped so that only the print's warnings
                        // are counted.
                        Messages.clear();
                        f.PrintButton->click();
                    }});
    std::vector<std::string> warnings;
    for (const auto &m : Messages)
        if (m.icon == platform::MsgIcon::Warning)
            warnings.push_back(m.text);
    // The whole print raises one warning, not one per held-back waybill.
    EXPECT_EQ(warnings, std::vector<std::string>{
                            "列印的託運單中，收件地區已達配送限制，\n目前不提供列印，請於明日再列印寄件！"});
    // The waybill whose department flag is N stays unprinted (print_time IS NULL gives 1), and the
    // Y one prints: "N/1,Y/0".
    EXPECT_EQ(Scalar("SELECT group_concat(dept_closeed||'/'||(print_time IS NULL)) FROM waybill ORDER BY id"),
              "N/1,Y/0");
    // The list still empties although one waybill was left unprinted.
    EXPECT_EQ(window->ListModel()->rowCount(), 0);
    EXPECT_FALSE(window->Parts().Work().UnderWay(TBusy::Printing));
}

TEST_F(CustomerCycleTest, ClosingPrintsNothingAndAMissingAccountOpensNothing)
{
    auto entry = MakeEntry();
    // Closing at once prints nothing: no message, no printing state and no preview.
    Cycle(*entry, {[](TInputCustomerOrderForm &f) { f.reject(); }});
    EXPECT_TRUE(Messages.empty());
    EXPECT_FALSE(entry->Kit.Work.UnderWay(TBusy::Printing));
    EXPECT_EQ(Previews, 0);

    // With the account setting emptied the window never opens, so no steps are given, and a single
    // message asks for a default account.
    entry->Kit.Config.CurrentSection->WriteString("account_id", "");
    Cycle(*entry, {});
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].text, "請指定預設契客代號。");
    // Across both runs, tag 11758 holds one line.
    EXPECT_EQ(LogLines("11758").size(), 1u);
}

TEST_F(CustomerCycleTest, StationEditionOpensWithAnEditableEmptyAccount)
{
    auto entry = MakeEntry({"-a"});
    // The "-a" option opens the window with an empty account that can be edited.
    Cycle(*entry, {[](TInputCustomerOrderForm &f) {
              EXPECT_TRUE(f.GetAccountId().empty());
              EXPECT_FALSE(f.AccountEdit->isReadOnly());
              f.reject();
          }});
}
