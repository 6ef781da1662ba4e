// The receiver query of the per-receiver window against a real receiver book
// and the gateway stand-in: bound searches, sheet counts, deletes by id,
// edits, and one waybill per checked receiver.
#include "AppFolderFixture.h"
#include "EntryTestKit.h"
#include "SimProcess.h"
#include "WaybillRows.h"

#include "gui/entry/DefaultQtyFrm.h"
#include "gui/entry/InputCustomerOrderFrm.h"
#include "gui/entry/ReceiverQueryFrm.h"
#include "foundation/IniFile.h"
#include "foundation/Iniconfig.h"
#include "gui/widgets/Listviewex.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>

namespace {

using entrytest::Column;
using entrytest::kAccount;

} // namespace

class ReceiverQueryTest : public AppFolderFixture {
protected:
    void SetUp() override
    {
        AppFolderFixture::SetUp();
        Sim = std::make_unique<SimProcess>(GATEWAY_SIM_BINARY);
        ASSERT_TRUE(Sim->loadData("[routing]\n台北市信義路1號=11001\n[department]\n11001=D110,信義所,Y\n"));
        PointAt(Sim->port());
        Rows = std::make_unique<apptest::WaybillRows>(DatabasePath());
        for (const char *values : {"('C1','O''Neil','02-1','0911-1','台北市信義路1號')",
                                   "('C2','王小明','02-2','0912-2','台中市中港路2號')",
                                   "('C3','陳大華','','0912-3','')",
                                   "('C3','陳大華','','0912-3','')"})
            Rows->Exec(std::string("INSERT INTO customers (code,name,phone,mobile,address) VALUES ") +
                       values);
        Main = std::make_unique<TIniFile>(PathOf(MainIniName()).string());
        Main->WriteString("current", "temperature", "0002");
        Current = std::make_unique<TIniConfig>(Main.get(), "current");
        Order = std::make_unique<TInputCustomerOrderForm>(nullptr);
        Order->DatabasePath = DatabasePath();
        Order->CurrentSection = Current.get();
        Order->SetAccountText(kAccount);
        Query = std::make_unique<TfrmReceiverQuery>(nullptr);
        Query->OrderForm = Order.get();
        Query->DatabasePath = DatabasePath();
        Query->ProcessId = 99;
        Query->AccountId = kAccount;
        Query->PcName = "PC-9";
    }
    void TearDown() override
    {
        Query.reset();
        Order.reset();
        Rows.reset();
        Sim.reset();
        AppFolderFixture::TearDown();
    }
    void PointAt(int port)
    {
        WriteFile("kestrin.ini", "[host]\r\nIp=http://127.0.0.1\r\nPort=" + std::to_string(port) + "\r\n");
    }
    void Search(QRadioButton *field, const char *text)
    {
        field->setChecked(true);
        Query->edtQueryData->setText(QString::fromUtf8(text));
        Messages.clear();
        Query->btnReceiverQuery->click();
    }
    void Check(std::initializer_list<int> rows)
    {
        for (int row : rows)
            SetItemChecked(Query->ReceiverListView->topLevelItem(row), true);
    }
    std::string Scalar(const std::string &sql) { return Rows->Scalar(sql); }

    std::unique_ptr<SimProcess> Sim;
    std::unique_ptr<apptest::WaybillRows> Rows;
    std::unique_ptr<TIniFile> Main;
    std::unique_ptr<TIniConfig> Current;
    std::unique_ptr<TInputCustomerOrderForm> Order;
    std::unique_ptr<TfrmReceiverQuery> Query;
};

