// The print options tab and the card and OmbrioPay range tabs of the settings
// page, against a temporary application folder and the gateway stand-in.
#include "test_show_fixture.h"

#include "print/CustomTallyBaseFrm.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

namespace {

using showtest::Contains;

constexpr const char *kSaved = "儲存成功！";

} // namespace

class PrintSettingsTest : public GatewayWindowFixture {
protected:
    void SetDefaultIni(const std::string &section, const std::string &key, const std::string &value)
    {
        TIniFile ini(PathOf("default.ini").string());
        ini.WriteString(section, key, value);
        ini.UpdateFile();
    }

    std::unique_ptr<TMainForm> ShowForm()
    {
        MatchGatewayAccounts();
        auto form = MakeRecordedForm({"-t"});
        form->FormShow(form.get());
        Messages.clear();
        return form;
    }

    // The bytes of the files the pages write, to see that a refusal wrote nothing.
    std::string Written() const { return ReadFile(MainIniName()) + ReadFile("default.ini"); }

    static void Choose(QComboBox *combo, const char *text)
    {
        const int index = combo->findText(QString::fromUtf8(text));
        ASSERT_GE(index, 0) << text;
        combo->setCurrentIndex(index);
    }
};

// ---- Loading ----------------------------------------------------------------------------

TEST_F(PrintSettingsTest, LoadingTicksTheStoredTallyModeAndDirectPrinting)
{
    const struct {
        const char *tally, *direct, *printer;
        int radio;
        bool custom, areaShown;
    } cases[] = {
        {"0", "0", "P-1", 0, false, false},
        {"1", "1", "P-1", 1, false, true},
        {"2", "0", "", 2, false, true},
        {"3", "1", "標籤機", 3, true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tally);
        SetDefaultIni("tallybase_mode", "tallybase_mode", c.tally);
        SetDefaultIni("directprint_mode", "directprint_mode", c.direct);
        SetDefaultIni("directprint_mode", "printer_name", c.printer);
        auto form = ShowForm();
        QRadioButton *const radios[] = {form->rbtn_TallyOff, form->rbtn_TallyOn_Asc,
                                        form->rbtn_TallyOn_Desc, form->rbtn_TallyOn_Custom};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(radios[i]->isChecked(), i == c.radio) << i;
        EXPECT_EQ(form->btn_SetCustom->isEnabled(), c.custom);
        EXPECT_EQ(form->lbl_TallyBase->isHidden(), !c.areaShown);
        EXPECT_EQ(form->cb_TallyBase->isHidden(), !c.areaShown);
        const bool direct = std::string(c.direct) == "1";
        EXPECT_EQ(form->cb_DirectPrint->isChecked(), direct);
        EXPECT_EQ(form->txt_PrinterName->isReadOnly(), !direct);
        EXPECT_EQ(form->txt_PrinterName->text().toStdString(), direct ? c.printer : "");
        EXPECT_FALSE(form->SavePaperButton->isEnabled());
    }
}

// ---- Change marking ------------------------------------------------------------------------

TEST_F(PrintSettingsTest, EachHandlerJudgesItsOwnControlAgainstTheStoredValue)
{
    SetDefaultIni("tallybase_mode", "tallybase_mode", "1");
    SetDefaultIni("directprint_mode", "directprint_mode", "1");
    SetDefaultIni("directprint_mode", "printer_name", "P-1");
    auto form = ShowForm();
    TMainForm &f = *form;
    const struct {
        const char *name;
        std::function<void()> act;
        bool saveOn;
        bool custom;
    } steps[] = {
        {"other tally order", [&] { f.rbtn_TallyOn_Desc->click(); }, true, false},
        {"own order opens its button", [&] { f.rbtn_TallyOn_Custom->click(); }, true, true},
        {"printer name changed", [&] { f.txt_PrinterName->setText("P-2"); }, true, true},
        // The stored order wins over the printer changed before.
        {"stored tally order again", [&] { f.rbtn_TallyOn_Asc->click(); }, false, false},
        {"printer name back, case ignored", [&] { f.txt_PrinterName->setText("p-1"); }, false, false},
        {"direct printing off", [&] { f.cb_DirectPrint->click(); }, true, false},
        {"direct printing on again", [&] { f.cb_DirectPrint->click(); }, true, false},
        {"printer typed as stored", [&] { f.txt_PrinterName->setText("P-1"); }, false, false},
        // Unticking empties the printer, so ticking again is still a change.
        {"direct box off and on", [&] { f.cb_DirectPrint->click(); f.cb_DirectPrint->click(); },
         true, false},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        EXPECT_EQ(f.SavePaperButton->isEnabled(), step.saveOn);
        EXPECT_EQ(f.btn_SetCustom->isEnabled(), step.custom);
    }
}

