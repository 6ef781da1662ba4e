// Hand entry: a new waybill typed in the form and stored, run by the entry
// command on the program's start; an unprinted waybill of the main window's
// list edited and written back, and the printed tab's tracking page; against
// a real database file and the stand-in.
#include "SessionKit.h"
#include "WaybillTabKit.h"
#include "app/ExitHooks.h"
#include "foundation/BusyCoordinator.h"
#include "foundation/Configuration.h"
#include "gui/entry/EntryPage.h"
#include "gui/list/WaybillListPage.h"
#include "app/WaybillListModel.h"
#include "EntryWindowFixture.h"
#include "WaybillRows.h"

#include "gui/entry/InputOrderFrm.h"
#include "gui/entry/EntryPage.h"
#include "foundation/Iniconfig.h"
#include "foundation/TimerThread.h"
#include "gateway/TrackingNumber.h"
#include "WaybillListQuery.h"
#include "WindowDriver.h"

#include <QMainWindow>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <deque>
#include <map>
#include <optional>
#include <set>

namespace {

using entrytest::kAccount;
// Drives the waybill entry form with a timer that plays queued user steps each time the form
// shows, then checks the rows written to the database file, the message boxes, the log lines and
// the busy state. EntryWindowTest builds on EntryWindowFixture, loads kRouting into Sim on each
// SetUp and opens WaybillRows on the fixture's database; new-waybill tests call NewWaybill on an
// entry command kit. EntryEditTest adds a started waybill tab: AddStored inserts a row, List
// queries and selects it, and DoubleClick opens it. Drive needs exactly the steps the handler will
// use, because leftover steps fail the test and a showing with no step left is cancelled and
// counted in Unplanned.
const std::string kAddress = "台北市中正區重慶南路一段122號";
// Routing loaded into Sim: kAddress resolves to 10048, which gives base AB and department D100, so
// a routed row carries those in receiver_tovrel5, delivery_base and dept_id.
const char *kRouting = "[routing]\n台北市中正區重慶南路一段122號=10048\n"
                       "[base]\n10048=AB\n[department]\n10048=D100,台北營業所,N\n";

using Row = std::map<std::string, std::string>;
using Step = std::function<void(TInputOrderForm &)>;

// Returns the first matching waybill row as column name to text, with SQL NULL as "<NULL>" so it
// compares like any string; with no match the map is empty and a later at() throws. A where of "1"
// reads the first row of the table.
Row ReadRow(const std::string &database, const std::string &where)
{
    Row row;
    sqlite3 *db = nullptr;
    sqlite3_open(database.c_str(), &db);
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, ("SELECT * FROM waybill WHERE " + where).c_str(), -1, &stmt, nullptr);
    // If prepare fails, stmt stays null, the row comes back empty and sqlite3_finalize on null
    // does nothing.
    if (stmt && sqlite3_step(stmt) == SQLITE_ROW)
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
            const unsigned char *text = sqlite3_column_text(stmt, c);
            row[sqlite3_column_name(stmt, c)] = text ? reinterpret_cast<const char *>(text) : "<NULL>";
        }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return row;
}

// Fills the three receiver fields a confirmed entry needs; the address is kAddress so routing
// finds it unless a step overwrites it afterwards.
void Type(TInputOrderForm &f, const char *name)
{
    f.NameEdit->setText(QString::fromUtf8(name));
    f.AddressEdit->setText(QString::fromStdString(kAddress));
    f.PhoneEdit->setText("02-12345678");
}

void Ok(TInputOrderForm &f) { f.OkButton->click(); }

} // namespace

// Fixture for entry by hand: each test gets a database, Sim holding kRouting, a sender code and
// product name in the main ini, and Rows for direct SQL.
class EntryWindowTest : public EntryWindowFixture {
protected:
    void SetUp() override
    {
        // The base SetUp runs first, because the ini, Sim and the database path it creates are
        // used below.
        EntryWindowFixture::SetUp();
        SetMainIni("current", "sender_tovrel5", "10651");
        SetMainIni("current", "product_name", "其它");
        ASSERT_TRUE(Sim->loadData(kRouting));
        Rows = std::make_unique<apptest::WaybillRows>(DatabasePath());
    }
    void TearDown() override
    {
        // Rows is released before the base TearDown, while what it was opened on still exists.
        Rows.reset();
        EntryWindowFixture::TearDown();
    }

