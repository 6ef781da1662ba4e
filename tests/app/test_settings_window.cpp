// The settings tab's cases in which the window takes part: its first
// showing of the waybill tab's choices, its restart, leaving the tab, the
// tally order dialog and the waybill tab's all-accounts option, against a
// temporary application folder and the gateway stand-in.
#include "test_formats_fixture.h"
#include "test_print_settings_fixture.h"
#include "test_settings_fixture.h"

#include "gui/import/FormatPage.h"
#include "gui/shell/MainFrm.h"

using namespace printsettingstest;
using namespace settingstest;

TEST_F(SettingsTest, SavingTheGatewayWritesForgetsAccountsAndRestarts)
{
    MatchGatewayAccounts();
    // Built with -v and -t, so the restart can be seen to pass both options on.
    auto form = MakeSettingsForm({"-v", "-t"});
    // The first showing fills the account list. A selected account is needed to see the save clear
    // it.
    form->Shell().FormShow(form.get());
    ASSERT_GE(driver::Find<QComboBox>(*form, "AccountComboBox")->currentIndex(), 0);
    // The upload thread runs, so the save is seen to suspend it.
    form->Session().UploadWorker()->Resume();
    Messages.clear();

    driver::Type(*form, "KestrinIpEdit", "http://10.0.0.9");
    driver::Type(*form, "KestrinPortEdit", "9100");
    driver::Click(*form, "SaveKestrinButton");

    // The host section holds just the two typed values, in order.
    EXPECT_EQ(IniLines("kestrin.ini", "host"),
              (std::vector<std::string>{"Ip=http://10.0.0.9", "Port=9100"}));
    // Both clients take the new address at once.
    for (TKestrinApi *client : {form->Session().Gateway(), form->Session().UploadGateway()}) {
        EXPECT_EQ(client->host, "http://10.0.0.9");
        EXPECT_EQ(client->port, 9100);
    }
    // The saved account and the account list are forgotten: in the file, in the loaded section and
    // in the list, which then shows no selection.
    EXPECT_EQ(IniValue(MainIniName(), "current", "account_id"), "");
    EXPECT_TRUE(IniLines(MainIniName(), "account_id").empty());
    EXPECT_EQ(form->Session().Configuration().AccountSection->Count(), 0);
    EXPECT_EQ(driver::Find<QComboBox>(*form, "AccountComboBox")->currentIndex(), -1);
    EXPECT_FALSE(driver::Find<QPushButton>(*form, "SaveKestrinButton")->isEnabled());
    // After the save the upload stays suspended and the coordinator busy.
    EXPECT_TRUE(form->Session().UploadWorker()->Suspended());
    EXPECT_FALSE(form->Session().Work().GatewayIdle());

    // One warning notice, then one WARNING line under 6191 with the options.
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].text, "為了讓變更後的的設定值生效，pellix即將重新啟動。\n");
    EXPECT_EQ(Messages[0].caption, "設定");
    EXPECT_EQ(Messages[0].icon, platform::MsgIcon::Warning);
    const auto lines = LogLines("6191");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(apptest::LineLevel(lines[0]), "WARNING");
    EXPECT_EQ(apptest::LineText(lines[0]), "準備重新啟動系統，(參數 -v -t )");
    ASSERT_EQ(Restarts.size(), 1u);
    // The restart runs the program's own path with only the options, not the first parameter.
    EXPECT_EQ(Restarts[0].first, platform::ExePath());
    EXPECT_EQ(Restarts[0].second, (std::vector<std::string>{"-v", "-t"}));
    EXPECT_TRUE(TerminateRequested());
}

TEST_F(PrintSettingsTest, LoadingTicksTheStoredTallyModeAndDirectPrinting)
{
    // The stored mode, 0 to 3, checks the radio of the same index. Only mode 3 enables the custom
    // button, and every mode but 0 shows the area label and list.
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
        // A new form for each case, so each load reads the values just written.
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
        // Direct printing is on only for "1". Then the printer name is editable and shown;
        // otherwise it is read-only and empty, even with a stored name, as in case "0" with P-1.
        const bool direct = std::string(c.direct) == "1";
        EXPECT_EQ(driver::Find<QCheckBox>(*form, "cb_DirectPrint")->isChecked(), direct);
        EXPECT_EQ(driver::Find<QLineEdit>(*form, "txt_PrinterName")->isReadOnly(), !direct);
        EXPECT_EQ(driver::Text(*form, "txt_PrinterName").toStdString(), direct ? c.printer : "");
        // Loading is not an edit, so the save button stays off.
        EXPECT_FALSE(driver::Find<QPushButton>(*form, "SavePaperButton")->isEnabled());
    }
}

