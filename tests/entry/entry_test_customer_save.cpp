// Saving per-receiver waybills: the save rules in one table, and the two save
// buttons against a real database and the gateway stand-in.
#include "AppFolderFixture.h"
#include "EntryTestKit.h"
#include "SimProcess.h"
#include "WaybillRows.h"

#include "entry/CustomerOrderRules.h"
#include "gui/entry/InputCustomerOrderFrm.h"
#include "foundation/IniFile.h"
#include "foundation/Iniconfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <functional>

namespace {

using entrytest::kAccount;
// Matches the [routing] entry loaded into the gateway in SetUp, so saves with this address resolve
// to 10048 and department D100.
const char *kAddress = "台北市中正區重慶南路一段122號";

// Returns a value set that passes every save rule with isNew true, and each table case changes one
// or two fields of it. The send date is Friday 2024-03-15, and delivery is the Saturday after.
TCustomerOrderValues Passing()
{
    TCustomerOrderValues v;
    v.account = kAccount;
    v.name = "王小明";
    v.address = kAddress;
    v.productName = "0001-其它";
    v.quantity = "1";
    v.collect = "0";
    v.declaredValue = "0";
    v.sendDate = QDate(2024, 3, 15);  // Friday
    v.deliveryDate = QDate(2024, 3, 16);
    return v;
}

} // namespace

// Runs FirstFailedSaveRule on each changed value set, with default limits, at Friday 10:00. An
// empty message means no refusal is expected, and a null message means only the focus is checked.
TEST(CustomerSaveRules, EachRuleWithItsTextAndFocus)
{
    using F = TEntryFocus;
    const QDateTime now(QDate(2024, 3, 15), QTime(10, 0));
    const struct {
        const char *name;
        // Account length is checked only for new waybills: 11 digits fail and 12 pass, while a
        // one-character account passes on modify.
        bool isNew;
        // Worked limits: delivery may be send plus 7 days (2024-03-22), but not plus 8, not before
        // the send date and not on a Sunday. A collect of 100001 fails for one piece but passes
        // for two. A declared value passes at 20001 and 100000 and fails at 20000 only when
        // insurance is checked.
        std::function<void(TCustomerOrderValues &)> change;
        // A name of only spaces passes but an empty one does not. An ASCII space inside the
        // product description is refused, while a full-width space passes.
        const char *message;
        F focus;
    } cases[] = {
        {"passes", true, [](auto &) {}, "", F::Unchanged},
        {"account_11", true, [](auto &v) { v.account = "80123456789"; },
         "請先輸入契客代號或檢查代號是否正確。", F::Account},
        {"account_not_checked_on_modify", false, [](auto &v) { v.account = "8"; }, "", F::Unchanged},
        {"account_12", true, [](auto &v) { v.account = "801234567890"; }, "", F::Unchanged},
        {"blank_name_passes", true, [](auto &v) { v.name = "  "; }, "", F::Unchanged},
        {"no_name", true, [](auto &v) { v.name.clear(); }, "[收件人姓名] 不能空白。", F::Name},
        {"no_address", false, [](auto &v) { v.address.clear(); }, "[收件人地址] 不能空白。", F::Address},
        {"no_product", true, [](auto &v) { v.productName.clear(); }, "[商品名稱] 不能空白。",
         F::ProductName},
        {"spaced_word", true, [](auto &v) { v.productDesc = "訂 單"; }, nullptr, F::ProductDesc},
        {"full_width_space_passes", true, [](auto &v) { v.productDesc = "訂　單"; }, "", F::Unchanged},
        {"sunday", true, [](auto &v) { v.deliveryDate = QDate(2024, 3, 17); },
         "Tovrel周日不營業，[配達日期] 不可為周日。", F::DeliveryDate},
        {"plus_7", true, [](auto &v) { v.deliveryDate = v.sendDate.addDays(7); }, "", F::Unchanged},
        {"plus_8", true, [](auto &v) { v.deliveryDate = v.sendDate.addDays(8); },
         "[配達日期] 必須在出貨日期7日內。", F::DeliveryDate},
        {"before_send", true, [](auto &v) { v.deliveryDate = v.sendDate.addDays(-1); },
         "[配達日期] 不可早於 [出貨日期]。", F::DeliveryDate},
        {"count_empty", true, [](auto &v) { v.quantity.clear(); }, "[託運單張數] 不能為 0。", F::Quantity},
        {"count_text", true, [](auto &v) { v.quantity = "a"; }, "[託運單張數] 不能為 0。", F::Quantity},
        {"negative_collect", true, [](auto &v) { v.collect = "-5"; v.quantity = "2"; },
         "代收金額必須為 0 或正整數。", F::CollectAmount},
        {"collect_over_limit", true, [](auto &v) { v.collect = "100001"; },
         "單張託運單代收金額不能超過 100,000。", F::Unchanged},
        {"collect_over_limit_two_pieces", true,
         [](auto &v) { v.collect = "100001"; v.quantity = "2"; }, "", F::Unchanged},
        {"cash_without_amount", true, [](auto &v) { v.cashChecked = true; v.collect = ""; },
         "代收金額需大於0元。", F::CollectAmount},
        {"declared_at_min", true, [](auto &v) { v.insuranceChecked = true; v.declaredValue = "20001"; },
         "", F::Unchanged},
        {"declared_at_max", true, [](auto &v) { v.insuranceChecked = true; v.declaredValue = "100000"; },
         "", F::Unchanged},
        {"declared_below_min", true,
         [](auto &v) { v.insuranceChecked = true; v.declaredValue = "20000"; },
         "訂單的報值金額 20,000 元 不符合報值服務規定，\n\n單筆報值金額上限 100,000 元、下限 20,001 "
         "元，請修改金額。",
         F::DeclaredValue},
        {"declared_unchecked_free", true, [](auto &v) { v.declaredValue = "5"; }, "", F::Unchanged},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TCustomerOrderValues values = Passing();
        c.change(values);
        const auto refusal = FirstFailedSaveRule(values, TInputOrderLimits{}, c.isNew, now);
        // A null message skips the text comparison, so spaced_word checks only that focus goes to
        // the product description.
        if (c.message && std::string(c.message).empty()) {
            EXPECT_FALSE(refusal.has_value()) << refusal->message;
            continue;
        }
        ASSERT_TRUE(refusal.has_value());
        if (c.message) {
            EXPECT_EQ(refusal->message, c.message);
        }
        EXPECT_EQ(refusal->focus, c.focus);
    }
}