    // The entry command as the window's first showing leaves it.
    std::unique_ptr<EntryCommandKit> MakeEntry(std::vector<std::string> options = {})
    {
        auto entry = std::make_unique<EntryCommandKit>(std::move(options));
        // Messages raised while the kit is built are dropped so each test sees only its own.
        Messages.clear();
        return entry;
    }

    // Runs a handler while the steps, one per showing or refusal of the
    // entry form, play the user; a form left open is cancelled.
    void Drive(WaybillTabKit &tab, std::deque<Step> steps, const std::function<void()> &handler)
    {
        // The tab's form is found by object name in its window and driven like a form owned by a
        // kit.
        Drive(*driver::Find<TInputOrderForm>(tab.Window(), "InputOrderForm"), std::move(steps), handler);
    }
    void Drive(TInputOrderForm &form, std::deque<Step> steps, const std::function<void()> &handler)
    {
        // handler() blocks, so the 5 ms ticks only arrive while it runs an event loop, such as the
        // modal form's.
        QTimer timer;
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            // Ticks while the form is hidden do nothing. Each tick with the form visible uses one
            // step, so after Ok is refused and the form stays open, the next step plays on that
            // same showing.
            if (!form.isVisible())
                return;
            if (steps.empty()) {
                // A showing no step was planned for is cancelled so the handler returns, and tests
                // expect Unplanned to stay 0.
                ++Unplanned;
                form.CancelButton->click();
                return;
            }
            // The step is copied before pop_front destroys it.
            const Step step = steps.front();
            steps.pop_front();
            step(form);
        });
        timer.start();
        handler();
        timer.stop();
        // Steps left over mean the form showed or stayed open fewer times than the test expected.
        EXPECT_TRUE(steps.empty()) << steps.size() << " steps never ran";
    }
    void NewWaybill(EntryCommandKit &entry, std::deque<Step> steps)
    {
        Drive(entry.Form, std::move(steps), [&] { entry.Entry().NewWaybill(entry.Choices); });
    }
    // The product the sheet shows chosen.
    static std::string ChosenProduct(const EntryCommandKit &entry)
    {
        const TChoiceList &products = entry.Choices.productName;
        // An index below 0 means nothing is chosen and gives an empty string; otherwise at()
        // throws if the index is past the items.
        return products.index < 0 ? std::string() : products.items.at(products.index);
    }

    std::vector<std::string> MessageTexts() const
    {
        std::vector<std::string> texts;
        for (const auto &m : Messages)
            texts.push_back(m.text);
        return texts;
    }
    // Scalar returns text, so counts are compared with strings such as "1".
    std::string Count(const std::string &table = "waybill")
    {
        return Rows->Scalar("SELECT COUNT(*) FROM " + table);
    }

    int Unplanned = 0;
    std::unique_ptr<apptest::WaybillRows> Rows;
};

// Editing a listed waybill: on the waybill tab after the first showing, from its list.
class EntryEditTest : public EntryWindowTest {
protected:
    // The tab, and the product name its list offers (the gateway's).
    std::unique_ptr<WaybillTabKit> ShowTab()
    {
        // Exits are recorded before Start so any exit during start-up is seen.
        auto tab = std::make_unique<WaybillTabKit>();
        RecordExits(tab->Parts().ExitHooks());
        EXPECT_TRUE(tab->Start());
        Messages.clear();
        // Entry 0 of the configured product names, used by AddStored so stored rows carry a name
        // the form offers.
        ProductName = tab->Parts().Configuration().ProductNameSection->NameAt(0);
        return tab;
    }
    std::string ProductName;

