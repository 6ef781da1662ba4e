// The per-receiver entry window against a real database: its list of the
// account's unprinted waybills, the amount boxes, the receiver code look-up,
// loading a waybill for editing, deleting one, and the close rules.
#include "AppFolderFixture.h"
#include "EntryTestKit.h"
#include "WaybillRows.h"

#include "gui/entry/InputCustomerOrderFrm.h"
#include "foundation/IniFile.h"
#include "foundation/Iniconfig.h"
#include "store/Waybill.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

using entrytest::Column;
using entrytest::kAccount;

} // namespace

// Builds the per-receiver entry form over the app folder's database and default.ini. The form is
// wired to the zone, old-zone and temperature sections and to a fixed read-only account.
class CustomerFormTest : public AppFolderFixture {
protected:
    void SetUp() override
    {
        AppFolderFixture::SetUp();
        Rows = std::make_unique<apptest::WaybillRows>(DatabasePath());
        Ini = std::make_unique<TIniFile>(PathOf("default.ini").string());
        Zones = std::make_unique<TIniConfig>(Ini.get(), "delivery_timezone");
        OldZones = std::make_unique<TIniConfig>(Ini.get(), "old_delivery_timezone");
        Temperatures = std::make_unique<TIniConfig>(Ini.get(), "temperature");
        Form = std::make_unique<TInputCustomerOrderForm>(nullptr);
        Form->DatabasePath = DatabasePath();
        Form->ProcessId = 77;
        Form->TimezoneSection = Zones.get();
        Form->OldTimezoneSection = OldZones.get();
        Form->TemperatureSection = Temperatures.get();
        Form->ClearInputs();
        // Temperature items start at index 0 and zone items at index 2, the third entry. The edit
        // test expects code 0002 to select temperature index 1 and the unknown zone 9 to land on
        // index 2.
        Form->SetTemperatureItems({"常溫", "冷藏", "冷凍"}, 0);
        Form->SetDeliveryTimezoneItems({"中午前", "17-20時", "不指定"}, 2);
        Form->SetAccountText(kAccount);
        Form->_setAccountReadOnly(true);
        Form->ProductNameComboBox->addItems({"0001-其它", "0002-衣物"});
    }
    // The form and the row helper both point at files inside the app folder, so they are destroyed
    // before AppFolderFixture::TearDown runs.
    void TearDown() override
    {
        Form.reset();
        Rows.reset();
        AppFolderFixture::TearDown();
    }
    // Inserts one waybill row and returns its id. emplace leaves alone any key the caller already
    // passed, so the account, receiver name and create time are only fallbacks;
    // Add({{"account_id","8023456789"}}) keeps that account.
    long long Add(std::map<std::string, std::string> fields = {})
    {
        fields.emplace("account_id", kAccount);
        fields.emplace("receiver_name", "收件人");
        fields.emplace("create_time", "2024-03-14 09:00:00");
        return Rows->Insert(fields);
    }
    // Clearing first leaves exactly one row selected. Tests that want several selected rows add
    // more afterwards.
    void Select(int row)
    {
        Form->WaybillListView->clearSelection();
        Form->WaybillListView->topLevelItem(row)->setSelected(true);
    }

    std::unique_ptr<apptest::WaybillRows> Rows;
    std::unique_ptr<TIniFile> Ini;
    std::unique_ptr<TIniConfig> Zones, OldZones, Temperatures;
    std::unique_ptr<TInputCustomerOrderForm> Form;
};