TEST_F(ReceiverQueryTest, SearchesKeepTheTypedTextAndCountTheRows)
{
    // An empty condition is refused with a message, and the counter stays at zero checked of zero.
    Search(Query->rbnName, "");
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].text, "請輸入查詢條件。");
    EXPECT_EQ(Query->lblCount->text(), "已勾選 0 筆 / 共 0 筆");

    // Two rounds show that the apostrophe survives a repeated search and that the edit box keeps
    // exactly the text that was typed.
    for (int round = 0; round < 2; ++round) {
        Search(Query->rbnName, "O'Neil");
        EXPECT_EQ(Column(Query->ReceiverListView, 2), std::vector<std::string>{"C1"});
        EXPECT_EQ(Query->edtQueryData->text(), "O'Neil");
    }
    // A phone search also matches mobiles: 0912 finds C2 and both C3 rows, which column 0 numbers
    // 1 to 3 and which column 1 gives a count of 1 each.
    Search(Query->rbnPhone, "0912");
    EXPECT_EQ(Column(Query->ReceiverListView, 0), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(Column(Query->ReceiverListView, 1), (std::vector<std::string>{"1", "1", "1"}));
    EXPECT_EQ(Query->lblCount->text(), "已勾選 0 筆 / 共 3 筆");
    // Column 7 stays in the list but is hidden by a zero width.
    EXPECT_EQ(Query->ReceiverListView->columnWidth(7), 0);
    Search(Query->rbnAddress, "nowhere");
    EXPECT_EQ(Messages.at(0).text, "沒有符合條件的查詢結果。");
    EXPECT_EQ(apptest::LineText(LogLines("69").at(0)), "收件人資料帶入查詢結果，筆數=1");
}

TEST_F(ReceiverQueryTest, DefaultCountGoesToCheckedRowsAndHeaderChecksAll)
{
    Search(Query->rbnPhone, "09");
    // The count box reaches only checked rows, and only when the list is clicked: rows 0 and 2 get
    // 5 while rows 1 and 3 keep 1.
    Query->mkeWaybillQty->setText("5");
    Check({0, 2});
    Query->ReceiverListViewClick();
    EXPECT_EQ(Column(Query->ReceiverListView, 1), (std::vector<std::string>{"5", "1", "5", "1"}));
    EXPECT_EQ(Query->lblCount->text(), "已勾選 2 筆 / 共 4 筆");
    // Afterwards two rows are still checked and row 0 is not, so this button does not just clear
    // every check.
    Query->btnUnSelectClick();
    EXPECT_EQ(CountCheckedItems(Query->ReceiverListView), 2);
    EXPECT_FALSE(IsItemChecked(Query->ReceiverListView->topLevelItem(0)));
    // Only the header of column 0 checks every row; clicking another header leaves the checks
    // alone.
    Query->ReceiverListViewColumnClick(1);
    EXPECT_EQ(CountCheckedItems(Query->ReceiverListView), 2);
    Query->ReceiverListViewColumnClick(0);
    EXPECT_EQ(CountCheckedItems(Query->ReceiverListView), 4);
}

TEST_F(ReceiverQueryTest, DeletesGoByIdAndSayWhenNothingWasThere)
{
    Search(Query->rbnCode, "C3");
    ASSERT_EQ(Query->ReceiverListView->topLevelItemCount(), 2);
    Check({0});
    // Without the confirm box ticked, delete only asks for it, and the table keeps all four rows.
    Query->btnDeleteClick();
    EXPECT_EQ(Messages.at(0).text, "請勾選以進行資料刪除。");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM customers"), "4");

    Query->cbxDelete->setChecked(true);
    Messages.clear();
    // With the box ticked the delete runs without a message and removes by row id, so one of the
    // twin C3 rows is left in both the table and the list.
    Query->btnDeleteClick();
    EXPECT_TRUE(Messages.empty());
    // Of two identical receivers only the checked one goes.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM customers WHERE code='C3'"), "1");
    EXPECT_EQ(Query->ReceiverListView->topLevelItemCount(), 1);

    // The last row is removed behind the window, so the menu delete finds nothing; its single
    // message says so, and the row still leaves the list.
    Rows->Exec("DELETE FROM customers WHERE code='C3'");
    Query->ReceiverListView->topLevelItem(0)->setSelected(true);
    Query->DeleteWaybillMenuClick();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Query->ReceiverListView->topLevelItemCount(), 0);
}

