// The print options tab of the settings page, against a temporary application
// folder and the gateway stand-in: in the window where the rest of the window is
// involved, on the settings tab where its first showing is, the tab alone on the
// program's start without a window otherwise; the refused saves through the
// settings service alone.
#include "test_print_settings_fixture.h"
#include "app/Settings.h"
#include "gui/shell/MainFrm.h"

using namespace printsettingstest;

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
    auto kit = ShowTab();
    QWidget &form = kit->Window();
    EXPECT_DOUBLE_EQ(kit->Settings().PrintOffsetX(), 0.7);
    EXPECT_DOUBLE_EQ(kit->Settings().PrintOffsetY(), -0.3);
    const std::string before = Written();
    driver::Click(form, "HoriOffsetToolButton");
    driver::Click(form, "VertOffsetToolButton");
    EXPECT_EQ(driver::Text(form, "HoriOffsetEdit"), "0");
    EXPECT_EQ(driver::Text(form, "VertOffsetEdit"), "0");
    EXPECT_EQ(Written(), before);
    EXPECT_DOUBLE_EQ(kit->Settings().PrintOffsetX(), 0.7);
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
        auto kit = ShowTab();
        QWidget &form = kit->Window();
        const std::string before = Written();
        Choose(driver::Find<QComboBox>(form, "DefaultPaperTypeComboBox"), c.paper);
        driver::Type(form, "HoriOffsetEdit", "5");
        driver::Click(form, "rbtn_TallyOn_Desc");
        if (c.direct)
            driver::Click(form, "cb_DirectPrint");
        driver::Click(form, "SavePaperButton");
        ASSERT_EQ(Messages.size(), 1u);
        EXPECT_EQ(Messages[0].text, c.text);
        EXPECT_EQ(Messages[0].icon, c.icon);
        EXPECT_EQ(Written(), before);
        EXPECT_TRUE(driver::Find<QPushButton>(form, "SavePaperButton")->isEnabled());
        EXPECT_DOUBLE_EQ(kit->Settings().PrintOffsetX(), 0.0);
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

    EXPECT_DOUBLE_EQ(form->Session().PrintOffsetX(), 0.3);
    EXPECT_DOUBLE_EQ(form->Session().PrintOffsetY(), 0.0);
    EXPECT_EQ(driver::Text(*form, "PaperTypeComboBox").toStdString(), "熱轉印");
    EXPECT_EQ(driver::Text(*form, "BarcodeLabel").toStdString(), "請輸入訂單編號 : ");
    EXPECT_FALSE(driver::Find<QComboBox>(*form, "cb_TallyBase")->isHidden());
    EXPECT_EQ(form->Session().Configuration().TallyBaseModeSection->ReadString("tallybase_mode"), "3");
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
    EXPECT_EQ(listed, static_cast<int>(form->Session().Configuration().TallyBaseSection->Lines().size()) - 1);
}
