// The waybill list against a real database file, on the shown waybill tab
// and as its panel alone on the program's services: rows, sorting, keys,
// deleting and cancelling.
#include "test_show_fixture.h"
#include "SessionKit.h"
#include "WaybillTabKit.h"
#include "ProgramBoxes.h"
#include "ServiceKit.h"
#include "WaybillRows.h"

#include "gui/list/WaybillListPage.h"
#include "app/WaybillListModel.h"
#include "gui/list/WaybillListPanel.h"
#include "foundation/Configuration.h"
#include "foundation/Iniconfig.h"
#include "gui/widgets/Listviewex.h"
#include "store/Waybilldb.h"
#include "WaybillListQuery.h"
#include "WindowDriver.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>
#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QTabBar>
#include <QTest>
#include <QTreeView>

namespace {

// Every added row gets this account unless a case overrides it. SetUp matches the gateway accounts
// to it, so by default the lists show only these rows.
const std::string kAccount = "8012345678";

// Collects the display text of every column in one row, through the view's model, so a whole row
// can be compared at once.
std::vector<std::string> RowTexts(const QTreeView *view, int row)
{
    std::vector<std::string> texts;
    const QAbstractItemModel *model = view->model();
    for (int c = 0; c < model->columnCount(); ++c)
        texts.push_back(model->index(row, c).data().toString().toStdString());
    return texts;
}

// Collects one column's text down all rows in view order, to check sorting and per-row values.
std::vector<std::string> ColumnTexts(const QTreeView *view, int column)
{
    std::vector<std::string> texts;
    const QAbstractItemModel *model = view->model();
    for (int i = 0; i < model->rowCount(); ++i)
        texts.push_back(model->index(i, column).data().toString().toStdString());
    return texts;
}

} // namespace

// Each test gets a fresh database file from the fixture. Rows opens that file directly to insert
// and inspect rows beside the program's own connection.
class WaybillListTest : public GatewayWindowFixture {
protected:
    void SetUp() override
    {
        GatewayWindowFixture::SetUp();
        MatchGatewayAccounts(kAccount);
        // Rows is made after the fixture's SetUp, so DatabasePath names a file that exists.
        Rows = std::make_unique<apptest::WaybillRows>(DatabasePath());
    }
    void TearDown() override
    {
        // Rows is released before the fixture's teardown, so its connection to the file is closed
        // first.
        Rows.reset();
        GatewayWindowFixture::TearDown();
    }

    // The waybill tab on the program's start, shown.
    std::unique_ptr<WaybillTabKit> ShowTab()
    {
        auto tab = std::make_unique<WaybillTabKit>();
        // The start result is checked, but the tab is shown either way.
        EXPECT_TRUE(tab->Start());
        tab->ShowTab();
        // Boxes raised while starting, such as the missing default format, are dropped so each
        // test counts only its own.
        Messages.clear();
        return tab;
    }

    // The list panel on the program's services, filled as the show sequence
    // fills it and shown as the waybill page shows it.
    struct ListRig {
        // Declared before panel, so it is destroyed after it. The panel's service lambdas refer to
        // this kit.
        ServiceKit kit;
        std::unique_ptr<TWaybillListPanel> panel;
    };
    std::unique_ptr<ListRig> ShowPanel()
    {
        // The rig lives on the heap, so the kit's address captured by the lambdas stays valid
        // after the pointer is returned.
        auto rig = std::make_unique<ListRig>();
        ServiceKit &kit = rig->kit;
        TWaybillListPanel::TServices services;
        services.showBox = ProgramBoxes();
        services.log = [&kit](const char *level, const char *tag, const std::string &text) {
            kit.Logger().Write(level, kit.ProcessId(), tag, text);
        };
        // database hands out the kit's shared connection, whereas openDatabase makes a new
        // TWaybillDb on the same file on each call.
        services.database = [&kit] { return &kit.Database(); };
        services.openDatabase = [&kit] {
            return std::make_unique<TWaybillDb>(kit.DatabaseFile(), kit.ProcessId());
        };
        rig->panel = std::make_unique<TWaybillListPanel>(kit.Config, kit.Busy, kit.Work, std::move(services));
        TWaybillListPanel &panel = *rig->panel;
        // The order is the show sequence's: columns and query options, then paper types, tally
        // mode and areas, then the date pickers. The tab and paper-kind handlers run last, once
        // the widgets they read are filled.
        panel.SetUpColumns();
        panel.SetUpQueryOptions();
        panel.ShowPaperTypes();
        panel.ShowTallyMode();
        panel.ShowTallyAreas();
        panel.SetUpDatePickers({});
        panel.show();
        panel.TabControl1Change();
        panel.PaperTypeComboBoxChange();
        Messages.clear();
        return rig;
    }