// Starts the gateway process from GATEWAY_SIM_BINARY with one routing entry and one department
// entry, and writes the host file with its port. The form is wired to the main ini's [current]
// section and to default.ini's zone and temperature sections.
class CustomerSaveTest : public AppFolderFixture {
protected:
    void SetUp() override
    {
        AppFolderFixture::SetUp();
        Sim = std::make_unique<SimProcess>(GATEWAY_SIM_BINARY);
        ASSERT_TRUE(Sim->loadData("[routing]\n台北市中正區重慶南路一段122號=10048\n"
                                  "[department]\n10048=D100,台北營業所,N\n"));
        PointAt(Sim->port());
        Rows = std::make_unique<apptest::WaybillRows>(DatabasePath());
        Main = std::make_unique<TIniFile>(PathOf(MainIniName()).string());
        // The sender name and comment are written into [current] and saved with UpdateFile. The
        // stored row later shows this comment but takes the sender name from Form->SenderName.
        Main->WriteString("current", "sender_name", "預設寄件人");
        Main->WriteString("current", "comment", "預設備註");
        Main->UpdateFile();
        Defaults = std::make_unique<TIniFile>(PathOf("default.ini").string());
        Current = std::make_unique<TIniConfig>(Main.get(), "current");
        Zones = std::make_unique<TIniConfig>(Defaults.get(), "delivery_timezone");
        Temperatures = std::make_unique<TIniConfig>(Defaults.get(), "temperature");

        Form = std::make_unique<TInputCustomerOrderForm>(nullptr);
        Form->DatabasePath = DatabasePath();
        Form->ProcessId = 88;
        Form->PcName = "PC-1";
        Form->SenderName = "寄件商店";
        Form->CurrentSection = Current.get();
        Form->TimezoneSection = Zones.get();
        Form->TemperatureSection = Temperatures.get();
        Form->SetTemperatureItems({"常溫", "冷藏", "冷凍"}, 0);
        Form->SetDeliveryTimezoneItems({"中午前", "17-20時", "不指定"}, 2);
        Form->SetAccountText(kAccount);
        Form->ProductNameComboBox->addItems({"0001-其它"});
        Form->SendDatePicker->setDate(QDate(2024, 3, 15));
        Form->DeliveryDatePicker->setDate(QDate(2024, 3, 16));
    }
    // The form and the row helper go first and the gateway process after them, all before the
    // folder fixture's own teardown.
    void TearDown() override
    {
        Form.reset();
        Rows.reset();
        Sim.reset();
        AppFolderFixture::TearDown();
    }
    // Rewrites the host file so the next save contacts this port. The failure test points it at
    // apptest::FreePort() and restores the real port after each case.
    void PointAt(int port)
    {
        WriteFile("kestrin.ini", "[host]\r\nIp=http://127.0.0.1\r\nPort=" + std::to_string(port) + "\r\n");
    }
    // Fills the fields a new order needs: the routed address, order number A-1 and a cash amount
    // of 300.
    void TypeOrder(const char *name)
    {
        Form->NameEdit->setText(QString::fromUtf8(name));
        Form->AddressEdit->setText(QString::fromUtf8(kAddress));
        Form->OrderNoEdit->setText("A-1");
        Form->CashCheckBox->setChecked(true);
        Form->ProductPriceEdit->setText("300");
    }
    std::string Scalar(const std::string &sql) { return Rows->Scalar(sql); }