// Of the six inserted rows, the printed, cancelled and other-account rows are left out. Column 0
// shows 1, 2, 3 even though the third row shown is the sixth one inserted.
TEST_F(CustomerFormTest, ListShowsTheAccountsUnprintedWaybillsInIdOrder)
{
    Add({{"receiver_name", "甲"}, {"delivery_timezone", "4"}});
    Add({{"receiver_name", "乙"}, {"product_price", "300"}, {"delivery_timezone", "9"}});
    Add({{"receiver_name", "印過"}, {"print_time", "2024-03-14 10:00:00"}});
    Add({{"receiver_name", "取消"}, {"cancelled", "1"}});
    Add({{"receiver_name", "別家"}, {"account_id", "8023456789"}});
    Add({{"receiver_name", "O'Neil"}, {"customer_code", "C9"}});
    Form->LoadWaybillList();
    QTreeWidget *list = Form->WaybillListView;
    EXPECT_EQ(list->columnCount(), 28);
    EXPECT_EQ(list->headerItem()->text(27), "收件人代號");
    EXPECT_EQ(Column(list, 0), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(Column(list, 8), (std::vector<std::string>{"甲", "乙", "O'Neil"}));
    // Zone code 4 is displayed as the text 17-20時, while code 9 and a row with no zone give an
    // empty cell.
    EXPECT_EQ(Column(list, 21), (std::vector<std::string>{"17-20時", "", ""}));
    EXPECT_EQ(Column(list, 27), (std::vector<std::string>{"", "", "C9"}));
    // Only row 乙, which carries a price, is expected to have the green column-3 background. For
    // blue name text, 乙 is checked to have it and O'Neil to lack it.
    EXPECT_EQ(list->topLevelItem(1)->background(3).color(), QColor(199, 237, 204));
    EXPECT_NE(list->topLevelItem(0)->background(3).color(), QColor(199, 237, 204));
    EXPECT_EQ(list->topLevelItem(1)->foreground(8).color(), QColor(Qt::blue));
    EXPECT_NE(list->topLevelItem(2)->foreground(8).color(), QColor(Qt::blue));
    // RowWaybill returns the whole record kept with the list row, including its id.
    const TWaybill *record = TInputCustomerOrderForm::RowWaybill(list->topLevelItem(1));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Get("product_price"), "300");
    EXPECT_FALSE(record->Get("id").empty());
    // The delete entry is enabled when the popup opens over a filled list. It is disabled once an
    // unknown account has emptied the list.
    Form->WaybillPopupMenuPopup();
    EXPECT_TRUE(Form->DeleteWaybillMenu->isEnabled());

    Form->SetAccountText("8099999999");
    Form->LoadWaybillList();
    EXPECT_EQ(list->topLevelItemCount(), 0);
    Form->WaybillPopupMenuPopup();
    EXPECT_FALSE(Form->DeleteWaybillMenu->isEnabled());
}

TEST_F(CustomerFormTest, AmountBoxesExcludeEachOther)
{
    // With the minimum set at 20001, checking insurance while cash holds 20001 copies the price
    // into the locked insurance box and keeps cash checked. At 20000, the same click drops cash,
    // zeroes and locks the price, and unlocks the insurance box.
    Form->InsuranceMin = 20001;
    QCheckBox *cash = Form->CashCheckBox, *insured = Form->InsuranceCheckBox,
              *collect = Form->DelivepayCheckBox;
    cash->setChecked(true);
    EXPECT_TRUE(Form->ProductPriceEdit->isEnabled());
    Form->ProductPriceEdit->setText("20001");
    insured->setChecked(true);
    EXPECT_EQ(Form->InsuranceEdit->text(), "20001");
    EXPECT_FALSE(Form->InsuranceEdit->isEnabled());
    EXPECT_TRUE(cash->isChecked());

    insured->setChecked(false);
    EXPECT_EQ(Form->InsuranceEdit->text(), "0");
    Form->ProductPriceEdit->setText("20000");
    insured->setChecked(true);
    EXPECT_FALSE(cash->isChecked());
    EXPECT_EQ(Form->ProductPriceEdit->text(), "0");
    EXPECT_FALSE(Form->ProductPriceEdit->isEnabled());
    EXPECT_TRUE(Form->InsuranceEdit->isEnabled());

    cash->setChecked(true);
    EXPECT_FALSE(insured->isChecked());
    // Collect-on-delivery overrides both boxes: it disables and clears cash, insurance and both
    // amount boxes. Unchecking it re-enables only the two check boxes and leaves the amount boxes
    // locked.
    collect->setChecked(true);
    for (QWidget *w : std::initializer_list<QWidget *>{cash, insured, Form->ProductPriceEdit,
                                                      Form->InsuranceEdit})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_FALSE(cash->isChecked());
    EXPECT_EQ(Form->ProductPriceEdit->text(), "0");
    EXPECT_EQ(Form->InsuranceEdit->text(), "0");
    collect->setChecked(false);
    EXPECT_TRUE(cash->isEnabled());
    EXPECT_TRUE(insured->isEnabled());
    EXPECT_FALSE(Form->ProductPriceEdit->isEnabled());
    EXPECT_FALSE(Form->InsuranceEdit->isEnabled());
}

// Every text change re-runs the look-up. "C" matches nothing, "C1" fills name, phone, mobile and
// address from the customers row, and "C1'" with a quote finds nothing and empties them again.
TEST_F(CustomerFormTest, ReceiverCodeLooksUpTheBookOnEveryChange)
{
    Rows->Exec("INSERT INTO customers (code,name,phone,mobile,address) "
               "VALUES ('C1','王小明','02-1','0911','台北市1號')");
    Form->NameCodeEdit->setText("C");
    EXPECT_TRUE(Form->NameEdit->text().isEmpty());
    Form->NameCodeEdit->setText("C1");
    EXPECT_EQ(Form->NameEdit->text(), "王小明");
    EXPECT_EQ(Form->PhoneEdit->text(), "02-1");
    EXPECT_EQ(Form->MobileEdit->text(), "0911");
    EXPECT_EQ(Form->AddressEdit->text(), "台北市1號");
    Form->NameCodeEdit->setText("C1'");
    for (QLineEdit *e : {Form->NameEdit, Form->PhoneEdit, Form->MobileEdit, Form->AddressEdit})
        EXPECT_TRUE(e->text().isEmpty());
}