    // An unprinted waybill of the current account with the given fields.
    long long Add(std::map<std::string, std::string> fields = {})
    {
        // emplace keeps any value the caller gave. So these only fill what a case left out: the
        // current account, temperature 0001 and a fixed create time.
        fields.emplace("account_id", kAccount);
        fields.emplace("temperature", "0001");
        fields.emplace("create_time", "2024-03-14 09:00:00");
        return Rows->Insert(fields);
    }
    long long AddPrinted(std::map<std::string, std::string> fields = {})
    {
        // A printed row also gets a print time and paper type 1. Rows without print_time are the
        // ones the unprinted tab lists, as the logged query shows with print_time IS NULL.
        fields.emplace("print_time", "2024-03-14 10:00:00");
        fields.emplace("paper_type", "1");
        return Add(std::move(fields));
    }

    // Lists a tab without the date filter.
    void Query(WaybillTabKit &tab, int listTab)
    {
        driver::ChooseListTab(tab.Window(), listTab);
        // Boxes raised by switching tabs are dropped, so only the query's own boxes remain.
        Messages.clear();
        driver::RunListQuery(tab);
    }

    void Query(TWaybillListPanel &panel, int tab)
    {
        driver::ChooseListTab(panel, tab);
        Messages.clear();
        driver::RunListQuery(panel);
    }

    void Check(WaybillTabKit &tab, std::initializer_list<int> rows)
    {
        // Rows are checked by their model position at that moment, not by database id.
        for (int row : rows)
            tab.ListModel()->SetChecked(row, true);
    }
    void Check(TWaybillListPanel &panel, std::initializer_list<int> rows)
    {
        for (int row : rows)
            panel.Rows()->SetChecked(row, true);
    }

    std::string Count(const std::string &where)
    {
        // Counts rows straight from the table, whatever the list shows. The condition is pasted
        // into the SQL as written.
        return Rows->Scalar("SELECT COUNT(*) FROM waybill WHERE " + where);
    }

    std::unique_ptr<apptest::WaybillRows> Rows;
};