    // Caller fields win because emplace never overwrites a key. The defaults differ from kRouting
    // (99999, ZZ, D999) so tests can see whether an edit routes again, and product_price "abc"
    // with an empty quantity show up in the form as 0 and 1. Returns the id Insert gives.
    long long AddStored(Row fields = {})
    {
        fields.emplace("account_id", kAccount);
        fields.emplace("receiver_name", "舊收件人");
        fields.emplace("receiver_address", kAddress);
        fields.emplace("receiver_tovrel5", "99999");
        fields.emplace("delivery_base", "ZZ");
        fields.emplace("dept_id", "D999");
        fields.emplace("dept_name", "舊營業所");
        fields.emplace("dept_closeed", "Y");
        fields.emplace("temperature", "0001");
        fields.emplace("package_size", "0002");
        fields.emplace("product_name", ProductName);
        fields.emplace("product_price", "abc");
        fields.emplace("quantity", "");
        fields.emplace("sender_name", "原寄件人");
        fields.emplace("send_date", "2024-03-15");
        fields.emplace("delivery_date", "2024-03-18");
        fields.emplace("delivery_timezone", "1");
        fields.emplace("paper_type", "1");
        fields.emplace("paper_id", "7");
        fields.emplace("create_time", "2024-03-14 09:00:00");
        return Rows->Insert(fields);
    }
    void List(WaybillTabKit &tab, int listTab)
    {
        // Index 0 lists unprinted rows, 1 printed ones, and the tracking test uses 2 for rows with
        // cancelled set.
        driver::ChooseListTab(tab.Window(), listTab);
        driver::RunListQuery(tab);
        ASSERT_GT(tab.ListModel()->rowCount(), 0);
        // Row 0 is selected because the double-click handler below is given only the view.
        driver::Find<QTreeView>(tab.Window(), "WaybillListView")
            ->selectionModel()
            ->select(tab.ListModel()->index(0, 0),
                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // Messages from the query are dropped so the test checks only what the double click shows.
        Messages.clear();
    }
    void DoubleClick(WaybillTabKit &tab, std::deque<Step> steps)
    {
        Drive(tab, std::move(steps), [&] {
            tab.Entry().WaybillListViewDblClick(driver::Find<QTreeView>(tab.Window(), "WaybillListView"));
        });
    }
};

// ---- New waybill by hand ---------------------------------------------------------------

TEST_F(EntryWindowTest, ConfirmedEntryStoresOneUnprintedRowWithRouting)
{
    // Tally mode 1 with a routed address asks the gateway for a base; mode 0 asks none and stores
    // a NULL base; an address kRouting lacks leaves code, base and department NULL.
    const struct {
        const char *name;
        const char *tallyMode;
        std::string address;
        const char *tovrel5, *base, *deptId;
        std::size_t baseRequests;
    } cases[] = {
        {"no_tally_no_base", "0", kAddress, "10048", "<NULL>", "D100", 0},
        {"tally_asks_base", "1", kAddress, "10048", "AB", "D100", 1},
        // The placeholder "00000" asks no base; the print texts empty it again.
        {"empty_code_asks_no_base", "1", "無地址", "<NULL>", "<NULL>", "<NULL>", 0},
    };
    // One kit serves every case; each case empties the table and resets Sim before reloading
    // kRouting, so request counts start from zero.
    auto entry = MakeEntry();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Rows->Exec("DELETE FROM waybill");
        ASSERT_TRUE(Sim->reset());
        ASSERT_TRUE(Sim->loadData(kRouting));
        entry->Kit.Config.TallyBaseModeSection->WriteString("tallybase_mode", c.tallyMode);
        Messages.clear();
        NewWaybill(*entry, {[&](TInputOrderForm &f) {
                       EXPECT_EQ(f.windowTitle(), "新增託運單");
                       EXPECT_TRUE(f.AccountEdit->isReadOnly());
                       EXPECT_EQ(f.AccountEdit->text().toStdString(), kAccount);
                       // The send date defaults to the clock's date and delivery to the next day.
                       EXPECT_EQ(f.SendDatePicker->date(), QDate(2024, 3, 15));
                       EXPECT_EQ(f.DeliveryDatePicker->date(), QDate(2024, 3, 16));
                       Type(f, "王小明");
                       f.AddressEdit->setText(QString::fromStdString(c.address));
                       f.ProductPriceEdit->setText("300");
                       Ok(f);
                   }});
        // Exactly one information box with the entry caption, and no other message, follows a
        // stored entry.
        EXPECT_EQ(MessageTexts(), std::vector<std::string>{"已經新增1筆託運單資料。"});
        EXPECT_EQ(Messages.at(0).caption, "填寫託運單");
        EXPECT_EQ(Messages.at(0).icon, platform::MsgIcon::Information);
        ASSERT_EQ(Count(), "1");
        const Row row = ReadRow(DatabasePath(), "1");
        // A NULL print_time and cancelled 0 keep the row on the unprinted list the edit tests
        // read.
        EXPECT_EQ(row.at("print_time"), "<NULL>");
        EXPECT_EQ(row.at("cancelled"), "0");
        EXPECT_EQ(row.at("account_id"), kAccount);
        EXPECT_EQ(row.at("receiver_name"), "王小明");
        EXPECT_EQ(row.at("receiver_tovrel5"), c.tovrel5);
        EXPECT_EQ(row.at("delivery_base"), c.base);
        EXPECT_EQ(row.at("dept_id"), c.deptId);
        EXPECT_EQ(row.at("product_name"),
                  ChosenProduct(*entry));
        EXPECT_EQ(row.at("product_price"), "300");
        // Quantity, temperature, package size, time zone and the delivery and insurance flags were
        // never typed, so these are the form's defaults; sender_name comes from the main ini.
        EXPECT_EQ(row.at("quantity"), "1");
        EXPECT_EQ(row.at("temperature"), "0001");
        EXPECT_EQ(row.at("package_size"), "0001");
        EXPECT_EQ(row.at("send_date"), "2024-03-15");
        EXPECT_EQ(row.at("delivery_date"), "2024-03-16");
        EXPECT_EQ(row.at("delivery_timezone"), "2");
        EXPECT_EQ(row.at("sender_name"), "寄件商店");
        EXPECT_EQ(row.at("is_delivepay"), "N");
        EXPECT_EQ(row.at("is_insurance"), "N");
        EXPECT_EQ(row.at("pc_name"), entry->Kit.StartUp().ComputerName());
        // Counted per case, after the Sim reset: 1 only for the tally case with a routed address.
        EXPECT_EQ(Sim->requests("query_base").size(), c.baseRequests);
    }
    // One line per stored waybill over the three cases.
    EXPECT_EQ(LogLines("4904").size(), 3u);
    EXPECT_EQ(apptest::LineText(LogLines("5141").at(0)), "[填寫託運單]已經新增1筆託運單資料");
    EXPECT_EQ(Unplanned, 0);
}

