// The single-waybill form shown offscreen: refused values keep it open with
// what was typed, and its own reactions (dates, time zones, freight collect,
// declared value, account cycling, summary) behave as users rely on.
#include "gui/entry/InputOrderFrm.h"

#include "foundation/IniFile.h"
#include "foundation/Iniconfig.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "TestFolder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Each line maps the shown text to a code; the old section holds code "5", which the form never
// offers.
const char *kZones = "[delivery_timezone]\n中午前=1\n17-20時=4\n不指定=2\n"
                     "[old_delivery_timezone]\n中午前=1\n12-17時=2\n不指定=3\n17-20時=4\n指定時段=5\n"
                     "[asap_delivery_timezone]\n13時=6\n15時=7\n17時=8\n19時=9\n";

// Lists the texts in box order.
QStringList Items(const QComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

} // namespace

class EntryFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The clock is fixed at 2024-03-15 10:30, and each message is recorded and answered Ok at
        // once, so refused entries never wait on a box.
        platform::SetClock([] { return QDateTime(QDate(2024, 3, 15), QTime(10, 30)); });
        platform::SetMessageHandler([this](const platform::MessageRequest &request) {
            Messages.push_back(request);
            return platform::MsgAnswer::Ok;
        });
        const std::string path = m_dir.file("default.ini");
        TestFolder::write(path, kZones);
        m_ini = std::make_unique<TIniFile>(path);
        Zones = std::make_unique<TIniConfig>(m_ini.get(), "delivery_timezone");
        OldZones = std::make_unique<TIniConfig>(m_ini.get(), "old_delivery_timezone");
        AsapZones = std::make_unique<TIniConfig>(m_ini.get(), "asap_delivery_timezone");

        // The form reaches the time zone sections and OffDates through plain pointers; TearDown
        // destroys the form before the handlers are reset and the sections go.
        Form = std::make_unique<TInputOrderForm>(nullptr);
        Form->TimezoneSection = Zones.get();
        Form->AsapTimezoneSection = AsapZones.get();
        Form->OffDates = &OffDates;
        Form->SetTemperatureItems({"常溫", "冷藏", "冷凍"}, 0);
        Form->SetPackageSizeItems({"60cm", "90cm", "120cm", "150cm"}, 0);
        Form->SetDeliveryTimezoneItems({"中午前", "17-20時", "不指定"}, 2);
        // The product list, the account and its lock are set after ClearInputs, the same order
        // each refused-value case repeats.
        Form->ClearInputs();
        Form->SetProductNameItems({"其它"}, 0);
        Form->AccountEdit->setText("8012345678");
        Form->SetAccountReadOnly(true);
        Form->SetNewCaption();
    }
    void TearDown() override
    {
        Form.reset();
        platform::ResetMessageHandler();
        platform::ResetClock();
    }

    // Shows the form with a receiver typed in, as a user would start.
    void ShowFilled()
    {
        // The form is shown before typing starts, and messages raised by the typing are dropped.
        Form->show();
        Form->NameEdit->setText("王小明");
        Form->AddressEdit->setText("台北市中正區重慶南路一段122號");
        Messages.clear();
    }
    // A real mouse click, so the button reacts as it would for a user.
    void ClickOk() { QTest::mouseClick(Form->OkButton, Qt::LeftButton); }

    std::vector<platform::MessageRequest> Messages;
    std::vector<std::string> OffDates;
    std::unique_ptr<TIniConfig> Zones, OldZones, AsapZones;
    std::unique_ptr<TInputOrderForm> Form;

private:
    TestFolder m_dir;
    std::unique_ptr<TIniFile> m_ini;
};