// Four rows with temperature 0001 are listed on the unprinted tab. The fifth, with 0002, is left
// out by the temperature filter.
TEST_F(WaybillListTest, ListedRowShowsTheTwentySevenColumns)
{
    auto tab = ShowTab();
    // The second tally base entry's value holds its area code before the first '|'. The row with
    // that delivery_base shows the entry's name in column 3, while rows with other codes show it
    // empty.
    const std::string areaName = tab->Parts().Configuration().TallyBaseSection->NameAt(1);
    const std::string areaValue = tab->Parts().Configuration().TallyBaseSection->ValueAt(1);
    const std::string areaCode = areaValue.substr(0, areaValue.find('|'));
    Add({{"quantity", "2"}, {"dept_closeed", "N"}, {"delivery_base", areaCode},
         {"receiver_tovrel5", "10048"}, {"tracking_number", "1010000013"}, {"order_no", "O1"},
         {"member_no", "M1"}, {"receiver_name", "王小明"}, {"receiver_address", "台北市中正區"},
         {"receiver_mobile", "0912345678"}, {"receiver_phone", "02-2345678"},
         {"product_name", "0001"}, {"product_desc", "書"}, {"product_price", "120"},
         {"insurance", "0"}, {"taxin", "1"}, {"taxout", "2"}, {"comment", "易碎"},
         {"send_date", "2024-03-15"}, {"delivery_date", "2017-08-27"}, {"delivery_timezone", "2"},
         {"is_barcode_mode", "1"}});
    Add({{"delivery_date", "2017/08/28"}, {"delivery_timezone", "4"}, {"is_barcode_mode", "0"}});
    Add({{"delivery_date", "later"}, {"delivery_timezone", "X"}, {"last_error", "1"},
         {"transfer_time", "2024-03-14 11:00:00"}, {"delivery_base", "ZZ"}});
    Add({{"delivery_date", "2024-03-16"}, {"delivery_timezone", "1"}, {"last_error", "2"},
         {"transfer_time", "2024-03-14 11:00:00"}});
    Add({{"temperature", "0002"}}); // another temperature: not listed

    Query(*tab, 0);
    ASSERT_EQ(tab->ListModel()->rowCount(), 4) << ::testing::PrintToString(MessageTexts());
    // The first row's columns run: running number, quantity, a fixed text for dept_closeed N, area
    // name, then the stored fields. Timezone code 2 appears as a time span, column 22 is empty,
    // and the last four are create time, account, upload state and barcode mode.
    const std::vector<std::string> first = {
        "1", "2", "配送限制", areaName, "10048", "1010000013", "O1", "M1", "王小明", "台北市中正區",
        "0912345678", "02-2345678", "0001", "書", "120", "0", "1", "2", "易碎", "2024-03-15",
        "2017-08-27", "12-17時", "", "2024-03-14 09:00:00", kAccount, "未上傳", "是"};
    EXPECT_EQ(RowTexts(driver::Find<QTreeView>(tab->Window(), "WaybillListView"), 0), first);
    // Only the third row, the one with last_error 1, a transfer time and the unknown area ZZ, gets
    // a trailing " *" on its number.
    EXPECT_EQ(ColumnTexts(driver::Find<QTreeView>(tab->Window(), "WaybillListView"), 0),
              (std::vector<std::string>{"1", "2", "3 *", "4"}));
    // Timezone codes 2, 4 and 1 map to their spans, and the unknown code X shows as "undefined".
    EXPECT_EQ(ColumnTexts(driver::Find<QTreeView>(tab->Window(), "WaybillListView"), 21),
              (std::vector<std::string>{"12-17時", "17-20時", "undefined", "中午前"}));
    // Both rows without a transfer time show the same state. With a transfer time, last_error 1
    // and last_error 2 give two other texts.
    EXPECT_EQ(ColumnTexts(driver::Find<QTreeView>(tab->Window(), "WaybillListView"), 25),
              (std::vector<std::string>{"未上傳", "未上傳", "已上傳", "上傳失敗"}));
    // Only is_barcode_mode 1 shows the yes text. Both 0 and an unset value show no.
    EXPECT_EQ(ColumnTexts(driver::Find<QTreeView>(tab->Window(), "WaybillListView"), 26),
              (std::vector<std::string>{"是", "否", "否", "否"}));
    EXPECT_EQ(ColumnTexts(driver::Find<QTreeView>(tab->Window(), "WaybillListView"), 3),
              (std::vector<std::string>{areaName, "", "", ""}));

    // Each row owns its waybill, with the chosen paper written in.
    const TWaybill *waybill = tab->ListModel()->Waybill(0);
    ASSERT_NE(waybill, nullptr);
    EXPECT_EQ(waybill->Get("receiver_name"), "王小明");
    // The model writes the chosen paper into the waybill. Paper type 1 gives paper id 32, matching
    // the start-up test for kind 1.
    EXPECT_EQ(waybill->Get("paper_type"), "1");
    EXPECT_EQ(waybill->Get("paper_id"), "32");
    EXPECT_EQ(driver::Text(tab->Window(), "WaybillLabel").toStdString(), "共 4 筆資料");
    EXPECT_TRUE(Messages.empty());

    EXPECT_EQ(apptest::LineText(LogLines("5752").back()), "託運單紙張設定:paper_type=1,paper_id=32");
    // Tag 5787 holds the whole statement: account, not cancelled, unprinted, chosen temperature,
    // ascending id.
    EXPECT_EQ(apptest::LineText(LogLines("5787").back()),
              "查詢條件:WHERE account_id = '8012345678' AND cancelled=0 AND print_time IS NULL AND "
              "temperature IN ('0001') ORDER BY id ASC");
    EXPECT_EQ(apptest::LineText(LogLines("5809").back()), "查詢結果筆數=4");
}

// An empty result gives an information box. A failing query gives an error box, logs a count of -1
// and leaves the toolbar enabled.
TEST_F(WaybillListTest, EmptyAndFailingQueriesSayDifferentThings)
{
    auto rig = ShowPanel();
    TWaybillListPanel *panel = rig->panel.get();
    Query(*panel, 1);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].text, "沒有符合條件的查詢結果。");
    EXPECT_EQ(Messages[0].icon, platform::MsgIcon::Information);

    // Renaming the table makes the next query fail inside SQLite while leaving the rows in place.
    Rows->Exec("ALTER TABLE waybill RENAME TO waybill_away");
    Query(*panel, 1);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].text, "資料庫發生問題。");
    EXPECT_EQ(Messages[0].icon, platform::MsgIcon::Error);
    EXPECT_EQ(apptest::LineText(LogLines("5809").back()), "查詢結果筆數=-1");
    EXPECT_TRUE(driver::Find<QToolBar>(*panel, "ToolBar29")->isEnabled());
}