TEST_F(ReceiverQueryTest, EditStoresTheReceiverButNotTheCount)
{
    Search(Query->rbnCode, "C2");
    Query->ReceiverListView->topLevelItem(0)->setSelected(true);
    // Both cases fill the same edit form: cancel keeps the stored name, and confirm writes the new
    // one to both the table and list column 3.
    const struct {
        const char *name;
        bool confirm;
        const char *stored;
    } cases[] = {{"cancel", false, "王小明"}, {"confirm", true, "王大明"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The edit form is modal, so its filling is queued to run inside the dialog's own event
        // loop, which the double click starts.
        QTimer::singleShot(0, [&] {
            auto *edit = Query->findChild<TfrmDefaultQty *>();
            ASSERT_NE(edit, nullptr);
            EXPECT_EQ(edit->edtCode->text(), "C2");
            edit->edtName->setText("王大明");
            edit->mktQty->setText("3");
            (c.confirm ? edit->Button1 : edit->Button2)->click();
        });
        Query->ReceiverListViewDblClick();
        EXPECT_EQ(Scalar("SELECT name FROM customers WHERE code='C2'"), c.stored);
        EXPECT_EQ(Query->ReceiverListView->topLevelItem(0)->text(3).toStdString(), c.stored);
    }
    // After the confirmed edit, the typed count of 3 shows in the list's count column.
    EXPECT_EQ(Query->ReceiverListView->topLevelItem(0)->text(1), "3");
}

TEST_F(ReceiverQueryTest, OneWaybillPerCheckedReceiverUntilARowIsRefused)
{
    Search(Query->rbnPhone, "09");
    Query->mkeWaybillQty->setText("2");
    // The import walks the list in row order, not in check order: rows 0 and 1 are stored, and row
    // 2, a C3 with no address, is refused.
    Check({0, 2, 1});
    // The click gives the count 2 to all three checked rows.
    Query->ReceiverListViewClick();
    Messages.clear();
    Query->btnImportClick();
    // The first is stored; the empty address of the third row stops the run.
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].text, "[收件人地址] 不能空白。");
    EXPECT_EQ(Messages[0].caption, "收件人資料帶入");
    // Each stored waybill carries the count, the account, the section's temperature and PC-9; C2's
    // routing value is read back from the table because the simulator routes only C1's address.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM waybill"), "2");
    EXPECT_EQ(Scalar("SELECT group_concat(receiver_name||'|'||quantity||'|'||account_id||'|'||"
                     "ifnull(receiver_tovrel5,'')||'|'||temperature||'|'||pc_name||'|'||customer_code, ';') "
                     "FROM waybill"),
              "O'Neil|2|8012345678|11001|0002|PC-9|C1;王小明|2|8012345678|" +
                  Scalar("SELECT receiver_tovrel5 FROM waybill WHERE customer_code='C2'") +
                  "|0002|PC-9|C2");
    EXPECT_NE(Query->result(), QDialog::Accepted);

    // With only row 0 still checked, the second run stores one more waybill, so the order form's
    // list holds the two earlier ones plus this one.
    SetItemChecked(Query->ReceiverListView->topLevelItem(2), false);
    SetItemChecked(Query->ReceiverListView->topLevelItem(1), false);
    Messages.clear();
    Query->btnImportClick();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].text, "已經新增1筆託運單資料。");
    EXPECT_EQ(Messages[0].caption, "依收件人產生託運單");
    EXPECT_EQ(Order->WaybillListView->topLevelItemCount(), 3);
    EXPECT_EQ(Query->result(), QDialog::Accepted);
    EXPECT_EQ(LogLines("430").size(), 3u);
}

TEST_F(ReceiverQueryTest, GatewayDownStoresNothing)
{
    // Nothing listens on a free port, so the routing lookup fails before any waybill row is
    // written.
    PointAt(apptest::FreePort());
    Search(Query->rbnCode, "C1");
    Check({0});
    Messages.clear();
    Query->btnImportClick();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].text, "無法取得 kestrin 連線資訊，請聯絡技術人員協助處理 (query_tovrel5)");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM waybill"), "0");
    EXPECT_EQ(LogLines("385").size(), 1u);
}

TEST_F(ReceiverQueryTest, TheWindowOpensTheQueryForAValidAccount)
{
    bool opened = false;
    // The lambda runs inside the query's modal loop; opened shows that the window really opened.
    QTimer::singleShot(0, [&] {
        auto *query = Order->findChild<TfrmReceiverQuery *>();
        ASSERT_NE(query, nullptr);
        opened = true;
        EXPECT_EQ(query->AccountId, kAccount);
        query->reject();
    });
    // The query opens as a modal child of the order form, and after it closes the child no longer
    // exists.
    Order->Button1Click();
    EXPECT_TRUE(opened);
    EXPECT_EQ(Order->findChild<TfrmReceiverQuery *>(), nullptr);
}