TEST_F(PrintSettingsTest, DirectPrintBoxLocksAndEmptiesThePrinterName)
{
    SetDefaultIni("directprint_mode", "directprint_mode", "0");
    auto form = ShowForm();
    form->cb_DirectPrint->click();
    EXPECT_FALSE(form->txt_PrinterName->isReadOnly());
    EXPECT_TRUE(form->SavePaperButton->isEnabled());
    form->txt_PrinterName->setText("P-9");
    form->cb_DirectPrint->click();
    EXPECT_TRUE(form->txt_PrinterName->isReadOnly());
    EXPECT_TRUE(form->txt_PrinterName->text().isEmpty());
    // Back to the stored state: nothing to save.
    EXPECT_FALSE(form->SavePaperButton->isEnabled());
}

TEST_F(PrintSettingsTest, OffsetDefaultButtonsPutZeroWithoutSaving)
{
    SetMainIni("print", "HoriOffset", "7");
    SetMainIni("print", "VertOffset", "-3");
    auto form = ShowForm();
    EXPECT_DOUBLE_EQ(form->HorizontalOffset, 0.7);
    EXPECT_DOUBLE_EQ(form->VerticalOffset, -0.3);
    const std::string before = Written();
    form->HoriOffsetToolButton->click();
    form->VertOffsetToolButton->click();
    EXPECT_EQ(form->HoriOffsetEdit->text(), "0");
    EXPECT_EQ(form->VertOffsetEdit->text(), "0");
    EXPECT_EQ(Written(), before);
    EXPECT_DOUBLE_EQ(form->HorizontalOffset, 0.7);
}

// ---- Saving ------------------------------------------------------------------------------

TEST_F(PrintSettingsTest, RefusedSaveWritesNothing)
{
    const struct {
        const char *name, *temperature, *paper;
        bool direct;
        const char *text;
        platform::MsgIcon icon;
    } cases[] = {
        {"cooled on thermal paper", "0002", "熱轉印", false,
         "預設溫層為[冷藏]、[冷凍]，則紙張不可為[熱轉印]！", platform::MsgIcon::Warning},
        {"direct printing without printer", "0001", "一般紙張(A4)", true, "請輸入印表機名稱！",
         platform::MsgIcon::Error},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SetMainIni("current", "temperature", c.temperature);
        auto form = ShowForm();
        const std::string before = Written();
        Choose(form->DefaultPaperTypeComboBox, c.paper);
        form->HoriOffsetEdit->setText("5");
        form->rbtn_TallyOn_Desc->click();
        if (c.direct)
            form->cb_DirectPrint->click();
        form->SavePaperButton->click();
        ASSERT_EQ(Messages.size(), 1u);
        EXPECT_EQ(Messages[0].text, c.text);
        EXPECT_EQ(Messages[0].icon, c.icon);
        EXPECT_EQ(Written(), before);
        EXPECT_TRUE(form->SavePaperButton->isEnabled());
        EXPECT_DOUBLE_EQ(form->HorizontalOffset, 0.0);
    }
}