// The quote in "O'B" is kept, so only O'Brien matches. The "_" in "O_r" still matches any one
// character, so Obrien is found and O'Brien is not.
TEST_F(WaybillListTest, FieldFilterKeepsWildcardsAndQuotes)
{
    auto rig = ShowPanel();
    TWaybillListPanel *panel = rig->panel.get();
    Add({{"receiver_name", "O'Brien"}});
    Add({{"receiver_name", "Obrien"}});
    Add({{"receiver_name", "Smith"}});
    driver::Check(*panel, "QueryCheckBox2", true);
    driver::Choose(*panel, "OptionComboBox", QString::fromUtf8("收件人姓名"));

    driver::Type(*panel, "QueryValueEdit", "O'B");
    Query(*panel, 0);
    EXPECT_EQ(ColumnTexts(driver::Find<QTreeView>(*panel, "WaybillListView"), 8),
              (std::vector<std::string>{"O'Brien"}));
    driver::Type(*panel, "QueryValueEdit", "O_r");
    Query(*panel, 0);
    EXPECT_EQ(ColumnTexts(driver::Find<QTreeView>(*panel, "WaybillListView"), 8),
              (std::vector<std::string>{"Obrien"}));

    // Index -1 leaves no field chosen, so the query stops with a box asking for one.
    driver::Choose(*panel, "OptionComboBox", -1);
    Query(*panel, 0);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].text, "請指定查詢欄位。");
}

TEST_F(WaybillListTest, CheckedRowsStayOnTopInBothDirections)
{
    auto rig = ShowPanel();
    TWaybillListPanel *panel = rig->panel.get();
    for (const char *name : {"陳", "Bob", "Amy", "Dan", "Cat"})
        Add({{"receiver_name", name}});
    Query(*panel, 0);
    // After the query the rows are in id order, so rows 1 and 3 are Bob and Dan.
    Check(*panel, {1, 3}); // Bob and Dan
    QTreeView *list = driver::Find<QTreeView>(*panel, "WaybillListView");

    panel->SortBy(8);
    // Checked rows come first whichever way a column sorts, and a second SortBy on the same column
    // reverses the order.
    EXPECT_EQ(ColumnTexts(list, 8), (std::vector<std::string>{"Bob", "Dan", "Amy", "Cat", "陳"}));
    panel->SortBy(8);
    // Descending: checked Dan and Bob come first, then 陳, Cat and Amy. 陳 sorts after the Latin
    // names ascending and before them descending.
    EXPECT_EQ(ColumnTexts(list, 8), (std::vector<std::string>{"Dan", "Bob", "陳", "Cat", "Amy"}));
    panel->SortBy(0);
    // Running numbers keep the query order. So ascending puts checked 2 and 4 first, then 1, 3 and
    // 5; descending gives 4, 2, 5, 3, 1.
    EXPECT_EQ(ColumnTexts(list, 0), (std::vector<std::string>{"2", "4", "1", "3", "5"}));
    panel->SortBy(0);
    EXPECT_EQ(ColumnTexts(list, 0), (std::vector<std::string>{"4", "2", "5", "3", "1"}));
}

TEST_F(WaybillListTest, SortCarriesTheSelectionAndAGoneRowHasNoRecord)
{
    auto rig = ShowPanel();
    TWaybillListPanel *panel = rig->panel.get();
    for (const char *name : {"Cat", "Amy", "Bob"})
        Add({{"receiver_name", name}});
    Query(*panel, 0);
    QTreeView *list = driver::Find<QTreeView>(*panel, "WaybillListView");
    list->selectionModel()->setCurrentIndex(list->model()->index(0, 0),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // The selection follows its row: Cat, selected at row 0, is at row 2 after sorting by name.
    panel->SortBy(8);
    EXPECT_EQ(ColumnTexts(list, 8), (std::vector<std::string>{"Amy", "Bob", "Cat"}));
    const QModelIndexList selected = list->selectionModel()->selectedRows();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.first().row(), 2);
    EXPECT_EQ(list->currentIndex().row(), 2);

    // Deleted by another program after the query: listed, but nothing to act on.
    Rows->Exec("DELETE FROM waybill WHERE receiver_name='Amy'");
    // The deleted Amy row stays listed at row 0, but Waybill returns null for it, so an action on
    // that row finds no record.
    EXPECT_EQ(panel->Rows()->Waybill(0), nullptr);
    ASSERT_NE(panel->Rows()->Waybill(1), nullptr);
    EXPECT_EQ(panel->Rows()->Waybill(1)->Get("receiver_name"), "Bob");
}

