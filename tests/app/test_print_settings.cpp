// The print options tab and the card and OmbrioPay range tabs of the settings
// page, against a temporary application folder and the gateway stand-in: in the
// window where the rest of the window is involved, the tabs alone on the
// program's start without a window otherwise; the refused saves through the
// settings service alone.
#include "app/MainFrm.h"
#include "test_show_fixture.h"
#include "ProgramBoxes.h"
#include "ServiceKit.h"

#include "foundation/Logger.h"
#include "print/CustomTallyBaseFrm.h"
#include "print/PaymentRangeSheet.h"
#include "print/PrintOptionsSheet.h"
#include "print/PrintSettingsSave.h"
#include "WindowDriver.h"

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

    std::unique_ptr<TMainFormCore> ShowForm()
    {
        MatchGatewayAccounts();
        auto form = MakeRecordedForm({"-t"});
        form->Shell().FormShow(form.get());
        Messages.clear();
        return form;
    }

    // The program's log with the kit's process id, as the window hands it to its tabs.
    static TPrintSettingsSave::TLog KitLog(ServiceKit &kit)
    {
        return [&kit](const char *level, const char *tag, const std::string &text) {
            kit.Logger().Write(level, kit.ProcessId(), tag, text);
        };
    }

    // The print options tab alone, loaded as the show sequence loads it.
    std::unique_ptr<TPrintOptionsSheet> LoadSheet(ServiceKit &kit)
    {
        auto sheet = std::make_unique<TPrintOptionsSheet>(kit.Config, KitLog(kit), ProgramBoxes());
        sheet->Load();
        Messages.clear();
        return sheet;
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
        QRadioButton *const radios[] = {driver::Find<QRadioButton>(*form, "rbtn_TallyOff"),
                                        driver::Find<QRadioButton>(*form, "rbtn_TallyOn_Asc"),
                                        driver::Find<QRadioButton>(*form, "rbtn_TallyOn_Desc"),
                                        driver::Find<QRadioButton>(*form, "rbtn_TallyOn_Custom")};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(radios[i]->isChecked(), i == c.radio) << i;
        EXPECT_EQ(driver::Find<QPushButton>(*form, "btn_SetCustom")->isEnabled(), c.custom);
        EXPECT_EQ(driver::Find<QLabel>(*form, "lbl_TallyBase")->isHidden(), !c.areaShown);
        EXPECT_EQ(driver::Find<QComboBox>(*form, "cb_TallyBase")->isHidden(), !c.areaShown);
        const bool direct = std::string(c.direct) == "1";
        EXPECT_EQ(driver::Find<QCheckBox>(*form, "cb_DirectPrint")->isChecked(), direct);
        EXPECT_EQ(driver::Find<QLineEdit>(*form, "txt_PrinterName")->isReadOnly(), !direct);
        EXPECT_EQ(driver::Text(*form, "txt_PrinterName").toStdString(), direct ? c.printer : "");
        EXPECT_FALSE(driver::Find<QPushButton>(*form, "SavePaperButton")->isEnabled());
    }
}

// ---- Change marking ------------------------------------------------------------------------