TEST_F(EntryFormTest, ARefusedValueKeepsTheFormOpenWithWhatWasTyped)
{
    // Each case makes one change to a valid entry. A null message leaves the text unchecked and a
    // null focus leaves the focused widget unchecked. In every case exactly one error box with the
    // new-waybill caption appears and the form stays open.
    const struct {
        const char *name;
        std::function<void(TInputOrderForm &)> change;
        const char *message;
        std::function<QWidget *(TInputOrderForm &)> focus;
    } cases[] = {
        {"no_name", [](auto &f) { f.NameEdit->clear(); }, "[收件人姓名] 不能空白。",
         [](auto &f) { return f.NameEdit; }},
        {"no_address", [](auto &f) { f.AddressEdit->clear(); }, "[收件人地址] 不能空白。",
         [](auto &f) { return f.AddressEdit; }},
        {"no_product", [](auto &f) { f.ProductNameComboBox->setCurrentIndex(-1); },
         "[品名(品類)] 不能空白。", [](auto &f) { return f.ProductNameComboBox; }},
        {"document", [](auto &f) { f.ProductDescEdit->setText("公 文"); }, nullptr,
         [](auto &f) { return f.ProductDescEdit; }},
        {"no_quantity", [](auto &f) { f.QtyEdit->setText("0"); }, "[託運單張數] 不能為 0。",
         [](auto &f) { return f.QtyEdit; }},
        {"short_account", [](auto &f) { f.AccountEdit->setText("80123456789"); },
         "契客代號字串長度錯誤。", [](auto &f) { return f.AccountEdit; }},
        {"declared_too_low", [](auto &f) { f.InsuranceEdit->setText("500"); }, nullptr,
         [](auto &f) { return f.InsuranceEdit; }},
        {"chilled_150",
         [](auto &f) {
             // Index 1 of the temperatures with index 3 of the sizes pairs a chilled temperature
             // with 150cm.
             f.TemperatureComboBox->setCurrentIndex(1);
             f.PackageSizeComboBox->setCurrentIndex(3);
         },
         "[冷藏]或[冷凍]尺寸不可為 150cm!", [](auto &f) { return f.PackageSizeComboBox; }},
        {"collect_over_limit", [](auto &f) { f.ProductPriceEdit->setText("100001"); },
         "單張託運單代收金額不能超過 100,000。", nullptr},
        {"too_few_pieces",
         [](auto &f) {
             // Collecting 250000 needs 250000 / 100000 rounded up = 3 waybills, so 2 is refused.
             f.ProductPriceEdit->setText("250000");
             f.QtyEdit->setText("2");
         },
         "託運單張數不能小於 3 張。", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts again from cleared inputs, with the product list, account and option
        // boxes set back by hand.
        Form->ClearInputs();
        Form->SetProductNameItems({"其它"}, 0);
        // Clearing leaves the account and the option boxes as they were.
        Form->AccountEdit->setText("8012345678");
        Form->TemperatureComboBox->setCurrentIndex(0);
        Form->PackageSizeComboBox->setCurrentIndex(0);
        ShowFilled();
        c.change(*Form);
        // The name is read after the change so the test can show that the refused click keeps it.
        const QString name = Form->NameEdit->text();
        ClickOk();
        ASSERT_EQ(Messages.size(), 1u);
        if (c.message) {
            EXPECT_EQ(Messages[0].text, c.message);
        }
        EXPECT_EQ(Messages[0].icon, platform::MsgIcon::Error);
        EXPECT_EQ(Messages[0].caption, "新增託運單");
        EXPECT_TRUE(Form->isVisible());
        EXPECT_EQ(Form->result(), 0);
        EXPECT_EQ(Form->NameEdit->text(), name);
        if (c.focus) {
            EXPECT_EQ(Form->focusWidget(), c.focus(*Form));
        }
        // Hidden so the next ShowFilled shows it afresh.
        Form->hide();
    }
}

TEST_F(EntryFormTest, AcceptedEntryClosesAndSetsTheChoiceTexts)
{
    ShowFilled();
    // The radio is enabled before it is checked. On acceptance it sets VisaPrint to N, while
    // PayPrint stays empty and the fast and collect flags are N.
    Form->rbtn_NoPrintVisa->setEnabled(true);
    Form->rbtn_NoPrintVisa->setChecked(true);
    ClickOk();
    EXPECT_TRUE(Messages.empty());
    EXPECT_FALSE(Form->isVisible());
    EXPECT_EQ(Form->result(), QDialog::Accepted);
    EXPECT_EQ(Form->VisaPrint, "N");
    EXPECT_EQ(Form->PayPrint, "");
    EXPECT_EQ(Form->AsapPrint, "N");
    EXPECT_EQ(Form->DelivePay, "N");
}

TEST_F(EntryFormTest, AFailedRuleStillSkipsOffDaysAndSetsTheChoices)
{
    // From the 15th, delivery would be the 16th; with the 16th to 18th off it moves to the 19th,
    // even though the click is refused for the empty name.
    OffDates = {"20240316", "20240317", "20240318"};
    ShowFilled();
    Form->NameEdit->clear();
    Form->rbtn_PrintVisa->setChecked(true);
    ClickOk();
    EXPECT_TRUE(Form->isVisible());
    EXPECT_EQ(Form->DeliveryDatePicker->date(), QDate(2024, 3, 19));
    EXPECT_EQ(Form->VisaPrint, "Y");
    // Corrected and confirmed: the moved date stays.
    Form->NameEdit->setText("王小明");
    ClickOk();
    EXPECT_FALSE(Form->isVisible());
    EXPECT_EQ(Form->DeliveryDatePicker->date(), QDate(2024, 3, 19));
}

TEST_F(EntryFormTest, CancelAlwaysClosesAndFreesTheDeliveryWindow)
{
    // Cancel closes the form even with a required field empty, and raises no message.
    ShowFilled();
    Form->NameEdit->clear();
    QTest::mouseClick(Form->CancelButton, Qt::LeftButton);
    EXPECT_TRUE(Messages.empty());
    EXPECT_FALSE(Form->isVisible());
    EXPECT_EQ(Form->result(), QDialog::Rejected);
    // The 1st of May lies past the send date plus seven days, yet it sticks, so cancelling lifted
    // the delivery date's range.
    Form->DeliveryDatePicker->setDate(QDate(2024, 5, 1));
    EXPECT_EQ(Form->DeliveryDatePicker->date(), QDate(2024, 5, 1));
}

TEST_F(EntryFormTest, SendDateKeepsOrMovesTheDeliveryDate)
{
    ShowFilled();
    // The form starts with today as the send date and the next day as the delivery date.
    EXPECT_EQ(Form->SendDatePicker->date(), QDate(2024, 3, 15));
    EXPECT_EQ(Form->DeliveryDatePicker->date(), QDate(2024, 3, 16));
    // Each case sets the send date with a delivery date already chosen. The range becomes send to
    // send plus 7; a delivery date inside it is kept, and one outside becomes send plus 1. Send on
    // the 8th gives a range of the 8th to the 15th, so the 16th moves to the 9th. Send on the 20th
    // puts the 16th before the range, so it becomes the 21st. Send on the 13th keeps the 20th at
    // the edge.
    const struct {
        QDate send, deliveryBefore, deliveryAfter;
    } cases[] = {
        {QDate(2024, 3, 14), QDate(2024, 3, 16), QDate(2024, 3, 16)},
        {QDate(2024, 3, 8), QDate(2024, 3, 16), QDate(2024, 3, 9)},
        {QDate(2024, 3, 9), QDate(2024, 3, 16), QDate(2024, 3, 16)},
        {QDate(2024, 3, 20), QDate(2024, 3, 16), QDate(2024, 3, 21)},
        {QDate(2024, 3, 13), QDate(2024, 3, 20), QDate(2024, 3, 20)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.send.toString().toStdString());
        // The range is cleared first so the previous case's range does not clamp the delivery date
        // set next.
        Form->DeliveryDatePicker->clearMinimumDate();
        Form->DeliveryDatePicker->clearMaximumDate();
        Form->DeliveryDatePicker->setDate(c.deliveryBefore);
        Form->SendDatePicker->setDate(c.send);
        EXPECT_EQ(Form->DeliveryDatePicker->date(), c.deliveryAfter);
        EXPECT_EQ(Form->DeliveryDatePicker->minimumDate(), c.send);
        EXPECT_EQ(Form->DeliveryDatePicker->maximumDate(), c.send.addDays(7));
    }
}

TEST_F(EntryFormTest, TimeZoneListFollowsFastDelivery)
{
    // Starts on the old zone list with index 1 chosen and fast delivery available but off.
    Form->TimezoneSection = OldZones.get();
    Form->TimezoneIndex = 1;
    Form->AsapEnabled = true;
    Form->AsapPrint = "N";
    ShowFilled();
    // Fast delivery swaps in the fast slots and selects the first one.
    Form->rbtn_ASAP->setChecked(true);
    EXPECT_EQ(Items(Form->DeliveryTimezoneComboBox), QStringList({"13時", "15時", "17時", "19時"}));
    EXPECT_EQ(Form->DeliveryTimezoneComboBox->currentIndex(), 0);
    Form->rbtn_NoASAP->setChecked(true);
    // The old zone whose code is "5" is never offered.
    EXPECT_EQ(Items(Form->DeliveryTimezoneComboBox),
              QStringList({"中午前", "12-17時", "不指定", "17-20時"}));
    // Leaving fast delivery restores the index chosen before.
    EXPECT_EQ(Form->TimezoneIndex, 1);
    Form->DeliveryTimezoneComboBox->setCurrentIndex(3);
    // setCurrentIndex does not emit activated, so the signal is emitted by hand to play a user's
    // pick; only then does TimezoneIndex follow.
    emit Form->DeliveryTimezoneComboBox->activated(3);
    EXPECT_EQ(Form->TimezoneIndex, 3);
}

TEST_F(EntryFormTest, FreightCollectClearsAndLocksTheAmounts)
{
    // Visa choices are off and pay choices on, to see which radios come back afterwards.
    Form->VisaEnabled = false;
    Form->PayEnabled = true;
    ShowFilled();
    Form->ProductPriceEdit->setText("500");
    // Checking freight collect zeroes and disables both amounts and disables all six print radios.
    Form->IsDelivePayCheckBox->setChecked(true);
    EXPECT_EQ(Form->DelivePay, "Y");
    EXPECT_EQ(Form->ProductPriceEdit->text(), "0");
    EXPECT_FALSE(Form->ProductPriceEdit->isEnabled());
    EXPECT_EQ(Form->InsuranceEdit->text(), "0");
    EXPECT_FALSE(Form->InsuranceEdit->isEnabled());
    for (QRadioButton *b : {Form->rbtn_PrintVisa, Form->rbtn_NoPrintVisa, Form->rbtn_PrintRange,
                            Form->rbtn_PrintPay, Form->rbtn_NoPrintPay, Form->rbtn_PrintRangePay})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // Unchecking re-enables the amounts and only the radios the flags allow: pay yes, visa no.
    Form->IsDelivePayCheckBox->setChecked(false);
    EXPECT_EQ(Form->DelivePay, "N");
    EXPECT_TRUE(Form->ProductPriceEdit->isEnabled());
    EXPECT_TRUE(Form->InsuranceEdit->isEnabled());
    EXPECT_FALSE(Form->rbtn_PrintVisa->isEnabled());
    EXPECT_TRUE(Form->rbtn_PrintPay->isEnabled());
}

TEST_F(EntryFormTest, CollectAmountDecidesHowTheDeclaredValueIsOffered)
{
    // From a collect amount of 20001 on, the declared value is offered through ToolBar28; below
    // that, ToolBar8 shows the amount, with its edit enabled only when nothing is collected. The
    // declared value itself stays 0 throughout.
    Form->InsuranceMin = 20001;
    ShowFilled();
    const struct {
        const char *collect;
        bool box, amount, amountEnabled;
    } cases[] = {
        {"1", false, true, false},
        {"20000", false, true, false},
        {"20001", true, false, false},
        {"0", false, true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.collect);
        Form->ProductPriceEdit->setText(c.collect);
        EXPECT_EQ(Form->ToolBar28->isVisible(), c.box);
        EXPECT_EQ(Form->ToolBar8->isVisible(), c.amount);
        if (c.amount) {
            EXPECT_EQ(Form->InsuranceEdit->isEnabled(), c.amountEnabled);
        }
        EXPECT_EQ(Form->InsuranceEdit->text(), "0");
    }
    Form->ProductPriceEdit->setText("25000");
    // Checking the box copies the collect amount into the declared value; unchecking puts 0 back.
    Form->InsuranceCheckBox->setChecked(true);
    EXPECT_EQ(Form->InsuranceEdit->text(), "25000");
    Form->InsuranceCheckBox->setChecked(false);
    EXPECT_EQ(Form->InsuranceEdit->text(), "0");
}

TEST_F(EntryFormTest, AccountLabelCyclesAndTestFillsWork)
{
    // Entries are code=flag. Clicking Label3 steps through every code whatever its flag, and wraps
    // to the first after the last.
    Form->SetAccountList({"8012345678=1", "8023456789=0", "801234567890=1"});
    ShowFilled();
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        QTest::mouseClick(Form->Label3, Qt::LeftButton);
        seen.push_back(Form->AccountEdit->text().toStdString());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"8012345678", "8023456789", "801234567890",
                                              "8012345678"}));
    // Clicking the labels fills test values; each order number click advances the number by one.
    QTest::mouseClick(Form->NameLabel, Qt::LeftButton);
    EXPECT_EQ(Form->NameEdit->text(), "測試收件人");
    QTest::mouseClick(Form->AddressLabel, Qt::LeftButton);
    EXPECT_FALSE(Form->AddressEdit->text().isEmpty());
    QTest::mouseClick(Form->OrderNoLabel, Qt::LeftButton);
    EXPECT_EQ(Form->OrderNoEdit->text(), "2436-00001");
    QTest::mouseClick(Form->OrderNoLabel, Qt::LeftButton);
    EXPECT_EQ(Form->OrderNoEdit->text(), "2436-00002");
}