TEST_F(CustomerFormTest, EditLoadFillsTheFieldsAndSwitchesToModify)
{
    Rows->Exec("INSERT INTO customers (code,name,phone,mobile,address) "
               "VALUES ('C1','書上的名字','02-1','0911','書上的地址')");
    // The fields are chosen to hit each correction: quantity x shows as 1, temperature 0002
    // selects index 1, and unknown zone 9 falls to index 2. The slash-format send date gives one
    // warning, and the Sunday delivery date moves to Monday.
    const long long id = Add({{"customer_code", "C1"}, {"receiver_name", "單上的名字"},
                              {"receiver_address", "單上的地址"}, {"product_name", "0002-衣物"},
                              {"product_price", "500"}, {"quantity", "x"}, {"temperature", "0002"},
                              {"send_date", "2024/03/15"}, {"delivery_date", "2024-03-17"},
                              {"delivery_timezone", "9"}, {"is_delivepay", "n"}});
    Form->LoadWaybillList();
    Select(0);
    Form->WaybillListViewDblClick();
    EXPECT_EQ(Form->EditingWaybillId, std::to_string(id));
    EXPECT_EQ(Form->NameEdit->text(), "單上的名字");
    EXPECT_EQ(Form->AddressEdit->text(), "單上的地址");
    // The name, the address and the empty phone come from the waybill row, not from book entry C1.
    EXPECT_EQ(Form->PhoneEdit->text(), "");
    EXPECT_EQ(Form->ProductNameComboBox->currentIndex(), 1);
    EXPECT_TRUE(Form->CashCheckBox->isChecked());
    EXPECT_EQ(Form->ProductPriceEdit->text(), "500");
    EXPECT_EQ(Form->QtyEdit->text(), "1");
    EXPECT_EQ(Form->TemperatureComboBox->currentIndex(), 1);
    EXPECT_EQ(Form->DeliveryTimezoneComboBox->currentIndex(), 2);
    EXPECT_EQ(Form->SendDatePicker->date(), Now.date());
    // A Sunday moves to the Monday after it.
    EXPECT_EQ(Form->DeliveryDatePicker->date(), QDate(2024, 3, 18));
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].text, "出貨日沒有指定(或是日期格式不正確)。");
    // After loading, the form is in modify mode: EditingWaybillId holds the row id, Save is hidden
    // and ModifySave is shown.
    EXPECT_TRUE(Form->SaveButton->isHidden());
    EXPECT_FALSE(Form->ModifySaveButton->isHidden());
    EXPECT_EQ(apptest::LineText(LogLines("493").at(0)),
              "開始編輯託運單資料 (waybill.id=" + std::to_string(id) + ")");
}