TEST_F(PrintSettingsTest, EachHandlerJudgesItsOwnControlAgainstTheStoredValue)
{
    SetDefaultIni("tallybase_mode", "tallybase_mode", "1");
    SetDefaultIni("directprint_mode", "directprint_mode", "1");
    SetDefaultIni("directprint_mode", "printer_name", "P-1");
    ServiceKit kit;
    auto sheet = LoadSheet(kit);
    QWidget &f = *sheet;
    const struct {
        const char *name;
        std::function<void()> act;
        bool saveOn;
        bool custom;
    } steps[] = {
        {"other tally order", [&] { driver::Click(f, "rbtn_TallyOn_Desc"); }, true, false},
        {"own order opens its button", [&] { driver::Click(f, "rbtn_TallyOn_Custom"); }, true,
         true},
        {"printer name changed", [&] { driver::Type(f, "txt_PrinterName", "P-2"); }, true, true},
        // The stored order wins over the printer changed before.
        {"stored tally order again", [&] { driver::Click(f, "rbtn_TallyOn_Asc"); }, false, false},
        {"printer name back, case ignored", [&] { driver::Type(f, "txt_PrinterName", "p-1"); },
         false, false},
        {"direct printing off", [&] { driver::Click(f, "cb_DirectPrint"); }, true, false},
        {"direct printing on again", [&] { driver::Click(f, "cb_DirectPrint"); }, true, false},
        {"printer typed as stored", [&] { driver::Type(f, "txt_PrinterName", "P-1"); }, false,
         false},
        // Unticking empties the printer, so ticking again is still a change.
        {"direct box off and on",
         [&] {
             driver::Click(f, "cb_DirectPrint");
             driver::Click(f, "cb_DirectPrint");
         },
         true, false},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        EXPECT_EQ(driver::Find<QPushButton>(f, "SavePaperButton")->isEnabled(), step.saveOn);
        EXPECT_EQ(driver::Find<QPushButton>(f, "btn_SetCustom")->isEnabled(), step.custom);
    }
}

TEST_F(PrintSettingsTest, DirectPrintBoxLocksAndEmptiesThePrinterName)
{
    SetDefaultIni("directprint_mode", "directprint_mode", "0");
    ServiceKit kit;
    auto sheet = LoadSheet(kit);
    driver::Click(*sheet, "cb_DirectPrint");
    EXPECT_FALSE(driver::Find<QLineEdit>(*sheet, "txt_PrinterName")->isReadOnly());
    EXPECT_TRUE(driver::Find<QPushButton>(*sheet, "SavePaperButton")->isEnabled());
    driver::Type(*sheet, "txt_PrinterName", "P-9");
    driver::Click(*sheet, "cb_DirectPrint");
    EXPECT_TRUE(driver::Find<QLineEdit>(*sheet, "txt_PrinterName")->isReadOnly());
    EXPECT_TRUE(driver::Text(*sheet, "txt_PrinterName").isEmpty());
    // Back to the stored state: nothing to save.
    EXPECT_FALSE(driver::Find<QPushButton>(*sheet, "SavePaperButton")->isEnabled());
}

TEST_F(PrintSettingsTest, OffsetDefaultButtonsPutZeroWithoutSaving)
{
    SetMainIni("print", "HoriOffset", "7");
    SetMainIni("print", "VertOffset", "-3");
    auto form = ShowForm();
    EXPECT_DOUBLE_EQ(form->PrintOffsetX(), 0.7);
    EXPECT_DOUBLE_EQ(form->PrintOffsetY(), -0.3);
    const std::string before = Written();
    driver::Click(*form, "HoriOffsetToolButton");
    driver::Click(*form, "VertOffsetToolButton");
    EXPECT_EQ(driver::Text(*form, "HoriOffsetEdit"), "0");
    EXPECT_EQ(driver::Text(*form, "VertOffsetEdit"), "0");
    EXPECT_EQ(Written(), before);
    EXPECT_DOUBLE_EQ(form->PrintOffsetX(), 0.7);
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
        Choose(driver::Find<QComboBox>(*form, "DefaultPaperTypeComboBox"), c.paper);
        driver::Type(*form, "HoriOffsetEdit", "5");
        driver::Click(*form, "rbtn_TallyOn_Desc");
        if (c.direct)
            driver::Click(*form, "cb_DirectPrint");
        driver::Click(*form, "SavePaperButton");
        ASSERT_EQ(Messages.size(), 1u);
        EXPECT_EQ(Messages[0].text, c.text);
        EXPECT_EQ(Messages[0].icon, c.icon);
        EXPECT_EQ(Written(), before);
        EXPECT_TRUE(driver::Find<QPushButton>(*form, "SavePaperButton")->isEnabled());
        EXPECT_DOUBLE_EQ(form->PrintOffsetX(), 0.0);
    }
}