TEST_F(PrintSettingsTest, SaveWritesEveryKeyAndTheWindowUsesThemAtOnce)
{
    SetMainIni("current", "temperature", "0001");
    auto form = ShowForm();
    Choose(form->DefaultPaperTypeComboBox, "熱轉印");
    Choose(form->BarcodeComboBox, "訂單編號");
    form->HoriOffsetEdit->setText("3");
    form->VertOffsetEdit->setText("abc");
    form->rbtn_TallyOn_Custom->click();
    form->cb_DirectPrint->click();
    form->txt_PrinterName->setText("Label Printer");
    form->SavePaperButton->click();

    ASSERT_EQ(MessageTexts(), std::vector<std::string>{kSaved});
    EXPECT_EQ(Messages[0].icon, platform::MsgIcon::Information);
    EXPECT_EQ(IniValue(MainIniName(), "current", "paper_type"), "2");
    EXPECT_EQ(IniValue(MainIniName(), "current", "barcode"), "order_no");
    EXPECT_EQ(IniValue(MainIniName(), "print", "HoriOffset"), "3");
    // Kept as typed; printing reads it as 0.
    EXPECT_EQ(IniValue(MainIniName(), "print", "VertOffset"), "abc");
    EXPECT_EQ(IniValue("default.ini", "tallybase_mode", "tallybase_mode"), "3");
    EXPECT_EQ(IniValue("default.ini", "directprint_mode", "directprint_mode"), "1");
    EXPECT_EQ(IniValue("default.ini", "directprint_mode", "printer_name"), "Label Printer");

    EXPECT_DOUBLE_EQ(form->HorizontalOffset, 0.3);
    EXPECT_DOUBLE_EQ(form->VerticalOffset, 0.0);
    EXPECT_EQ(form->PaperTypeComboBox->currentText().toStdString(), "熱轉印");
    EXPECT_EQ(form->BarcodeLabel->text().toStdString(), "請輸入訂單編號 : ");
    EXPECT_FALSE(form->cb_TallyBase->isHidden());
    EXPECT_EQ(form->TallyBaseModeSection->ReadString("tallybase_mode"), "3");
    EXPECT_FALSE(form->SavePaperButton->isEnabled());

    // Turning the order off hides the area choice again.
    Messages.clear();
    form->rbtn_TallyOff->click();
    form->SavePaperButton->click();
    EXPECT_EQ(IniValue("default.ini", "tallybase_mode", "tallybase_mode"), "0");
    EXPECT_TRUE(form->cb_TallyBase->isHidden());
}

TEST_F(PrintSettingsTest, LeavingTheTabWithChangesSavesAfterANotice)
{
    auto form = ShowForm();
    form->PageControl1->setCurrentWidget(form->SettingTabSheet);
    form->PageControl2->setCurrentWidget(form->PrintTabSheet);

    // Without changes nothing is said or written.
    const std::string before = Written();
    form->PageControl2->setCurrentWidget(form->VisaPrintTabSheet);
    EXPECT_TRUE(Messages.empty());
    EXPECT_EQ(Written(), before);

    const struct {
        const char *name;
        std::function<void()> leave;
    } ways[] = {
        {"another tab", [&] { form->PageControl2->setCurrentWidget(form->DatabaseTabSheet); }},
        {"another page", [&] { form->PageControl1->setCurrentWidget(form->WaybillTabSheet); }},
    };
    const char *const modes[] = {"2", "1"};
    int step = 0;
    for (const auto &way : ways) {
        SCOPED_TRACE(way.name);
        form->PageControl1->setCurrentWidget(form->SettingTabSheet);
        form->PageControl2->setCurrentWidget(form->PrintTabSheet);
        Messages.clear();
        (step == 0 ? form->rbtn_TallyOn_Desc : form->rbtn_TallyOn_Asc)->click();
        way.leave();
        ASSERT_EQ(Messages.size(), 2u);
        EXPECT_EQ(Messages[0].text, "設定異動尚未儲存，系統將立即儲存資料！");
        EXPECT_EQ(Messages[0].caption, "系統提示");
        EXPECT_EQ(Messages[0].icon, platform::MsgIcon::Warning);
        EXPECT_EQ(Messages[1].text, kSaved);
        EXPECT_EQ(IniValue("default.ini", "tallybase_mode", "tallybase_mode"), modes[step]);
        ++step;
    }
}

TEST_F(PrintSettingsTest, LeavingWithARefusedChangeWritesNothing)
{
    auto form = ShowForm();
    form->PageControl1->setCurrentWidget(form->SettingTabSheet);
    form->PageControl2->setCurrentWidget(form->PrintTabSheet);
    form->cb_DirectPrint->click();
    const std::string before = Written();
    form->PageControl2->setCurrentWidget(form->DatabaseTabSheet);
    EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"設定異動尚未儲存，系統將立即儲存資料！",
                                                        "請輸入印表機名稱！"}));
    EXPECT_EQ(Written(), before);
}

TEST_F(PrintSettingsTest, SetButtonOpensTheTallyOrderDialog)
{
    SetDefaultIni("tallybase_mode", "tallybase_mode", "3");
    auto form = ShowForm();
    bool shown = false;
    int listed = -1;
    QTimer::singleShot(0, [&] {
        shown = form->frm_CustomTallyBase->isVisible();
        listed = form->frm_CustomTallyBase->lstBox_TallyBase->count();
        form->frm_CustomTallyBase->reject();
    });
    form->btn_SetCustom->click();
    EXPECT_TRUE(shown);
    // Every area but the all-areas line.
    EXPECT_EQ(listed, static_cast<int>(form->TallyBaseSection->Lines().size()) - 1);
}