// More rows than one read: every row keeps its texts, checks and order.
TEST_F(WaybillListTest, LongListReadsEveryRowItShows)
{
    auto tab = ShowTab();
    // The 5000 inserts run in one transaction, and the rows are committed before the query.
    Rows->Begin();
    for (int i = 1; i <= 5000; ++i)
        Add({{"order_no", "N" + std::to_string(i)}, {"product_price", i % 1000 == 0 ? "10" : "0"}});
    Rows->Commit();
    Query(*tab, 0);
    TWaybillListModel *rows = tab->ListModel();
    ASSERT_EQ(rows->rowCount(), 5000);
    // Fitted to a sample that holds the longest running number.
    const QFontMetrics metrics(driver::Find<QTreeView>(tab->Window(), "WaybillListView")->font());
    // Column 0 must fit the sample "5000XXXX" plus the icon, so a four-digit running number is not
    // cut.
    EXPECT_GE(driver::Find<QTreeView>(tab->Window(), "WaybillListView")->columnWidth(0),
              metrics.horizontalAdvance("5000XXXX") +
                  driver::Find<QTreeView>(tab->Window(), "WaybillListView")->iconSize().width());
    EXPECT_EQ(rows->Text(4999, 6), "N5000");
    // Running numbers start at 1, so row 130 shows 131.
    EXPECT_EQ(rows->Text(130, 0), "131");
    EXPECT_EQ(rows->index(1999, 0).data(TWaybillListModel::PriceRole).toString().toStdString(), "10");
    // Row 4500 is number 4501. After two clicks on column 0 sort it descending, this checked row
    // stays on top, followed by 5000.
    rows->SetChecked(4500, true);
    tab->List().WaybillListColumnClick(driver::Find<QTreeView>(tab->Window(), "WaybillListView"), 0);
    tab->List().WaybillListColumnClick(driver::Find<QTreeView>(tab->Window(), "WaybillListView"),
                                 0); // descending
    EXPECT_EQ(rows->Text(0, 0), "4501");
    EXPECT_EQ(rows->Text(1, 0), "5000");
    // Descending puts the first inserted row, N1, last.
    EXPECT_EQ(rows->Text(4999, 6), "N1");
    EXPECT_EQ(rows->CheckedCount(), 1);
    tab->List().CheckInvToolButton1Click(driver::Find<QToolButton>(tab->Window(), "CheckInvToolButton1"));
    // Inverting the checks turns the one checked row into 4999 checked rows.
    EXPECT_EQ(rows->CheckedCount(), 4999);
    EXPECT_EQ(driver::Text(tab->Window(), "WaybillLabel").toStdString(), "共 5,000 筆資料");
}

// Rows painted while another program holds the file are read again once it
// lets go, not left blank.
TEST_F(WaybillListTest, RowsReadWhileTheFileIsLockedAreReadAgain)
{
    auto rig = ShowPanel();
    TWaybillListPanel *panel = rig->panel.get();
    Rows->Begin();
    for (int i = 1; i <= 400; ++i)
        Add({{"order_no", "L" + std::to_string(i)}});
    Rows->Commit();
    Query(*panel, 0);
    TWaybillListModel *rows = panel->Rows();
    ASSERT_EQ(rows->rowCount(), 400);

    // A second connection takes an exclusive lock, so the model's reads fail while it is held.
    apptest::WaybillRows other(DatabasePath());
    other.Exec("BEGIN EXCLUSIVE");
    // While locked, the stored field reads empty, yet the running number, which needs no read,
    // still shows 301.
    EXPECT_EQ(rows->Text(300, 6), "");
    EXPECT_EQ(rows->Text(300, 0), "301");
    other.Exec("COMMIT");
    // The model reads the block again on its own after a pause.
    static_cast<void>(QTest::qWaitFor([&] { return rows->Text(300, 6) == "L301"; }, 5000));
    EXPECT_EQ(rows->Text(300, 6), "L301");
}