TEST_F(PrintSettingsTest, SaveWritesEveryKeyAndTheWindowUsesThemAtOnce)
{
    SetMainIni("current", "temperature", "0001");
    auto form = ShowForm();
    Choose(driver::Find<QComboBox>(*form, "DefaultPaperTypeComboBox"), "熱轉印");
    Choose(driver::Find<QComboBox>(*form, "BarcodeComboBox"), "訂單編號");
    driver::Type(*form, "HoriOffsetEdit", "3");
    // A value that is not a number, kept as typed.
    driver::Type(*form, "VertOffsetEdit", "abc");
    driver::Click(*form, "rbtn_TallyOn_Custom");
    driver::Click(*form, "cb_DirectPrint");
    driver::Type(*form, "txt_PrinterName", "Label Printer");
    driver::Click(*form, "SavePaperButton");

    ASSERT_EQ(MessageTexts(), std::vector<std::string>{kSaved});
    EXPECT_EQ(Messages[0].icon, platform::MsgIcon::Information);
    // Captions are saved as codes: the paper type as "2" and the barcode field as "order_no".
    EXPECT_EQ(IniValue(MainIniName(), "current", "paper_type"), "2");
    EXPECT_EQ(IniValue(MainIniName(), "current", "barcode"), "order_no");
    EXPECT_EQ(IniValue(MainIniName(), "print", "HoriOffset"), "3");
    // Kept as typed; printing reads it as 0.
    EXPECT_EQ(IniValue(MainIniName(), "print", "VertOffset"), "abc");
    EXPECT_EQ(IniValue("default.ini", "tallybase_mode", "tallybase_mode"), "3");
    EXPECT_EQ(IniValue("default.ini", "directprint_mode", "directprint_mode"), "1");
    EXPECT_EQ(IniValue("default.ini", "directprint_mode", "printer_name"), "Label Printer");

    // The offsets take effect at once, with a tenth of the typed value: 3 gives 0.3, as 15 gives
    // 1.5 on the session kit's start, and "abc" gives 0.
    EXPECT_DOUBLE_EQ(form->Session().PrintOffsetX(), 0.3);
    EXPECT_DOUBLE_EQ(form->Session().PrintOffsetY(), 0.0);
    // The waybill tab shows the new paper type and barcode label, and the loaded section holds the
    // new mode.
    EXPECT_EQ(driver::Text(*form, "PaperTypeComboBox").toStdString(), "熱轉印");
    EXPECT_EQ(driver::Text(*form, "BarcodeLabel").toStdString(), "請輸入訂單編號 : ");
    EXPECT_FALSE(driver::Find<QComboBox>(*form, "cb_TallyBase")->isHidden());
    EXPECT_EQ(form->Session().Configuration().TallyBaseModeSection->ReadString("tallybase_mode"), "3");
    EXPECT_FALSE(driver::Find<QPushButton>(*form, "SavePaperButton")->isEnabled());

    // Turning the order off hides the area choice again.
    Messages.clear();
    // Choosing off and saving writes 0.
    driver::Click(*form, "rbtn_TallyOff");
    driver::Click(*form, "SavePaperButton");
    EXPECT_EQ(IniValue("default.ini", "tallybase_mode", "tallybase_mode"), "0");
    EXPECT_TRUE(driver::Find<QComboBox>(*form, "cb_TallyBase")->isHidden());
}