// ---- Card and OmbrioPay ranges -------------------------------------------------------

namespace {

// One range page's controls, looked up by name as the user sees them.
struct RangePageView {
    QWidget *sheet;
    QRadioButton *printAll, *byRange, *above;
    QCheckBox *aboveCheck, *underCheck;
    std::vector<QRadioButton *> amounts;
    QPushButton *save;
    QLabel *note;
    std::string section, prefix;
    bool *permission;
};

RangePageView Page(TMainForm &f, bool card)
{
    if (card)
        return {f.VisaPrintTabSheet, f.rbtn_PrintAllVisa, f.rbtn_Range, f.rbtn_5001up,
                f.chk_RangeAbove, f.chk_RangeUnder,
                {f.rbtn_5000dwn, f.rbtn_4000dwn, f.rbtn_3000dwn, f.rbtn_2000dwn, f.rbtn_1000dwn},
                f.btn_SaveVisa, f.lbl_PrintVisa, "rangevisa_mode", "rangevisa", &f.IsVisaEnabled};
    return {f.PayPrintTabSheet, f.rbtn_PrintAllPay, f.rbtn_PayRange, f.rbtn_Pay5001up,
            f.chk_PayRangeAbove, f.chk_PayRangeUnder,
            {f.rbtn_Pay5000dwn, f.rbtn_Pay4000dwn, f.rbtn_Pay3000dwn, f.rbtn_Pay2000dwn,
             f.rbtn_Pay1000dwn},
            f.btn_SavePay, f.lbl_PrintPay, "rangepay_mode", "rangepay", &f.IsPayEnabled};
}

std::vector<QWidget *> AllControls(const RangePageView &p)
{
    std::vector<QWidget *> all{p.printAll, p.byRange, p.above, p.aboveCheck, p.underCheck, p.save};
    all.insert(all.end(), p.amounts.begin(), p.amounts.end());
    return all;
}

} // namespace

class RangePageTest : public PrintSettingsTest, public ::testing::WithParamInterface<bool> {
protected:
    // Shows the page as the user opens it.
    void Open(TMainForm &form, const RangePageView &page)
    {
        form.show();
        form.PageControl1->setCurrentWidget(form.SettingTabSheet);
        form.PageControl2->setCurrentWidget(form.DefaultTabSheet);
        form.PageControl2->setCurrentWidget(page.sheet);
        Messages.clear();
    }
    void StoreRange(const char *mode, const char *max, const char *min)
    {
        const std::string prefix = GetParam() ? "rangevisa" : "rangepay";
        SetDefaultIni(prefix + "_mode", prefix + "_mode", mode);
        SetDefaultIni(prefix + "_mode", prefix + "_max", max);
        SetDefaultIni(prefix + "_mode", prefix + "_min", min);
    }
    std::string Stored(const RangePageView &page, const char *key) const
    {
        return IniValue("default.ini", page.section, page.prefix + key);
    }
};

TEST_P(RangePageTest, WithoutPermissionEveryControlIsOffAndTheNoteShown)
{
    StoreRange("1", "5001", "3000");
    auto form = ShowForm();
    const RangePageView page = Page(*form, GetParam());
    *page.permission = false;
    Open(*form, page);
    for (QWidget *control : AllControls(page))
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    EXPECT_TRUE(page.note->isVisible());
    form->hide();
}