// Rows 乙 and 丙 are both selected, yet only 乙, the first selected row, is removed, and the log line
// under tag 419 is compared word for word.
TEST_F(CustomerFormTest, DeleteRemovesTheFirstSelectedWaybillOrRollsBack)
{
    const long long first = Add({{"receiver_name", "甲"}});
    Add({{"receiver_name", "乙"}});
    Add({{"receiver_name", "丙"}});
    Form->LoadWaybillList();
    Select(1);
    Form->WaybillListView->topLevelItem(2)->setSelected(true);

    // Answering No leaves all three rows in place.
    Answer = [](const platform::MessageRequest &) { return platform::MsgAnswer::No; };
    Form->DeleteWaybillMenuClick();
    EXPECT_EQ(Rows->Scalar("SELECT COUNT(*) FROM waybill"), "3");
    EXPECT_EQ(Messages.at(0).text, "確定要刪除勾選的筆託運單?");
    EXPECT_EQ(Messages.at(0).defaultButton, platform::MsgAnswer::No) << "Enter must not delete";
    EXPECT_EQ(Messages.at(0).caption, "刪除託運單");

    // The handler answers Yes to the Yes/No question and Ok to any later notice, so the delete
    // runs to the end.
    Answer = [](const platform::MessageRequest &r) {
        return r.buttons == platform::MsgButtons::YesNo ? platform::MsgAnswer::Yes
                                                        : platform::MsgAnswer::Ok;
    };
    Form->DeleteWaybillMenuClick();
    EXPECT_EQ(Rows->Scalar("SELECT group_concat(receiver_name) FROM waybill"), "甲,丙");
    EXPECT_EQ(Column(Form->WaybillListView, 8), (std::vector<std::string>{"甲", "丙"}));
    EXPECT_EQ(apptest::LineText(LogLines("419").at(0)), "開始刪除 3 筆託運單中已勾選的 3 筆託運單");
    EXPECT_EQ(apptest::LineText(LogLines("461").at(0)), "1 筆資料 commit");

    // The trigger aborts every DELETE. The third attempt therefore shows the error box after the
    // question, keeps both list rows, and leaves the first row in the table with one rollback
    // logged.
    Rows->Exec("CREATE TRIGGER refuse BEFORE DELETE ON waybill BEGIN SELECT RAISE(ABORT,'no'); END");
    Select(0);
    Messages.clear();
    Form->DeleteWaybillMenuClick();
    ASSERT_EQ(Messages.size(), 2u);
    EXPECT_EQ(Messages[1].text, "刪除訂單到資料庫時發生錯誤，\n請檢視log檔案。");
    EXPECT_EQ(Messages[1].caption, "刪除訂單檔案");
    EXPECT_EQ(Form->WaybillListView->topLevelItemCount(), 2);
    EXPECT_EQ(Rows->Scalar("SELECT COUNT(*) FROM waybill WHERE id=" + std::to_string(first)), "1");
    EXPECT_EQ(LogLines("445").size(), 1u);
    EXPECT_EQ(apptest::LineText(LogLines("467").at(0)), "0 筆資料 rollback");
}

// PrintButton closes the form only when its checks pass. A typed receiver counts as an unsaved
// order, and a single piece with a collect amount of 100001 is refused, while two pieces or
// exactly 100000 pass.
TEST_F(CustomerFormTest, PrintCloseRulesAndAccountChecks)
{
    const struct {
        const char *name;
        const char *receiver, *quantity, *collect;
        const char *message;  // empty: closes
    } cases[] = {
        {"receiver_being_typed", "王小明", "1", "0", "目前託運單還在新增中，請先儲存後再進行列印!!"},
        {"single_over_limit", "", "1", "100001", "單張託運單代收金額不能超過 100,000。"},
        {"two_pieces_pass", "", "2", "100001", ""},
        {"empty_passes", "", "1", "100000", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case shows the form again and clears messages, so the visibility and the message
        // count belong to that case alone.
        Form->show();
        Form->NameEdit->setText(QString::fromUtf8(c.receiver));
        Form->QtyEdit->setText(c.quantity);
        Form->ProductPriceEdit->setText(c.collect);
        Messages.clear();
        Form->PrintButton->click();
        if (std::string(c.message).empty()) {
            EXPECT_TRUE(Messages.empty());
            EXPECT_FALSE(Form->isVisible());
        } else {
            ASSERT_EQ(Messages.size(), 1u);
            EXPECT_EQ(Messages[0].text, c.message);
            EXPECT_EQ(Messages[0].caption, "依收件人輸入訂單資料");
            EXPECT_TRUE(Form->isVisible());
        }
        Form->hide();
    }

    // Starting from an empty account, each click on the label steps to the next listed account:
    // first 8012345678, then 801234567890, whose single waybill then fills the list.
    Form->SetAccountList({"8012345678=1", "801234567890=0"});
    Add({{"account_id", "801234567890"}});
    Form->SetAccountText("");
    QTest::mouseClick(Form->lblAccount, Qt::LeftButton);
    EXPECT_EQ(Form->GetAccountId(), kAccount);
    QTest::mouseClick(Form->lblAccount, Qt::LeftButton);
    EXPECT_EQ(Form->GetAccountId(), "801234567890");
    EXPECT_EQ(Form->WaybillListView->topLevelItemCount(), 1);
    Messages.clear();
    // An 11-digit account gets the same refusal here as in the save rules table.
    Form->SetAccountText("80123456789");
    Form->Button1Click();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].text, "請先輸入契客代號或檢查代號是否正確。");
}

// Return in the name box must move focus onward, not trigger a default button that closes the form
// or shows a message.
TEST_F(CustomerFormTest, EnterMovesToTheNextFieldInsteadOfClosing)
{
    Form->show();
    Form->activateWindow();
    Form->NameEdit->setFocus();
    QTest::keyClick(Form->NameEdit, Qt::Key_Return);
    EXPECT_TRUE(Form->isVisible());
    EXPECT_TRUE(Messages.empty());
    EXPECT_NE(Form->focusWidget(), Form->NameEdit);
}