// The form's note says a Sunday delivery moves to the Monday: its default
// never is one, and a Sunday the user picks is stored as the Monday.
TEST_F(EntryWindowTest, TheDeliveryDateIsNeverASunday)
{
    // Traced: today Saturday 3/16 gives Sunday 3/17, shown as Monday 3/18; today Friday gives
    // Saturday 3/16, kept; send date Saturday 3/23 gives Sunday 3/24, shown as 3/25.
    const struct {
        const char *name;
        QDate today;
        QDate shown;                       // the form's default delivery date
        std::optional<QDate> send, picked; // what the user sets, if anything
        const char *stored;
    } cases[] = {
        {"saturday_default", QDate(2024, 3, 16), QDate(2024, 3, 18), {}, {}, "2024-03-18"},
        {"sunday_default", QDate(2024, 3, 17), QDate(2024, 3, 18), {}, {}, "2024-03-18"},
        {"friday_default", QDate(2024, 3, 15), QDate(2024, 3, 16), {}, {}, "2024-03-16"},
        {"sunday_picked", QDate(2024, 3, 15), QDate(2024, 3, 16), {}, QDate(2024, 3, 17), "2024-03-18"},
        // A later send date resets the delivery date to the day after it.
        {"send_date_a_saturday", QDate(2024, 3, 15), QDate(2024, 3, 16), QDate(2024, 3, 23), {},
         "2024-03-25"},
    };
    auto entry = MakeEntry();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Rows->Exec("DELETE FROM waybill");
        // The clock the form takes its default dates from.
        Now = QDateTime(c.today, QTime(10, 30, 0));
        NewWaybill(*entry, {[&](TInputOrderForm &f) {
                       EXPECT_EQ(f.DeliveryDatePicker->date(), c.shown);
                       Type(f, "王小明");
                       if (c.send)
                           f.SendDatePicker->setDate(*c.send);
                       if (c.picked)
                           f.DeliveryDatePicker->setDate(*c.picked);
                       Ok(f);
                   }});
        ASSERT_EQ(Count(), "1");
        EXPECT_EQ(ReadRow(DatabasePath(), "1").at("delivery_date"), c.stored);
    }
    EXPECT_EQ(Unplanned, 0);
}