TEST_F(WaybillListTest, ControlKeysCheckCopyAndListEverything)
{
    auto rig = ShowPanel();
    TWaybillListPanel *panel = rig->panel.get();
    Add({{"receiver_name", "甲"}});
    Add({{"receiver_name", "乙"}, {"order_no", "B-2"}});
    AddPrinted({{"receiver_name", "丙"}});
    AddPrinted({{"receiver_name", "丁"}, {"cancelled", "1"}});
    Add({{"receiver_name", "戊"}, {"account_id", "8023456789"}});
    Query(*panel, 0);
    QTreeView *list = driver::Find<QTreeView>(*panel, "WaybillListView");
    // Only the two unprinted, not-cancelled rows of the current account are listed.
    ASSERT_EQ(list->model()->rowCount(), 2);

    QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
    // Ctrl+A checks every listed row.
    EXPECT_EQ(panel->Rows()->CheckedCount(), 2);

    Messages.clear();
    QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
    // Ctrl+C with no selection shows no box.
    EXPECT_TRUE(Messages.empty()); // nothing selected
    list->selectionModel()->select(list->model()->index(1, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
    const std::string text = panel->Rows()->Waybill(1)->Text();
    // The copied text has one key=value field per line, each ended by CRLF. The same text goes to
    // the clipboard and into the box.
    EXPECT_TRUE(showtest::Contains(text, "order_no=B-2\r\n"));
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), text);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].text, text);

    QTest::keyClick(list, Qt::Key_Q, Qt::ControlModifier);
    // Ctrl+Q lists all five rows in insertion order, including the printed, the cancelled and the
    // other account's row.
    EXPECT_EQ(ColumnTexts(list, 8), (std::vector<std::string>{"甲", "乙", "丙", "丁", "戊"}));
    std::vector<int> images;
    for (int i = 0; i < list->model()->rowCount(); ++i)
        images.push_back(list->model()->index(i, 0).data(TWaybillListModel::ImageRole).toInt());
    // The image role is 1 for the two printed rows and 0 for the others.
    EXPECT_EQ(images, (std::vector<int>{0, 0, 1, 1, 0}));
}

TEST_F(WaybillListTest, DeleteRollsBackWhenARowFailsAndKeepsTheList)
{
    auto tab = ShowTab();
    for (const char *order : {"A", "B", "BAD", "D", "E"})
        Add({{"order_no", order}});
    // The trigger makes SQLite abort the delete of the BAD row, which is the third row in id
    // order.
    Rows->Exec("CREATE TRIGGER refuse_bad BEFORE DELETE ON waybill WHEN old.order_no='BAD' "
               "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    Query(*tab, 0);
    QTest::keyClick(driver::Find<QTreeView>(tab->Window(), "WaybillListView"), Qt::Key_A,
                    Qt::ControlModifier);
    Answer = [](const platform::MessageRequest &) { return platform::MsgAnswer::Yes; };
    Messages.clear();

    // Opening the popup sets the delete action's state. On the unprinted tab with rows checked, it
    // is enabled.
    tab->List().WaybillPopupMenuPopup(driver::Find<QMenu>(tab->Window(), "WaybillPopupMenu"));
    EXPECT_TRUE(driver::Find<QAction>(tab->Window(), "DeleteWaybillMenu")->isEnabled());
    tab->List().DeleteWaybillMenuClick(driver::Find<QAction>(tab->Window(), "DeleteWaybillMenu"));
    ASSERT_EQ(Messages.size(), 2u);
    EXPECT_EQ(Messages[0].text, "確定要刪除勾選的 5 筆託運單?");
    EXPECT_EQ(Messages[0].defaultButton, platform::MsgAnswer::No) << "Enter must not delete";
    EXPECT_EQ(Messages[0].caption, "刪除託運單");
    // The failing row is numbered by its position among the checked rows: the third.
    EXPECT_EQ(Messages[1].text, "刪除第 3 筆訂單到資料庫時發生錯誤，\n請檢視log檔案。");
    EXPECT_EQ(Messages[1].caption, "刪除訂單檔案");
    EXPECT_EQ(tab->ListModel()->rowCount(), 5);
    EXPECT_EQ(Count("1=1"), "5");
    // The two rows deleted before the failure are rolled back, so the table and the list still
    // hold five rows.
    EXPECT_EQ(apptest::LineText(LogLines("6108").back()), "2 筆資料 rollback");
    EXPECT_EQ(apptest::LineText(LogLines("6027").back()), "開始刪除 5 筆託運單中已勾選的 5 筆託運單");
    // Tag 6076 logs the failing waybill's text, which includes its order number.
    EXPECT_TRUE(showtest::Contains(apptest::LineText(LogLines("6076").back()), "order_no=BAD"));

    Rows->Exec("DROP TRIGGER refuse_bad");
    // With B unchecked, the other four are deleted and committed, leaving B alone in the list and
    // in the table.
    tab->ListModel()->SetChecked(1, false);
    Messages.clear();
    tab->List().DeleteWaybillMenuClick(driver::Find<QAction>(tab->Window(), "DeleteWaybillMenu"));
    EXPECT_EQ(ColumnTexts(driver::Find<QTreeView>(tab->Window(), "WaybillListView"), 6),
              (std::vector<std::string>{"B"}));
    EXPECT_EQ(Count("1=1"), "1");
    EXPECT_EQ(apptest::LineText(LogLines("6102").back()), "4 筆資料 commit");
    EXPECT_EQ(driver::Text(tab->Window(), "WaybillLabel").toStdString(), "共 1 筆資料");
    // Only the confirmation box appears this time.
    EXPECT_EQ(Messages.size(), 1u);
}

// The delete question and the count label group digits, as in 1,234. The cancel question prints
// the plain number 1234.
TEST_F(WaybillListTest, QuestionsShowCountsTheirOwnWay)
{
    auto tab = ShowTab();
    Rows->Begin();
    // Each pass adds one unprinted and one printed row. So each tab lists 1234 rows and the table
    // holds 2468.
    for (int i = 0; i < 1234; ++i) {
        Add();
        AddPrinted();
    }
    Rows->Commit();
    // Every question is answered no, so neither the delete nor the cancel changes a row.
    Answer = [](const platform::MessageRequest &) { return platform::MsgAnswer::No; };

    Query(*tab, 0);
    tab->List().CheckAllToolButton1Click(driver::Find<QToolButton>(tab->Window(), "CheckAllToolButton1"));
    Messages.clear();
    tab->List().DeleteWaybillMenuClick(driver::Find<QAction>(tab->Window(), "DeleteWaybillMenu"));
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].text, "確定要刪除勾選的 1,234 筆託運單?");
    EXPECT_EQ(driver::Text(tab->Window(), "WaybillLabel").toStdString(), "共 1,234 筆資料");

    Query(*tab, 1);
    tab->List().CheckAllToolButton1Click(driver::Find<QToolButton>(tab->Window(), "CheckAllToolButton1"));
    tab->List().WaybillPopupMenuPopup(driver::Find<QMenu>(tab->Window(), "WaybillPopupMenu"));
    // On the printed tab the delete action is disabled, even with every row checked.
    EXPECT_FALSE(driver::Find<QAction>(tab->Window(), "DeleteWaybillMenu")->isEnabled());
    Messages.clear();
    tab->List().CancelButtonClick(driver::Find<QPushButton>(tab->Window(), "CancelButton"));
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].text, "確定要將勾選的 1234 張託運單標註為取消。");
    EXPECT_EQ(Messages[0].defaultButton, platform::MsgAnswer::No) << "Enter must not cancel them";
    EXPECT_EQ(Count("cancelled=1"), "0");
    EXPECT_EQ(Count("1=1"), "2468");
}