TEST_F(PrintSettingsTest, LeavingTheTabWithChangesSavesAfterANotice)
{
    auto form = ShowForm();
    // The print tab of the settings page is opened first.
    driver::Find<QTabWidget>(*form, "PageControl1")
        ->setCurrentWidget(driver::Find<QWidget>(*form, "SettingTabSheet"));
    driver::Find<QTabWidget>(*form, "PageControl2")
        ->setCurrentWidget(driver::Find<QWidget>(*form, "PrintTabSheet"));

    // Without changes nothing is said or written.
    const std::string before = Written();
    // Leaving with no change shows no message and writes nothing.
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
    // The mode each way must store. The first way clicks the descending radio, giving 2, and the
    // second the ascending one, giving 1. Different modes show that each way saved its own change.
    const char *const modes[] = {"2", "1"};
    int step = 0;
    for (const auto &way : ways) {
        SCOPED_TRACE(way.name);
        // Each way starts again on the print tab.
        driver::Find<QTabWidget>(*form, "PageControl1")
            ->setCurrentWidget(driver::Find<QWidget>(*form, "SettingTabSheet"));
        driver::Find<QTabWidget>(*form, "PageControl2")
            ->setCurrentWidget(driver::Find<QWidget>(*form, "PrintTabSheet"));
        Messages.clear();
        (step == 0 ? driver::Find<QRadioButton>(*form, "rbtn_TallyOn_Desc")
                   : driver::Find<QRadioButton>(*form, "rbtn_TallyOn_Asc"))
            ->click();
        way.leave();
        // Leaving with a change shows a warning, then saves and shows the saved notice, all during
        // the leave.
        ASSERT_EQ(Messages.size(), 2u);
        EXPECT_EQ(Messages[0].text, "設定異動尚未儲存，系統將立即儲存資料！");
        EXPECT_EQ(Messages[0].caption, "系統提示");
        EXPECT_EQ(Messages[0].icon, platform::MsgIcon::Warning);
        EXPECT_EQ(Messages[1].text, kSaved);
        EXPECT_EQ(IniValue("default.ini", "tallybase_mode", "tallybase_mode"), modes[step]);
        ++step;
    }
}

TEST_F(PrintSettingsTest, SetButtonOpensTheTallyOrderDialog)
{
    // Mode 3 is what enables the set button.
    SetDefaultIni("tallybase_mode", "tallybase_mode", "3");
    auto form = ShowForm();
    bool shown = false;
    int listed = -1;
    // The click does not return until the dialog closes. So a zero-delay timer, fired while the
    // dialog runs, reads it and then rejects it.
    QTimer::singleShot(0, [&] {
        shown = driver::Find<Tfrm_CustomTallyBase>(*form, "frm_CustomTallyBase")->isVisible();
        listed = driver::Find<Tfrm_CustomTallyBase>(*form, "frm_CustomTallyBase")
                     ->lstBox_TallyBase->count();
        driver::Find<Tfrm_CustomTallyBase>(*form, "frm_CustomTallyBase")->reject();
    });
    // The list holds one fewer than the section's lines, since the all-areas line is left out.
    driver::Click(*form, "btn_SetCustom");
    EXPECT_TRUE(shown);
    // Every area but the all-areas line.
    EXPECT_EQ(listed, static_cast<int>(form->Session().Configuration().TallyBaseSection->Lines().size()) - 1);
}

TEST_F(FormatsTest, ShowAllAccountsOptionIsStored)
{
    auto form = MakeFormatForm();
    // The option is kept in a template file named by the SHA-1 hex of "IsAccountFree", with
    // ".IsHeader" added.
    const std::string option = Folder() + "template/" + Sha1Hex("IsAccountFree") + ".IsHeader";
    driver::Check(*form, "chb_IsAccountFree", true);
    // The click handler is called directly after each check.
    form->FormatPage().chb_IsAccountFreeClick(driver::Find<QCheckBox>(*form, "chb_IsAccountFree"));
    // On writes "-1" and off writes "0", each ending in CRLF, and the session follows at once.
    EXPECT_EQ(apptest::ReadText(option), "-1\r\n");
    EXPECT_TRUE(form->Session().ShowAllAccounts());
    driver::Check(*form, "chb_IsAccountFree", false);
    form->FormatPage().chb_IsAccountFreeClick(driver::Find<QCheckBox>(*form, "chb_IsAccountFree"));
    EXPECT_EQ(apptest::ReadText(option), "0\r\n");
    EXPECT_FALSE(form->Session().ShowAllAccounts());
    // Each of the two changes logs once under 12417.
    EXPECT_EQ(LogLines("12417").size(), 2u);
}