TEST_F(EntryWindowTest, MissingAccountOrSenderStopsBeforeTheForm)
{
    const struct {
        const char *name;
        const char *key;
        const char *message, *caption;
        platform::MsgIcon icon;
    } cases[] = {
        {"no_account", "account_id", "請指定預設契客代號。", "填寫託運單", platform::MsgIcon::Error},
        {"no_sender", "sender_name", "請至 [設定]→[託運單預設值] 設定寄件人相關資料！", "系統提示",
         platform::MsgIcon::Warning},
    };
    // Each case empties one ini key, then restores both so the next case lacks only its own.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SetMainIni("current", c.key, "");
        auto entry = MakeEntry();
        // No form should show, so no steps are given and any showing would be counted in
        // Unplanned.
        NewWaybill(*entry, {});
        ASSERT_EQ(MessageTexts(), std::vector<std::string>{c.message});
        EXPECT_EQ(Messages[0].caption, c.caption);
        EXPECT_EQ(Messages[0].icon, c.icon);
        // The refusal comes after the busy state is released, or before it is taken.
        EXPECT_FALSE(entry->Kit.Work.UnderWay(TBusy::Printing));
        SetMainIni("current", "account_id", kAccount);
        SetMainIni("current", "sender_name", "寄件商店");
    }
    // No waybill was stored in either case.
    EXPECT_TRUE(LogLines("4904").empty());
    EXPECT_EQ(Unplanned, 0);
}

TEST_F(EntryWindowTest, CancelStoresNothingAndGivesBackTheBusyState)
{
    auto entry = MakeEntry();
    // Upload is resumed first so the test can see the form suspend it and the cancel give it back.
    entry->Upload->Resume();
    ASSERT_FALSE(entry->Upload->Suspended());
    ASSERT_TRUE(entry->Kit.Work.GatewayIdle());
    NewWaybill(*entry, {[&](TInputOrderForm &f) {
        // While the form is open the Printing work is under way, the gateway is held and uploads
        // are suspended.
        EXPECT_TRUE(entry->Kit.Work.UnderWay(TBusy::Printing));
        EXPECT_FALSE(entry->Kit.Work.GatewayIdle());
        EXPECT_TRUE(entry->Upload->Suspended());
        Type(f, "王小明");
        f.CancelButton->click();
    }});
    EXPECT_EQ(Count(), "0");
    EXPECT_TRUE(Messages.empty());
    EXPECT_FALSE(entry->Kit.Work.UnderWay(TBusy::Printing));
    EXPECT_TRUE(entry->Kit.Work.GatewayIdle());
    EXPECT_FALSE(entry->Upload->Suspended());
    // Typing an address without confirming sends no routing query.
    EXPECT_TRUE(Sim->requests("query_tovrel5_utf8_undispatch_tempcodev3").empty());
}