    std::unique_ptr<SimProcess> Sim;
    std::unique_ptr<apptest::WaybillRows> Rows;
    std::unique_ptr<TIniFile> Main, Defaults;
    std::unique_ptr<TIniConfig> Current, Zones, Temperatures;
    std::unique_ptr<TInputCustomerOrderForm> Form;
};

// After a save, the stored row holds the typed values plus the routing results and defaults. The
// form clears what was typed but keeps the account, quantity 1 and the delivery date.
TEST_F(CustomerSaveTest, NewOrderIsStoredRoutedAndTheFormReadyForTheNext)
{
    TypeOrder("王小明");
    Form->SaveButton->click();
    ASSERT_EQ(Messages.size(), 1u) << Messages[0].text;
    EXPECT_EQ(Messages[0].text, "已經新增1筆託運單資料。");
    EXPECT_EQ(Messages[0].caption, "依收件人產生託運單");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM waybill"), "1");
    EXPECT_EQ(Scalar("SELECT receiver_name||'|'||receiver_tovrel5||'|'||dept_id||'|'||dept_closeed||'|'||"
                     "account_id||'|'||sender_name||'|'||product_price||'|'||comment||'|'||pc_name||'|'||"
                     "delivery_timezone||'|'||temperature||'|'||is_insurance FROM waybill"),
              "王小明|10048|D100|N|8012345678|寄件商店|300|預設備註|PC-1|2|0001|N");
    EXPECT_EQ(Form->WaybillListView->topLevelItemCount(), 1);
    EXPECT_TRUE(Form->NameEdit->text().isEmpty());
    EXPECT_TRUE(Form->OrderNoEdit->text().isEmpty());
    EXPECT_EQ(Form->ProductPriceEdit->text(), "0");
    EXPECT_FALSE(Form->CashCheckBox->isChecked());
    EXPECT_EQ(Form->QtyEdit->text(), "1");
    EXPECT_EQ(Form->GetAccountId(), kAccount);
    EXPECT_EQ(Form->DeliveryDatePicker->date(), QDate(2024, 3, 16));
    EXPECT_EQ(LogLines("1035").size(), 1u);
    EXPECT_EQ(apptest::LineText(LogLines("1011").at(0)), "[依收件人產生託運單]已經新增1筆託運單資料");
}

