// The print options tab of the settings page, against a temporary application
// folder and the gateway stand-in: on the settings tab where its first showing
// is involved, the tab alone on the program's start without a window otherwise;
// the refused saves through the settings service alone. The cases where the
// rest of the window takes part are with the window's settings cases.
#include "test_print_settings_fixture.h"
#include "app/Settings.h"

using namespace printsettingstest;

// ---- Change marking ------------------------------------------------------------------------

TEST_F(PrintSettingsTest, EachHandlerJudgesItsOwnControlAgainstTheStoredValue)
{
    // These stored values are what each step is judged against: the step that clicks
    // rbtn_TallyOn_Asc expects nothing to save, so with tallybase_mode 1 that button is the stored
    // order here.
    SetDefaultIni("tallybase_mode", "tallybase_mode", "1");
    SetDefaultIni("directprint_mode", "directprint_mode", "1");
    SetDefaultIni("directprint_mode", "printer_name", "P-1");
    ServiceKit kit;
    auto sheet = LoadSheet(kit);
    QWidget &f = *sheet;
    // saveOn is the expected enabled state of SavePaperButton after the step, and custom is that
    // of btn_SetCustom, which only the custom tally order enables.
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
             // The first click empties txt_PrinterName and the second re-enables it empty, so the
             // printer no longer matches the stored P-1 and the sheet counts a change.
             driver::Click(f, "cb_DirectPrint");
             driver::Click(f, "cb_DirectPrint");
         },
         true, false},
    };
    // The steps share one sheet and run in order, so each expectation depends on what the earlier
    // steps left. For example, after the printer becomes P-2, clicking the stored order still
    // expects save off, because each handler compares only its own control with the stored value.
    for (const auto &step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        EXPECT_EQ(driver::Find<QPushButton>(f, "SavePaperButton")->isEnabled(), step.saveOn);
        EXPECT_EQ(driver::Find<QPushButton>(f, "btn_SetCustom")->isEnabled(), step.custom);
    }
}

// Direct printing is stored off here. Ticking the box makes the printer editable and enables save.
// Unticking it locks the printer and discards the typed P-9, which leaves the sheet at its stored
// state.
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

// The stored offsets are read as tenths, so 7 gives 0.7 and -3 gives -0.3. The default buttons
// only put "0" into the edits: neither ini file's bytes nor the settings' offset changes until a
// save.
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
    // Each case pairs a stored temperature code and a paper caption with the expected refusal text
    // and icon. direct adds a tick on cb_DirectPrint with no printer typed.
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
        // The temperature is written before ShowTab, so each freshly started tab reads it.
        SetMainIni("current", "temperature", c.temperature);
        auto kit = ShowTab();
        QWidget &form = kit->Window();
        const std::string before = Written();
        // Several controls are changed so that the save would have something to write: paper,
        // horizontal offset and tally order. The refusal must write none of them.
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
        // After a refusal the save button stays enabled, so the edited values can be corrected and
        // saved again.
        EXPECT_TRUE(driver::Find<QPushButton>(form, "SavePaperButton")->isEnabled());
        // The typed offset 5 did not reach the settings either: no offset is stored in this test,
        // so the value stays 0.0.
        EXPECT_DOUBLE_EQ(kit->Settings().PrintOffsetX(), 0.0);
    }
}

TEST_F(PrintSettingsTest, LeavingWithARefusedChangeWritesNothing)
{
    ServiceKit kit;
    TConfiguration &config = kit.Config;
    TLogger logger;
    // The saver is driven directly with a filled choice, with no sheet, the way a tab hands over
    // its controls when it is left.
    TPrintSettingsSave saver(config, logger, 0, ProgramBoxes());
    // The tab as it shows the shipped settings, with direct printing ticked.
    TPrintOptionsChoice choice;
    choice.paperName = "一般紙張(A4)";
    choice.barcodeName = "託運單號";
    choice.horiOffset = choice.vertOffset = "0";
    choice.tallyIndex = 0;
    choice.directPrint = true;
    const std::string before = Written();
    // Leaving with unsaved changes first announces an immediate save. Because direct printing is
    // ticked with no printer name, the refusal follows as a second message and nothing is written.
    saver.SaveOptionsOnLeave(choice);
    EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"設定異動尚未儲存，系統將立即儲存資料！",
                                                        "請輸入印表機名稱！"}));
    EXPECT_EQ(Written(), before);
}