TEST_F(EntryWindowTest, AFailedInsertReopensTheFormFilledAndSavesTheReceiverOnce)
{
    // With autosave on, a confirmed entry also writes the receiver to the customers table.
    SetMainIni("current", "is_autosave_receiver", "1");
    auto entry = MakeEntry();
    // The trigger makes every insert fail, so the first Ok must be refused.
    Rows->Exec("CREATE TRIGGER refuse BEFORE INSERT ON waybill BEGIN SELECT RAISE(ABORT, 'full'); END");
    NewWaybill(*entry, {[](TInputOrderForm &f) {
                             Type(f, "王小明");
                             f.OrderNoEdit->setText("A-1");
                             Ok(f);
                         },
                         [&](TInputOrderForm &f) {
                             // The reopened form keeps what was typed before the failed insert.
                             EXPECT_EQ(f.NameEdit->text(), "王小明");
                             EXPECT_EQ(f.OrderNoEdit->text(), "A-1");
                             EXPECT_EQ(f.AddressEdit->text().toStdString(), kAddress);
                             // Dropping the trigger inside the step lets the second Ok store the
                             // row.
                             Rows->Exec("DROP TRIGGER refuse");
                             Ok(f);
                         }});
    ASSERT_EQ(Messages.size(), 2u);
    EXPECT_EQ(Messages[0].icon, platform::MsgIcon::Error);
    EXPECT_EQ(Messages[0].caption, "填寫託運單");
    EXPECT_EQ(Messages[1].text, "已經新增1筆託運單資料。");
    EXPECT_EQ(Count(), "1");
    EXPECT_EQ(Rows->Scalar("SELECT order_no FROM waybill"), "A-1");
    // The refused attempt saved no receiver, so the book has one entry, not two.
    EXPECT_EQ(Count("customers"), "1");
    EXPECT_EQ(Rows->Scalar("SELECT name FROM customers"), "王小明");

    // The same receiver again stays one entry of the book.
    NewWaybill(*entry, {[](TInputOrderForm &f) {
                   Type(f, "王小明");
                   Ok(f);
               }});
    EXPECT_EQ(Count(), "2");
    EXPECT_EQ(Count("customers"), "1");
    EXPECT_EQ(Unplanned, 0);
}

TEST_F(EntryWindowTest, StationEditionRefusesATypedCodeThatIsNoAccount)
{
    // With the -a option the account field is editable and starts empty.
    auto entry = MakeEntry({"-a"});
    NewWaybill(*entry, {[](TInputOrderForm &f) {
                             EXPECT_FALSE(f.AccountEdit->isReadOnly());
                             EXPECT_TRUE(f.AccountEdit->text().isEmpty());
                             Type(f, "王小明");
                             // The quote makes this code refused, so the form shows again with the
                             // text kept.
                             f.AccountEdit->setText("80123'5678");
                             Ok(f);
                         },
                         [](TInputOrderForm &f) {
                             EXPECT_EQ(f.AccountEdit->text(), "80123'5678");
                             f.AccountEdit->setText("8023456789");
                             Ok(f);
                         }});
    // One error for the refused code and the information box for the stored row.
    ASSERT_EQ(Messages.size(), 2u);
    EXPECT_EQ(Messages[0].icon, platform::MsgIcon::Error);
    EXPECT_EQ(Count(), "1");
    EXPECT_EQ(Rows->Scalar("SELECT account_id FROM waybill"), "8023456789");
}

// ---- Editing a listed waybill ------------------------------------------------------------