TEST_P(RangePageTest, ShowingTicksTheStoredRange)
{
    const struct {
        const char *mode, *max, *min;
        bool printAll, above, under;
        int amount; // index into the amount radios, -1 none
        bool rangeOn;
    } cases[] = {
        {"0", "", "", true, false, false, -1, false},
        {"1", "5001", "", false, true, false, -1, true},
        {"1", "", "3000", false, false, true, 2, true},
        {"1", "5001", "1000", false, true, true, 4, true},
        {"1", "", "2500", false, false, true, -1, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.mode) + "/" + c.max + "/" + c.min);
        StoreRange(c.mode, c.max, c.min);
        auto form = ShowForm();
        const RangePageView page = Page(*form, GetParam());
        *page.permission = true;
        Open(*form, page);
        EXPECT_FALSE(page.note->isVisible());
        EXPECT_EQ(page.printAll->isChecked(), c.printAll);
        EXPECT_EQ(page.byRange->isChecked(), !c.printAll);
        EXPECT_EQ(page.aboveCheck->isChecked(), c.above);
        EXPECT_EQ(page.above->isChecked(), c.above);
        EXPECT_EQ(page.underCheck->isChecked(), c.under);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(page.amounts[i]->isChecked(), i == c.amount) << i;
        EXPECT_EQ(page.aboveCheck->isEnabled(), c.rangeOn);
        EXPECT_EQ(page.amounts[0]->isEnabled(), c.rangeOn);
        EXPECT_TRUE(page.save->isEnabled());
        form->hide();
    }
}

TEST_P(RangePageTest, ClicksLinkTheControlsAndSavingWritesTheKeys)
{
    StoreRange("0", "", "");
    auto form = ShowForm();
    const RangePageView page = Page(*form, GetParam());
    *page.permission = true;
    Open(*form, page);

    page.byRange->click();
    EXPECT_TRUE(page.underCheck->isEnabled());
    page.aboveCheck->click();
    EXPECT_TRUE(page.above->isChecked());
    page.aboveCheck->click();
    EXPECT_FALSE(page.above->isChecked());
    page.above->click();
    EXPECT_TRUE(page.aboveCheck->isChecked());
    page.save->click();
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{kSaved});
    EXPECT_EQ(Stored(page, "_mode"), "1");
    EXPECT_EQ(Stored(page, "_max"), "5001");
    EXPECT_EQ(Stored(page, "_min"), "");

    Messages.clear();
    page.aboveCheck->click();
    page.underCheck->click();
    page.amounts[2]->click();
    page.save->click();
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{kSaved});
    EXPECT_EQ(Stored(page, "_max"), "");
    EXPECT_EQ(Stored(page, "_min"), "3000");

    // Unticking the lower side unticks its amount.
    page.underCheck->click();
    for (QRadioButton *amount : page.amounts)
        EXPECT_FALSE(amount->isChecked());
    page.printAll->click();
    EXPECT_FALSE(page.underCheck->isEnabled());
    form->hide();
}

TEST_P(RangePageTest, RefusedSaveIsLoggedAndWritesNothing)
{
    const bool card = GetParam();
    StoreRange("1", "5001", "");
    auto form = ShowForm();
    const RangePageView page = Page(*form, card);
    *page.permission = true;
    Open(*form, page);
    const std::string before = Written();

    const struct {
        const char *name;
        std::function<void()> act;
        const char *text, *tag;
    } cases[] = {
        {"no side", [&] { page.aboveCheck->click(); }, "需至少勾選以上/以下任一選項！",
         card ? "12634" : "12972"},
        {"no amount", [&] { page.underCheck->click(); }, "需至少選取任一金額選項！",
         card ? "12652" : "12990"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Messages.clear();
        c.act();
        page.save->click();
        ASSERT_EQ(MessageTexts(), std::vector<std::string>{c.text});
        EXPECT_EQ(Messages[0].icon, platform::MsgIcon::Warning);
        const auto lines = LogLines(c.tag);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_TRUE(Contains(lines[0], "INFO"));
        EXPECT_TRUE(Contains(lines[0], c.text));
        EXPECT_EQ(Written(), before);
    }
    form->hide();
}

TEST_P(RangePageTest, NoWayChosenIsRefused)
{
    const bool card = GetParam();
    StoreRange("0", "", "");
    auto form = ShowForm();
    const RangePageView page = Page(*form, card);
    *page.permission = true;
    Open(*form, page);
    // A mode that ticks neither radio cannot come from the page; unticking
    // both stands for a page whose choice was lost.
    page.printAll->group()->setExclusive(false);
    page.printAll->setChecked(false);
    const std::string before = Written();
    page.save->click();
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{card ? "貨到刷卡列印方式未選擇！"
                                                            : "OmbrioPay列印方式未選擇！"});
    EXPECT_EQ(LogLines(card ? "12623" : "12961").size(), 1u);
    EXPECT_EQ(Written(), before);
    form->hide();
}

INSTANTIATE_TEST_SUITE_P(Pages, RangePageTest, ::testing::Values(true, false),
                         [](const auto &info) { return info.param ? "card" : "ombriopay"; });