TEST_F(EntryFormTest, SummaryHasItsTwentyThreeLinesOnce)
{
    ShowFilled();
    Form->ProductNameEdit->setText("其它");
    // The vector starts non-empty and is filled twice, yet ends with 23 lines, so each call
    // replaces the contents.
    std::vector<std::string> summary{"stale"};
    Form->GetSummaryText(summary);
    Form->GetSummaryText(summary);
    ASSERT_EQ(summary.size(), 23u);
    EXPECT_EQ(summary[0], "契客代號=8012345678");
    EXPECT_EQ(summary[1], "收件人姓名=王小明");
    EXPECT_EQ(summary[5], "品名=其它");
    EXPECT_EQ(summary[7], "出貨日期=2024-03-15");
    EXPECT_EQ(summary[8], "配達日期=2024-03-16");
    // Index 2 of the delivery zone items is the default chosen in SetUp.
    EXPECT_EQ(summary[9], "配達時段=不指定");
    EXPECT_EQ(summary[10], "溫層=常溫");
    EXPECT_EQ(summary[17], "OmbrioPay=");
    EXPECT_EQ(summary[18], "快速到貨=N");
    EXPECT_EQ(summary[22], "會員編號=");
}

TEST_F(EntryFormTest, EnterMovesToTheNextFieldInsteadOfClosing)
{
    ShowFilled();
    // The window is activated so that keyboard focus moves as it would for a user.
    Form->activateWindow();
    Form->NameEdit->setFocus();
    // In a QDialog, Return normally presses the default button; here it only moves the focus on.
    QTest::keyClick(Form->NameEdit, Qt::Key_Return);
    EXPECT_TRUE(Form->isVisible());
    EXPECT_TRUE(Messages.empty());
    EXPECT_NE(Form->focusWidget(), Form->NameEdit);
}