TEST_F(EntryEditTest, ConfirmedEditWritesOnlyItsKeysAndRoutesAgain)
{
    // The tab is started before the row is stored, so List must query again to see it.
    auto window = ShowTab();
    const long long id = AddStored();
    List(*window, 0);
    // Snapshot for the check that the update touches only the writable columns.
    const Row before = ReadRow(DatabasePath(), "id=" + std::to_string(id));
    DoubleClick(*window, {[](TInputOrderForm &f) {
                    EXPECT_EQ(f.windowTitle(), "編輯託運單");
                    EXPECT_EQ(f.NameEdit->text(), "舊收件人");
                    // Stored "abc" shows as 0 and the empty quantity as 1, and these values are
                    // what gets written back.
                    EXPECT_EQ(f.ProductPriceEdit->text(), "0");
                    EXPECT_EQ(f.QtyEdit->text(), "1");
                    EXPECT_FALSE(f.QtyEdit->isHidden());
                    EXPECT_EQ(f.TemperatureComboBox->currentText(), "常溫");
                    // Index 2 is stored as package_size "0003".
                    f.PackageSizeComboBox->setCurrentIndex(2);
                    EXPECT_EQ(f.DeliveryDatePicker->date(), QDate(2024, 3, 18));
                    EXPECT_EQ(f.DeliveryTimezoneComboBox->currentText(), "中午前");
                    f.NameEdit->setText("新收件人");
                    Ok(f);
                }});
    EXPECT_TRUE(Messages.empty()) << Messages.at(0).text;
    const Row after = ReadRow(DatabasePath(), "id=" + std::to_string(id));
    // Columns the edit may write; every other column must keep its stored value.
    const std::set<std::string> writable = {
        "order_no", "receiver_name", "receiver_address", "receiver_tovrel5", "delivery_base",
        "receiver_phone", "receiver_mobile", "product_price", "visa_print", "pay_print",
        "asap_print", "insurance", "product_name", "comment", "member_no", "temperature",
        "package_size", "distance", "fragileness", "precision", "quantity", "piece_count",
        "piece_index", "send_date", "delivery_date", "delivery_timezone", "account_id",
        "customer_code", "is_delivepay", "is_insurance", "product_desc", "dept_id", "dept_name",
        "dept_closeed", "paper_type", "paper_id", "modify_time"};
    for (const auto &[column, value] : before)
        if (!writable.count(column)) {
            EXPECT_EQ(after.at(column), value) << column;
        }
    EXPECT_EQ(after.at("receiver_name"), "新收件人");
    EXPECT_EQ(after.at("sender_name"), "原寄件人");
    // Code and department are routed again from kRouting, while delivery_base keeps ZZ.
    EXPECT_EQ(after.at("receiver_tovrel5"), "10048");
    EXPECT_EQ(after.at("dept_id"), "D100");
    EXPECT_EQ(after.at("delivery_base"), "ZZ");
    EXPECT_EQ(after.at("temperature"), "0001");
    EXPECT_EQ(after.at("package_size"), "0003");
    EXPECT_EQ(after.at("quantity"), "1");
    EXPECT_EQ(after.at("product_price"), "0");
    EXPECT_EQ(after.at("delivery_timezone"), "1");
    // The edit clears both paper columns to NULL.
    EXPECT_EQ(after.at("paper_type"), "<NULL>");
    EXPECT_EQ(after.at("paper_id"), "<NULL>");
    EXPECT_NE(after.at("modify_time"), "<NULL>");
    EXPECT_EQ(LogLines("6764").size(), 1u);
    EXPECT_EQ(apptest::LineText(LogLines("7063").at(0)),
              "成功更新託運單資料庫 (waybill.id=" + std::to_string(id) + ")");
    // The log holds the receiver name before and after the edit.
    EXPECT_NE(apptest::LineText(LogLines("6882").at(0)).find("收件人姓名=舊收件人"), std::string::npos);
    EXPECT_NE(apptest::LineText(LogLines("6910").at(0)).find("收件人姓名=新收件人"), std::string::npos);
    // The list was queried again and shows the new name.
    ASSERT_EQ(window->ListModel()->rowCount(), 1);
    EXPECT_FALSE(window->Parts().Work().UnderWay(TBusy::Printing));
}