TEST_F(PrintSettingsTest, SaveWritesEveryKeyAndTheWindowUsesThemAtOnce)
{
    SetMainIni("current", "temperature", "0001");
    auto form = ShowForm();
    Choose(driver::Find<QComboBox>(*form, "DefaultPaperTypeComboBox"), "熱轉印");
    Choose(driver::Find<QComboBox>(*form, "BarcodeComboBox"), "訂單編號");
    driver::Type(*form, "HoriOffsetEdit", "3");
    driver::Type(*form, "VertOffsetEdit", "abc");
    driver::Click(*form, "rbtn_TallyOn_Custom");
    driver::Click(*form, "cb_DirectPrint");
    driver::Type(*form, "txt_PrinterName", "Label Printer");
    driver::Click(*form, "SavePaperButton");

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

    EXPECT_DOUBLE_EQ(form->PrintOffsetX(), 0.3);
    EXPECT_DOUBLE_EQ(form->PrintOffsetY(), 0.0);
    EXPECT_EQ(driver::Text(*form, "PaperTypeComboBox").toStdString(), "熱轉印");
    EXPECT_EQ(driver::Text(*form, "BarcodeLabel").toStdString(), "請輸入訂單編號 : ");
    EXPECT_FALSE(driver::Find<QComboBox>(*form, "cb_TallyBase")->isHidden());
    EXPECT_EQ(form->Configuration().TallyBaseModeSection->ReadString("tallybase_mode"), "3");
    EXPECT_FALSE(driver::Find<QPushButton>(*form, "SavePaperButton")->isEnabled());

    // Turning the order off hides the area choice again.
    Messages.clear();
    driver::Click(*form, "rbtn_TallyOff");
    driver::Click(*form, "SavePaperButton");
    EXPECT_EQ(IniValue("default.ini", "tallybase_mode", "tallybase_mode"), "0");
    EXPECT_TRUE(driver::Find<QComboBox>(*form, "cb_TallyBase")->isHidden());
}

TEST_F(PrintSettingsTest, LeavingTheTabWithChangesSavesAfterANotice)
{
    auto form = ShowForm();
    driver::Find<QTabWidget>(*form, "PageControl1")
        ->setCurrentWidget(driver::Find<QWidget>(*form, "SettingTabSheet"));
    driver::Find<QTabWidget>(*form, "PageControl2")
        ->setCurrentWidget(driver::Find<QWidget>(*form, "PrintTabSheet"));

    // Without changes nothing is said or written.
    const std::string before = Written();
    driver::Find<QTabWidget>(*form, "PageControl2")
        ->setCurrentWidget(driver::Find<QWidget>(*form, "VisaPrintTabSheet"));
    EXPECT_TRUE(Messages.empty());
    EXPECT_EQ(Written(), before);

    const struct {
        const char *name;
        std::function<void()> leave;
    } ways[] = {
        {"another tab",
         [&] {
             driver::Find<QTabWidget>(*form, "PageControl2")
                 ->setCurrentWidget(driver::Find<QWidget>(*form, "DatabaseTabSheet"));
         }},
        {"another page",
         [&] {
             driver::Find<QTabWidget>(*form, "PageControl1")
                 ->setCurrentWidget(driver::Find<QWidget>(*form, "WaybillTabSheet"));
         }},
    };
    const char *const modes[] = {"2", "1"};
    int step = 0;
    for (const auto &way : ways) {
        SCOPED_TRACE(way.name);
        driver::Find<QTabWidget>(*form, "PageControl1")
            ->setCurrentWidget(driver::Find<QWidget>(*form, "SettingTabSheet"));
        driver::Find<QTabWidget>(*form, "PageControl2")
            ->setCurrentWidget(driver::Find<QWidget>(*form, "PrintTabSheet"));
        Messages.clear();
        (step == 0 ? driver::Find<QRadioButton>(*form, "rbtn_TallyOn_Desc")
                   : driver::Find<QRadioButton>(*form, "rbtn_TallyOn_Asc"))
            ->click();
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
    ServiceKit kit;
    TConfiguration &config = kit.Config;
    TLogger logger;
    TPrintSettingsSave saver(config, logger, 0, ProgramBoxes());
    // The tab as it shows the shipped settings, with direct printing ticked.
    TPrintOptionsChoice choice;
    choice.paperName = "一般紙張(A4)";
    choice.barcodeName = "託運單號";
    choice.horiOffset = choice.vertOffset = "0";
    choice.tallyIndex = 0;
    choice.directPrint = true;
    const std::string before = Written();
    saver.SaveOptionsOnLeave(choice);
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
        shown = driver::Find<Tfrm_CustomTallyBase>(*form, "frm_CustomTallyBase")->isVisible();
        listed = driver::Find<Tfrm_CustomTallyBase>(*form, "frm_CustomTallyBase")
                     ->lstBox_TallyBase->count();
        driver::Find<Tfrm_CustomTallyBase>(*form, "frm_CustomTallyBase")->reject();
    });
    driver::Click(*form, "btn_SetCustom");
    EXPECT_TRUE(shown);
    // Every area but the all-areas line.
    EXPECT_EQ(listed, static_cast<int>(form->Configuration().TallyBaseSection->Lines().size()) - 1);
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