TEST_F(WaybillListTest, CancelKeepsRowsUnlessStored)
{
    auto rig = ShowPanel();
    TWaybillListPanel *panel = rig->panel.get();
    for (const char *order : {"A", "BAD", "C"})
        AddPrinted({{"order_no", order}, {"tracking_number", std::string("90000000") + order}});
    Rows->Exec("CREATE TRIGGER refuse_bad BEFORE UPDATE ON waybill WHEN old.order_no='BAD' "
               "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    Query(*panel, 1);
    ASSERT_EQ(panel->Rows()->rowCount(), 3);
    // With nothing checked, only a box asking for at least one row appears.
    panel->CancelChecked();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].text, "請先勾選1筆或多筆託運單。");

    Answer = [](const platform::MessageRequest &) { return platform::MsgAnswer::Yes; };
    Check(*panel, {0, 1, 2});
    Messages.clear();
    panel->CancelChecked();
    ASSERT_EQ(Messages.size(), 2u);
    // BAD is the second checked row, so the one row before it, A, is rolled back and all three
    // stay listed.
    EXPECT_EQ(Messages[1].text, "取消第 2 筆託運單到資料庫時發生錯誤，\n請檢視log檔案。");
    EXPECT_EQ(Messages[1].caption, "取消託運單");
    EXPECT_EQ(panel->Rows()->rowCount(), 3);
    EXPECT_EQ(Count("cancelled=1"), "0");
    EXPECT_EQ(apptest::LineText(LogLines("6543").back()), "1 筆資料 rollback");

    Rows->Exec("DROP TRIGGER refuse_bad");
    Messages.clear();
    panel->CancelChecked();
    // Once stored, the cancelled rows leave the printed list, and all three are marked in the
    // table.
    EXPECT_EQ(panel->Rows()->rowCount(), 0);
    EXPECT_EQ(Count("cancelled=1"), "3");
    EXPECT_EQ(apptest::LineText(LogLines("6537").back()), "3 筆資料 commit");

    // Tab 2 lists the cancelled rows, all three in id order.
    Query(*panel, 2);
    EXPECT_EQ(ColumnTexts(driver::Find<QTreeView>(*panel, "WaybillListView"), 6),
              (std::vector<std::string>{"A", "BAD", "C"}));
    ASSERT_TRUE(rig->kit.Database().SelectNextUnsentWaybill(false, ""));
    EXPECT_EQ(rig->kit.Database().RowCount(), 1); // no waybill left for the upload
}