TEST_F(CustomerSaveTest, ModifyKeepsTheWaybillsOwnAccountSenderAndMember)
{
    // The inserted row has no receiver_tovrel5. The modify save must fill 10048 by routing while
    // keeping the row's own sender name, member number and account.
    const long long id = Rows->Insert({{"account_id", kAccount}, {"receiver_name", "舊名"},
                                       {"receiver_address", kAddress}, {"sender_name", "原寄件人"},
                                       {"member_no", "M-7"}, {"product_name", "0001-其它"},
                                       {"quantity", "1"}, {"send_date", "2024-03-15"},
                                       {"delivery_date", "2024-03-16"}});
    Form->LoadWaybillList();
    Form->WaybillListView->topLevelItem(0)->setSelected(true);
    Form->WaybillListViewDblClick();
    ASSERT_FALSE(Form->ModifySaveButton->isHidden());
    Form->NameEdit->setText("新名");
    Messages.clear();
    Form->ModifySaveButton->click();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].text, "已經修改1筆託運單資料。");
    EXPECT_EQ(Messages[0].caption, "連續新增託運單");
    EXPECT_EQ(Scalar("SELECT receiver_name||'|'||sender_name||'|'||member_no||'|'||account_id||'|'||"
                     "receiver_tovrel5 FROM waybill WHERE id=" + std::to_string(id)),
              "新名|原寄件人|M-7|8012345678|10048");
    EXPECT_TRUE(Form->ModifySaveButton->isHidden());
    EXPECT_FALSE(Form->SaveButton->isHidden());
    EXPECT_EQ(LogLines("1281").size(), 1u);
}

// Two failures, an unreachable gateway and an insert aborted by a trigger, must each show one
// error box, store no row, and leave the typed name, order number and price in place.
TEST_F(CustomerSaveTest, GatewayDownOrFailedStoreKeepsEverythingTyped)
{
    const struct {
        const char *name;
        std::function<void()> breakIt;
        const char *message, *caption;
        const char *failTag;
    } cases[] = {
        {"gateway_down", [this] { PointAt(apptest::FreePort()); },
         "無法取得 kestrin 連線資訊，請聯絡技術人員協助處理 (query_tovrel5)", "依收件人輸入訂單資料", "951"},
        {"insert_refused",
         [this] {
             // The trigger stays for the rest of the test. It is created only in the second case,
             // after the gateway case has run.
             Rows->Exec("CREATE TRIGGER refuse BEFORE INSERT ON waybill BEGIN SELECT RAISE(ABORT,'no'); END");
         },
         "[依收件人產生託運單]時儲存到資料庫時發生錯誤，\n請檢視log檔案。", "[依收件人產生託運單]", "1018"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.breakIt();
        TypeOrder("王小明");
        Messages.clear();
        Form->SaveButton->click();
        ASSERT_EQ(Messages.size(), 1u);
        EXPECT_EQ(Messages[0].text, c.message);
        EXPECT_EQ(Messages[0].caption, c.caption);
        EXPECT_EQ(Messages[0].icon, platform::MsgIcon::Error);
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM waybill"), "0");
        EXPECT_EQ(Form->NameEdit->text(), "王小明");
        EXPECT_EQ(Form->OrderNoEdit->text(), "A-1");
        EXPECT_EQ(Form->ProductPriceEdit->text(), "300");
        EXPECT_EQ(LogLines(c.failTag).size(), 1u);
        // The port is restored after each case, so the next case fails only in its own way.
        PointAt(Sim->port());
    }
    // Both attempts reach the step logged under 1039, and neither logs the tag 1035 that a
    // successful new save writes.
    EXPECT_EQ(LogLines("1039").size(), 2u);
    EXPECT_TRUE(LogLines("1035").empty());
}