// The tab itself when it is the one looked in, else the tab inside the window.
QWidget *Sheet(QWidget &f, const char *name)
{
    return f.objectName() == QLatin1String(name) ? &f : driver::Find<QWidget>(f, name);
}

RangePageView Page(QWidget &f, TBusyState &busy, bool card)
{
    if (card)
        return {Sheet(f, "VisaPrintTabSheet"),
                driver::Find<QRadioButton>(f, "rbtn_PrintAllVisa"),
                driver::Find<QRadioButton>(f, "rbtn_Range"),
                driver::Find<QRadioButton>(f, "rbtn_5001up"),
                driver::Find<QCheckBox>(f, "chk_RangeAbove"),
                driver::Find<QCheckBox>(f, "chk_RangeUnder"),
                {driver::Find<QRadioButton>(f, "rbtn_5000dwn"),
                 driver::Find<QRadioButton>(f, "rbtn_4000dwn"),
                 driver::Find<QRadioButton>(f, "rbtn_3000dwn"),
                 driver::Find<QRadioButton>(f, "rbtn_2000dwn"),
                 driver::Find<QRadioButton>(f, "rbtn_1000dwn")},
                driver::Find<QPushButton>(f, "btn_SaveVisa"),
                driver::Find<QLabel>(f, "lbl_PrintVisa"),
                "rangevisa_mode",
                "rangevisa",
                &busy.IsVisaEnabled};
    return {Sheet(f, "PayPrintTabSheet"),
            driver::Find<QRadioButton>(f, "rbtn_PrintAllPay"),
            driver::Find<QRadioButton>(f, "rbtn_PayRange"),
            driver::Find<QRadioButton>(f, "rbtn_Pay5001up"),
            driver::Find<QCheckBox>(f, "chk_PayRangeAbove"),
            driver::Find<QCheckBox>(f, "chk_PayRangeUnder"),
            {driver::Find<QRadioButton>(f, "rbtn_Pay5000dwn"),
             driver::Find<QRadioButton>(f, "rbtn_Pay4000dwn"),
             driver::Find<QRadioButton>(f, "rbtn_Pay3000dwn"),
             driver::Find<QRadioButton>(f, "rbtn_Pay2000dwn"),
             driver::Find<QRadioButton>(f, "rbtn_Pay1000dwn")},
            driver::Find<QPushButton>(f, "btn_SavePay"),
            driver::Find<QLabel>(f, "lbl_PrintPay"),
            "rangepay_mode",
            "rangepay",
            &busy.IsPayEnabled};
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
    void Open(TMainFormCore &form, const RangePageView &page)
    {
        form.show();
        driver::Find<QTabWidget>(form, "PageControl1")
            ->setCurrentWidget(driver::Find<QWidget>(form, "SettingTabSheet"));
        driver::Find<QTabWidget>(form, "PageControl2")
            ->setCurrentWidget(driver::Find<QWidget>(form, "DefaultTabSheet"));
        driver::Find<QTabWidget>(form, "PageControl2")->setCurrentWidget(page.sheet);
        Messages.clear();
    }
    // Shows the tab alone.
    void Open(QWidget &sheet)
    {
        sheet.show();
        Messages.clear();
    }
    // The tab of the kind alone, its permission the kit's busy state's.
    std::unique_ptr<TPaymentRangeSheet> RangeSheet(ServiceKit &kit) const
    {
        const bool card = GetParam();
        TBusyState &busy = kit.Busy;
        auto permitted = [&busy, card] { return card ? busy.IsVisaEnabled : busy.IsPayEnabled; };
        return std::make_unique<TPaymentRangeSheet>(Kind(), kit.Config, permitted, KitLog(kit),
                                                    ProgramBoxes());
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
    TPaymentKind Kind() const { return GetParam() ? TPaymentKind::Card : TPaymentKind::Mobile; }
    // What the page shows of the stored range, as its save reads it back.
    TRangeChoice ShownOnPage(const TConfiguration &config) const
    {
        const TIniConfig &section =
            *(GetParam() ? config.RangeVisaModeSection : config.RangePayModeSection);
        return ShownChoice(TPaymentRange::Read(section, RangePrefix(Kind())));
    }
};

TEST_P(RangePageTest, WithoutPermissionEveryControlIsOffAndTheNoteShown)
{
    StoreRange("1", "5001", "3000");
    ServiceKit kit;
    auto sheet = RangeSheet(kit);
    const RangePageView page = Page(*sheet, kit.Busy, GetParam());
    *page.permission = false;
    Open(*sheet);
    for (QWidget *control : AllControls(page))
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    EXPECT_TRUE(page.note->isVisible());
    sheet->hide();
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
        ServiceKit kit;
        auto sheet = RangeSheet(kit);
        const RangePageView page = Page(*sheet, kit.Busy, GetParam());
        *page.permission = true;
        Open(*sheet);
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
        sheet->hide();
    }
}