TEST_F(WaybillListTest, PaperKindDecidesTheOfferedBoxes)
{
    auto rig = ShowPanel();
    TWaybillListPanel *panel = rig->panel.get();
    driver::Choose(*panel, "PaperTypeComboBox", 1); // 熱轉印 = 2
    // The handler is called after the index is set. The thermal kind forces standard temperature,
    // hides the cool option and the collect box, disables chb_All_0, and shows the barcode box
    // unchecked.
    panel->PaperTypeComboBoxChange();
    EXPECT_TRUE(driver::Find<QRadioButton>(*panel, "StandardTempRadioButton")->isChecked());
    EXPECT_TRUE(driver::Find<QRadioButton>(*panel, "CoolTempRadioButton")->isHidden());
    EXPECT_TRUE(driver::Find<QCheckBox>(*panel, "CollectCheckBox")->isHidden());
    EXPECT_FALSE(driver::Find<QCheckBox>(*panel, "chb_All_0")->isEnabled());
    EXPECT_FALSE(driver::Find<QCheckBox>(*panel, "BarcodeCheckBox")->isHidden());
    EXPECT_FALSE(driver::Find<QCheckBox>(*panel, "BarcodeCheckBox")->isChecked());

    driver::Choose(*panel, "PaperTypeComboBox", 2); // 預印單號託運單 = 3
    // Kind 3 enables the collect box and chb_All_0 and hides the barcode box.
    panel->PaperTypeComboBoxChange();
    EXPECT_TRUE(driver::Find<QCheckBox>(*panel, "CollectCheckBox")->isEnabled());
    EXPECT_TRUE(driver::Find<QCheckBox>(*panel, "chb_All_0")->isEnabled());
    EXPECT_TRUE(driver::Find<QCheckBox>(*panel, "BarcodeCheckBox")->isHidden());

    // "到付" unchecks "代收" without its handler; the list is cleared once.
    Add();
    driver::Check(*panel, "CollectCheckBox", true);
    Query(*panel, 0);
    // The row the query listed is gone after this box is checked.
    driver::Check(*panel, "chb_All_0", true);
    EXPECT_FALSE(driver::Find<QCheckBox>(*panel, "CollectCheckBox")->isChecked());
    EXPECT_EQ(panel->Rows()->rowCount(), 0);
}

TEST_F(WaybillListTest, ViewStyleAndFirstAndLastRowCommands)
{
    auto rig = ShowPanel();
    TWaybillListPanel *panel = rig->panel.get();
    for (const char *name : {"Amy", "Bob", "Cat"})
        AddPrinted({{"receiver_name", name}});
    Query(*panel, 1);
    QTreeView *list = driver::Find<QTreeView>(*panel, "WaybillListView");
    ASSERT_EQ(list->model()->rowCount(), 3);

    driver::Click(*panel, "WaybillLastMenu");
    // WaybillLastMenu moves the current row to the last row, and WaybillFirstMenu moves it back to
    // the first.
    EXPECT_EQ(list->currentIndex().row(), 2);
    driver::Click(*panel, "WaybillFirstMenu");
    EXPECT_EQ(list->currentIndex().row(), 0);
    // After the move exactly one row is selected.
    ASSERT_EQ(list->selectionModel()->selectedRows().size(), 1);

    // The list style shows the running numbers alone; the report style brings
    // back every column but the print count, which only the unprinted tab shows.
    driver::Click(*panel, "ViewStyleListMenu");
    EXPECT_TRUE(list->isHeaderHidden());
    EXPECT_TRUE(list->isColumnHidden(8));
    EXPECT_FALSE(list->isColumnHidden(0));
    driver::Click(*panel, "ViewStyleReportMenu");
    EXPECT_FALSE(list->isHeaderHidden());
    EXPECT_FALSE(list->isColumnHidden(8));
    EXPECT_TRUE(list->isColumnHidden(1));
}