TEST_F(EntryEditTest, GatewayDownStillSavesAndKeepsTheRouting)
{
    auto window = ShowTab();
    const long long id = AddStored();
    List(*window, 0);
    // Sim.reset() releases the pointer itself, unlike Sim->reset(), so no gateway answers during
    // the edit.
    Sim.reset();
    DoubleClick(*window, {[](TInputOrderForm &f) {
                    f.NameEdit->setText("新收件人");
                    Ok(f);
                }});
    EXPECT_TRUE(Messages.empty());
    const Row after = ReadRow(DatabasePath(), "id=" + std::to_string(id));
    EXPECT_EQ(after.at("receiver_name"), "新收件人");
    // With no answer the stored routing columns stay exactly as AddStored wrote them, and no
    // message is shown.
    EXPECT_EQ(after.at("receiver_tovrel5"), "99999");
    EXPECT_EQ(after.at("delivery_base"), "ZZ");
    EXPECT_EQ(after.at("dept_id"), "D999");
    EXPECT_EQ(after.at("dept_name"), "舊營業所");
    EXPECT_EQ(after.at("dept_closeed"), "Y");
}

TEST_F(EntryEditTest, FailedUpdateTellsAndCancelWritesNothing)
{
    auto window = ShowTab();
    // A send date in this shape is not read as a date, so the form shows today's date and a
    // message names the send date.
    const long long id = AddStored({{"send_date", "2021/03/05"}});
    List(*window, 0);
    DoubleClick(*window, {[](TInputOrderForm &f) {
                    EXPECT_EQ(f.SendDatePicker->date(), QDate(2024, 3, 15));
                    // Cancelling after that message leaves modify_time NULL and logs no update.
                    f.CancelButton->click();
                }});
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"出貨日沒有指定(或是日期格式不正確)。"});
    EXPECT_EQ(ReadRow(DatabasePath(), "id=" + std::to_string(id)).at("modify_time"), "<NULL>");
    EXPECT_TRUE(LogLines("6910").empty());

    // Every update now fails, so Ok leads to an error box and a failure log line.
    Rows->Exec("CREATE TRIGGER refuse BEFORE UPDATE ON waybill BEGIN SELECT RAISE(ABORT, 'no'); END");
    Messages.clear();
    DoubleClick(*window, {[](TInputOrderForm &f) { Ok(f); }});
    ASSERT_FALSE(Messages.empty());
    EXPECT_EQ(Messages.back().text, "無法儲存修改後的託運單內容。");
    EXPECT_EQ(Messages.back().icon, platform::MsgIcon::Error);
    EXPECT_EQ(apptest::LineText(LogLines("7070").at(0)),
              "無法更新託運單資料庫 (waybill.id=" + std::to_string(id) + ")");
    // The busy state is released after a failed update too.
    EXPECT_FALSE(window->Parts().Work().UnderWay(TBusy::Printing));
}

TEST_F(EntryEditTest, PrintedTabOpensTheTrackingPageOnlyForARealNumber)
{
    // A number IsValidTrackingNumber accepts, so the valid case can open the tracking page.
    const std::string number = "1234567893";
    ASSERT_TRUE(IsValidTrackingNumber(number));
    const struct {
        const char *name;
        std::string tracking;
        int tab;
        std::vector<std::string> messages, opened;
    } cases[] = {
        {"valid", number, 1, {}, {"https://www.tovrel.example/Track/Detail?BillID=1234567893"}},
        {"empty", "", 1, {"沒有託運單號碼可查詢。"}, {}},
        {"not_a_number", "12345&x=1", 1, {"沒有託運單號碼可查詢。"}, {}},
        {"cancelled_tab", number, 2, {}, {}},
    };
    auto window = ShowTab();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Rows->Exec("DELETE FROM waybill");
        // print_time is set so the row lists on the printed tab; the cancelled case also sets
        // cancelled.
        Row fields{{"tracking_number", c.tracking}, {"print_time", "2024-03-14 10:00:00"}};
        if (c.tab == 2)
            fields["cancelled"] = "1";
        AddStored(fields);
        List(*window, c.tab);
        Opened.clear();
        // No case opens the form, so no steps are given; the double click either opens the page,
        // shows a message or, on tab 2, does nothing.
        DoubleClick(*window, {});
        EXPECT_EQ(MessageTexts(), c.messages);
        // Opened collects the pages the tab asked to open, cleared before each case.
        EXPECT_EQ(Opened, c.opened);
    }
    EXPECT_TRUE(LogLines("6764").empty());
    EXPECT_EQ(Unplanned, 0);
}