TEST_P(RangePageTest, ClicksLinkTheControlsAndSavingWritesTheKeys)
{
    StoreRange("0", "", "");
    auto form = ShowForm();
    const RangePageView page = Page(*form, form->BusyState(), GetParam());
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
    ServiceKit kit;
    TConfiguration &config = kit.Config;
    TLogger logger;
    TPrintSettingsSave saver(config, logger, 0, ProgramBoxes());
    TRangeChoice choice = ShownOnPage(config);
    const std::string before = Written();

    const struct {
        const char *name;
        std::function<void()> act;
        const char *text, *tag;
    } cases[] = {
        {"no side", [&] { choice.above = false; }, "需至少勾選以上/以下任一選項！",
         card ? "12634" : "12972"},
        {"no amount", [&] { choice.under = true; }, "需至少選取任一金額選項！",
         card ? "12652" : "12990"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Messages.clear();
        c.act();
        saver.SaveRange(Kind(), choice);
        ASSERT_EQ(MessageTexts(), std::vector<std::string>{c.text});
        EXPECT_EQ(Messages[0].icon, platform::MsgIcon::Warning);
        const auto lines = LogLines(c.tag);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_TRUE(Contains(lines[0], "INFO"));
        EXPECT_TRUE(Contains(lines[0], c.text));
        EXPECT_EQ(Written(), before);
    }
}

TEST_P(RangePageTest, NoWayChosenIsRefused)
{
    const bool card = GetParam();
    StoreRange("0", "", "");
    ServiceKit kit;
    TConfiguration &config = kit.Config;
    TLogger logger;
    TPrintSettingsSave saver(config, logger, 0, ProgramBoxes());
    // A mode that ticks neither radio cannot come from the page; unticking
    // both stands for a page whose choice was lost.
    TRangeChoice choice = ShownOnPage(config);
    choice.printAll = false;
    const std::string before = Written();
    saver.SaveRange(Kind(), choice);
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{card ? "貨到刷卡列印方式未選擇！"
                                                            : "OmbrioPay列印方式未選擇！"});
    EXPECT_EQ(LogLines(card ? "12623" : "12961").size(), 1u);
    EXPECT_EQ(Written(), before);
}

INSTANTIATE_TEST_SUITE_P(Pages, RangePageTest, ::testing::Values(true, false),
                         [](const auto &info) { return info.param ? "card" : "ombriopay"; });
