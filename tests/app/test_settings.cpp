// The settings sheets for folders and the gateway address, against a
// temporary application folder and the gateway stand-in: the sheets on the
// program's start without a window, the settings tab where its first showing
// or its pickers' owner is part of the case, and the services they forward
// to. The cases where the window takes part are with the window's settings
// cases.
#include "test_settings_fixture.h"

using namespace settingstest;

// ---- Change tracking ---------------------------------------------------------------------

TEST_F(SettingsTest, SaveButtonsAreOffAfterLoadingAndEachFieldTurnsItsOwnOn)
{
    MatchGatewayAccounts();
    auto kit = MakeSettingsTab();
    QWidget &form = kit->Window();
    // The four save buttons, one for each group of fields. Each case below names the one button
    // its change must turn on, and no other button may turn on.
    QPushButton *const buttons[] = {driver::Find<QPushButton>(form, "SaveDefaultButton"),
                                    driver::Find<QPushButton>(form, "SaveFolderButton"),
                                    driver::Find<QPushButton>(form, "SaveKestrinButton"),
                                    driver::Find<QPushButton>(form, "SavePaperButton")};
    // Loading must leave all four buttons off. The object name in the failure message shows which
    // one was on.
    for (QPushButton *button : buttons)
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();

    // The folder picker case clicks a browse button, which asks this handler. Answering a fixed
    // path lets that click change the edit, here to "/picked/", without opening a dialog.
    platform::SetPickHandler([](const platform::PickRequest &) { return std::string("/picked"); });
    // The user steps to a neighbouring entry with the arrow keys.
    auto nextIndex = [](QComboBox *combo) {
        // Builds a change for one combo that moves its selection to the next item: Down when a
        // next item exists, else Up. With 3 items, index 0 goes Down to 1, and index 2 goes Up to
        // 1, so the index always changes.
        return [combo] {
            // With fewer than two items there is nothing to move to, and the case would check a
            // change that never happened.
            ASSERT_GE(combo->count(), 2) << combo->objectName().toStdString();
            QTest::keyClick(combo, combo->currentIndex() + 1 < combo->count() ? Qt::Key_Down
                                                                               : Qt::Key_Up);
        };
    };
    // A short name the case lambdas capture by reference. They run later in the loop, while the
    // kit still owns the form.
    QWidget &f = form;
    // Each button is looked up once, when the table is built. The loop then compares the very same
    // pointers.
    const struct {
        const char *name;
        std::function<void()> change;
        QPushButton *button;
    } cases[] = {
        {"sender name", [&] { driver::Type(f, "SenderNameEdit", "甲"); },
         driver::Find<QPushButton>(f, "SaveDefaultButton")},
        {"sender address", [&] { driver::Type(f, "SenderAddressEdit", "乙"); },
         driver::Find<QPushButton>(f, "SaveDefaultButton")},
        {"routing code", [&] { driver::Type(f, "SenderTovrel5Edit", "10048"); },
         driver::Find<QPushButton>(f, "SaveDefaultButton")},
        {"phone", [&] { driver::Type(f, "SenderPhoneEdit", "02"); },
         driver::Find<QPushButton>(f, "SaveDefaultButton")},
        {"mobile", [&] { driver::Type(f, "SenderMobileEdit", "09"); },
         driver::Find<QPushButton>(f, "SaveDefaultButton")},
        {"station", [&] { driver::Type(f, "SenderBaseEdit", "北"); },
         driver::Find<QPushButton>(f, "SaveDefaultButton")},
        {"hidden product name", [&] { driver::Type(f, "ProductNameEdit", "x"); },
         driver::Find<QPushButton>(f, "SaveDefaultButton")},
        {"product chosen", nextIndex(driver::Find<QComboBox>(f, "ProductNameComboBox")),
         driver::Find<QPushButton>(f, "SaveDefaultButton")},
        {"product typed",
         [&] {
             // Typing into the combo's own line edit covers a product name that is edited rather
             // than picked. lineEdit() is null unless the combo is editable, so this case needs an
             // editable combo.
             QTest::keyClicks(driver::Find<QComboBox>(f, "ProductNameComboBox")->lineEdit(), "x");
         },
         driver::Find<QPushButton>(f, "SaveDefaultButton")},
        {"comment", [&] { driver::Type(f, "CommentEdit", "小心"); },
         driver::Find<QPushButton>(f, "SaveDefaultButton")},
        {"temperature", nextIndex(driver::Find<QComboBox>(f, "TemperatureComboBox")),
         driver::Find<QPushButton>(f, "SaveDefaultButton")},
        {"distance", nextIndex(driver::Find<QComboBox>(f, "DistanceComboBox")),
         driver::Find<QPushButton>(f, "SaveDefaultButton")},
        {"package size", nextIndex(driver::Find<QComboBox>(f, "PackageSizeComboBox")),
         driver::Find<QPushButton>(f, "SaveDefaultButton")},
        {"time slot", nextIndex(driver::Find<QComboBox>(f, "DeliveryTimezoneComboBox")),
         driver::Find<QPushButton>(f, "SaveDefaultButton")},
        {"fragile", nextIndex(driver::Find<QComboBox>(f, "FragilenessComboBox")),
         driver::Find<QPushButton>(f, "SaveDefaultButton")},
        {"precision", nextIndex(driver::Find<QComboBox>(f, "PrecisionComboBox")),
         driver::Find<QPushButton>(f, "SaveDefaultButton")},
        {"auto-save box", [&] { driver::Click(f, "chkIsAutoSaveReceiver"); },
         driver::Find<QPushButton>(f, "SaveDefaultButton")},
        {"order folder", [&] { driver::Type(f, "XlsFolderEdit", "a/"); },
         driver::Find<QPushButton>(f, "SaveFolderButton")},
        {"backup folder", [&] { driver::Type(f, "BackupFolderEdit", "b/"); },
         driver::Find<QPushButton>(f, "SaveFolderButton")},
        {"eod folder", [&] { driver::Type(f, "EodFolderEdit", "c/"); },
         driver::Find<QPushButton>(f, "SaveFolderButton")},
        {"csv folder", [&] { driver::Type(f, "CsvFolderEdit", "d/"); },
         driver::Find<QPushButton>(f, "SaveFolderButton")},
        {"shared folder", [&] { driver::Type(f, "ShareModeParamEdit", "e/"); },
         driver::Find<QPushButton>(f, "SaveFolderButton")},
        {"folder picker", [&] { driver::Click(f, "BrowserButton3"); },
         driver::Find<QPushButton>(f, "SaveFolderButton")},
        {"gateway address", [&] { driver::Type(f, "KestrinIpEdit", "http://10.1.1.1"); },
         driver::Find<QPushButton>(f, "SaveKestrinButton")},
        {"gateway port", [&] { driver::Type(f, "KestrinPortEdit", "9"); },
         driver::Find<QPushButton>(f, "SaveKestrinButton")},
        {"address default", [&] { driver::Click(f, "DefaultKestrinIpToolButton"); },
         driver::Find<QPushButton>(f, "SaveKestrinButton")},
        {"port default", [&] { driver::Click(f, "DefaultKestrinPortToolButton"); },
         driver::Find<QPushButton>(f, "SaveKestrinButton")},
        {"paper", nextIndex(driver::Find<QComboBox>(f, "DefaultPaperTypeComboBox")),
         driver::Find<QPushButton>(f, "SavePaperButton")},
        {"barcode field", nextIndex(driver::Find<QComboBox>(f, "BarcodeComboBox")),
         driver::Find<QPushButton>(f, "SavePaperButton")},
        {"horizontal offset", [&] { driver::Type(f, "HoriOffsetEdit", "4"); },
         driver::Find<QPushButton>(f, "SavePaperButton")},
        {"vertical offset", [&] { driver::Type(f, "VertOffsetEdit", "5"); },
         driver::Find<QPushButton>(f, "SavePaperButton")},
    };
    // Every case first turns all buttons off, so a button left on by an earlier case cannot make
    // this one pass.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        for (QPushButton *button : buttons)
            button->setEnabled(false);
        // The change goes through real key presses, typing or clicks, so any button that turns on
        // does so through the sheet's own change handlers.
        c.change();
        // Only the case's own button may be on. Any other button on means that field is wired to
        // the wrong group.
        for (QPushButton *button : buttons)
            EXPECT_EQ(button->isEnabled(), button == c.button) << button->objectName().toStdString();
    }
}

TEST_F(SettingsTest, DefaultButtonsFillTheClientsDefaults)
{
    // The gateway sheet on its own, on the fixture's services, with no window around it.
    auto sheet = MakeGatewaySheet(Services());
    // Non-default values are typed first, so the two default buttons are seen to overwrite them.
    driver::Type(*sheet, "KestrinIpEdit", "x");
    driver::Type(*sheet, "KestrinPortEdit", "1");
    driver::Click(*sheet, "DefaultKestrinIpToolButton");
    driver::Click(*sheet, "DefaultKestrinPortToolButton");
    // The address default is whatever host a client built with 0 holds. The test follows that
    // client instead of fixing a text.
    EXPECT_EQ(driver::Text(*sheet, "KestrinIpEdit").toStdString(), TKestrinApi(0).host);
    // The port default is a fixed 8800, the same value a non-numeric port saves in the port case
    // below.
    EXPECT_EQ(driver::Text(*sheet, "KestrinPortEdit").toStdString(), "8800");
}

// ---- Folders -------------------------------------------------------------------------------

TEST_F(SettingsTest, PickedFolderLandsInItsEditWithOneTrailingSlash)
{
    auto kit = MakeSettingsTab();
    QWidget &form = kit->Window();
    // The handler's answer for the next click. nullopt plays a cancelled picker.
    std::optional<std::string> answer;
    // Every request the handler gets, so each click can be shown to ask exactly once.
    std::vector<platform::PickRequest> requests;
    platform::SetPickHandler([&](const platform::PickRequest &request) {
        requests.push_back(request);
        return answer;
    });
    // A picked path gets a slash added only when it lacks one. So "/data/orders" becomes
    // "/data/orders/", while "/data/backup/" and "/" stay as they are. Blanks and non-ASCII names
    // pass through unchanged.
    const struct {
        const char *name;
        QPushButton *button;
        QLineEdit *edit;
        std::optional<std::string> picked;
        const char *expected;
    } cases[] = {
        {"orders", driver::Find<QPushButton>(form, "BrowserButton1"),
         driver::Find<QLineEdit>(form, "XlsFolderEdit"), "/data/orders", "/data/orders/"},
        {"backup", driver::Find<QPushButton>(form, "BrowserButton2"),
         driver::Find<QLineEdit>(form, "BackupFolderEdit"), "/data/backup/", "/data/backup/"},
        {"eod", driver::Find<QPushButton>(form, "BrowserButton3"),
         driver::Find<QLineEdit>(form, "EodFolderEdit"), "/", "/"},
        {"csv", driver::Find<QPushButton>(form, "BrowserButton4"),
         driver::Find<QLineEdit>(form, "CsvFolderEdit"), "/srv/匯出 檔案", "/srv/匯出 檔案/"},
        {"shared", driver::Find<QPushButton>(form, "BrowserButton5"),
         driver::Find<QLineEdit>(form, "ShareModeParamEdit"), "/mnt/share", "/mnt/share/"},
        {"cancelled", driver::Find<QPushButton>(form, "BrowserButton1"),
         driver::Find<QLineEdit>(form, "XlsFolderEdit"), std::nullopt, "kept/"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A known text is set first, so the cancelled case can show that the edit is left at
        // "kept/".
        c.edit->setText("kept/");
        answer = c.picked;
        requests.clear();
        c.button->click();
        EXPECT_EQ(c.edit->text().toStdString(), c.expected);
        // Each click, even a cancelled one, makes exactly one folder request. It carries the fixed
        // title and is owned by the tab kit's form.
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].kind, platform::PickKind::Folder);
        EXPECT_EQ(requests[0].title, "選擇資料夾");
        EXPECT_EQ(requests[0].parent, &form);
    }
}

// The edition a start without options chooses.
const std::string kEdition = "一般版";

TEST_F(SettingsTest, FoldersAreSavedAsTypedAndReadBackByTheNextStart)
{
    {
        // The sheet is built directly on the configuration, inside a block, so it is destroyed
        // before the next start reads the files.
        TFolderSheet sheet(Config(), kEdition, ProgramBoxes());
        // Cleared so the test can show that a save in the normal edition shows no message at all.
        Messages.clear();
        // The texts are typed as they are: some without a trailing slash, a folder that does not
        // exist, and a blank. The save must write them unchanged.
        driver::Type(sheet, "XlsFolderEdit", "/orders/in/");
        driver::Type(sheet, "BackupFolderEdit", "/orders/done/");
        driver::Type(sheet, "EodFolderEdit", "/exports/eod");
        driver::Type(sheet, "CsvFolderEdit", "/exports/不存在的 資料夾/");
        driver::Type(sheet, "ShareModeParamEdit", "");
        driver::Click(sheet, "SaveFolderButton");
        // Saving turns its own button off again.
        EXPECT_FALSE(driver::Find<QPushButton>(sheet, "SaveFolderButton")->isEnabled());
        EXPECT_TRUE(Messages.empty());
        // The normal edition does not end the program on save, unlike the shared edition in the
        // next test.
        EXPECT_FALSE(TerminateRequested());
        // The section's copy is fresh after the save.
        EXPECT_EQ(Config().DirectorySection->Values("EodFolder"), "/exports/eod");
    }
    // The whole section is compared in order. So no key is added or dropped, and no value is
    // changed; EodFolder, for example, gets no slash.
    EXPECT_EQ(IniLines(MainIniName(), "directory"),
              (std::vector<std::string>{"SourceFolder=/orders/in/", "BackupFolder=/orders/done/",
                                        "EodFolder=/exports/eod",
                                        "CsvFolder=/exports/不存在的 資料夾/", "ShareModeFolder="}));
    // The next start shows the sheet as its show sequence loads it.
    ServiceKit nextStart;
    // A fresh ServiceKit reads the files again, as the next start would.
    auto next = std::make_unique<TFolderSheet>(nextStart.Config, kEdition, ProgramBoxes());
    // Load is called by hand, in place of the show sequence. The save button stays off because
    // loading is not an edit.
    next->Load();
    EXPECT_EQ(driver::Text(*next, "XlsFolderEdit").toStdString(), "/orders/in/");
    EXPECT_EQ(driver::Text(*next, "CsvFolderEdit").toStdString(), "/exports/不存在的 資料夾/");
    EXPECT_FALSE(driver::Find<QPushButton>(*next, "SaveFolderButton")->isEnabled());
}

TEST_F(SettingsTest, SavingFoldersEndsOnlyTheSharedEdition)
{
    // The editions the options -a and -d choose.
    const struct {
        const char *name;
        const char *edition;
        bool ends;
    } cases[] = {
        {"normal", "一般版", false},
        {"station", "站所版", false},
        {"shared", "分享版", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder service on the directory section for each case. Only the edition passed to
        // Save differs between cases.
        TFolderSettings settings(*Config().DirectorySection, ProgramBoxes());
        Messages.clear();
        // Only the order folder is given a value; the other four are empty.
        settings.Save({"/orders/", "", "", "", ""}, c.edition);
        EXPECT_EQ(TerminateRequested(), c.ends);
        // The folder is written in every edition, whether or not the program ends.
        EXPECT_EQ(IniValue(MainIniName(), "directory", "SourceFolder"), "/orders/");
        if (c.ends) {
            // The shared edition tells the user once, with an informational box shown on top of
            // other windows.
            ASSERT_EQ(Messages.size(), 1u);
            EXPECT_EQ(Messages[0].text, "為使設定生效，PELLIX將自動結束，請稍後再重新啟動!");
            EXPECT_EQ(Messages[0].caption, "設定");
            EXPECT_EQ(Messages[0].icon, platform::MsgIcon::Information);
            EXPECT_TRUE(Messages[0].topmost);
        } else {
            EXPECT_TRUE(Messages.empty());
        }
        // The end request is cancelled, so TerminateRequested in the next case reflects only that
        // case's save.
        TApplication::Instance()->CancelTerminate();
    }
}

// ---- Gateway address -------------------------------------------------------------------------

TEST_F(SettingsTest, PortTextThatIsNoNumberSavesTheDefault)
{
    // A port text that is not a whole number saves 8800. " 81" with a leading blank still reads as
    // 81, but "80a" with a trailing letter does not.
    const struct {
        const char *typed;
        int saved;
    } cases[] = {{"abc", 8800}, {"", 8800}, {"80a", 8800}, {"9000", 9000}, {" 81", 81}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        // Each case saves with the client's current host, so only the port differs, on a new
        // service each time.
        MakeGatewaySettings()->Save(Client->host, c.typed);
        // The file, the window's client and the upload client must all hold the same port.
        EXPECT_EQ(IniValue("kestrin.ini", "host", "Port"), std::to_string(c.saved));
        EXPECT_EQ(Client->port, c.saved);
        EXPECT_EQ(UploadClient->port, c.saved);
        TApplication::Instance()->CancelTerminate();
    }
}

TEST_F(SettingsTest, RestartKeepsAnArgumentWithABlankWhole)
{
    // A configuration path with a blank inside. It must reach the restart as one argument, not be
    // split in two.
    const std::string config = Folder() + "my pellix.ini";
    apptest::WriteText(config, ReadFile(MainIniName()));
    // Saving the same host and port still restarts. The recorded arguments leave out the program
    // path held first in Parameters.
    MakeGatewaySettings({"-i", config, "-t"})->Save(Client->host, std::to_string(Client->port));
    ASSERT_EQ(Restarts.size(), 1u);
    EXPECT_EQ(Restarts[0].second, (std::vector<std::string>{"-i", config, "-t"}));
    // The 6191 log line joins the arguments with blanks and keeps a blank before the closing
    // bracket.
    EXPECT_EQ(apptest::LineText(LogLines("6191").at(0)),
              "準備重新啟動系統，(參數 -i " + config + " -t )");
}

TEST_F(SettingsTest, ConnectionTestAsksTheAddressUnderTest)
{
    // A second gateway process with its own account data. Its stock of 42 tells its reply apart
    // from the saved gateway's.
    SimProcess other(GATEWAY_SIM_BINARY);
    ASSERT_TRUE(other.loadData("[account 8012345678]\nname=測試商店\nstock_A=42\n"));
    const struct {
        const char *name;
        bool edited;
        platform::MsgAnswer answer;
        bool asked, saved;
    } cases[] = {
        {"unsaved edits, kept unsaved", true, platform::MsgAnswer::No, true, false},
        {"unsaved edits, saved", true, platform::MsgAnswer::Yes, true, true},
        {"nothing edited", false, platform::MsgAnswer::Yes, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Sim->reset());
        // Each case points the files back at the saved gateway, since a saved case moves them to
        // the other gateway's port.
        PointAtGateway(Sim->port());
        MatchGatewayAccounts();
        // Each case starts the program anew on the files as they are now.
        ServiceKit kit;
        // The upload, suspended until a show sequence resumes it.
        TTimerThread upload(std::make_shared<platform::Event>(), 10000);
        // The test owns this thread on its stack, so the thread must not free itself when it ends.
        upload.FreeOnTerminate = false;
        // The busy coordinator of this start holds the upload thread, so a save can suspend it.
        auto sheet = MakeGatewaySheet(kit, &upload);
        // The address of the gateway under test is typed but not saved, so the test must use the
        // typed values rather than the files.
        driver::Type(*sheet, "KestrinIpEdit", "http://127.0.0.1");
        driver::Type(*sheet, "KestrinPortEdit", QString::number(other.port()));
        // The save button's state is how a case marks unsaved edits. The sheet asks about saving
        // only when the button is on.
        driver::Find<QPushButton>(*sheet, "SaveKestrinButton")->setEnabled(c.edited);
        Restarts.clear();
        Messages.clear();
        // Each case answers the save question its own way.
        Answer = [&](const platform::MessageRequest &) { return c.answer; };
        // Recorded so that a thread already suspended still passes. Only a save must suspend it.
        const bool suspendedBefore = upload.Suspended();

        driver::Click(*sheet, "TestKestrinButton");

        // The stock came from the gateway under test, not the saved one.
        ASSERT_FALSE(Messages.empty());
        // The first message carries the stock line from the gateway under test, 42.
        EXPECT_TRUE(Contains(Messages[0].text, "一般託運單號: 42\n")) << Messages[0].text;
        // The saved gateway got no stock query, and the gateway under test did.
        EXPECT_TRUE(Sim->requests("query_waybill_id_remain").empty());
        EXPECT_FALSE(other.requests("query_waybill_id_remain").empty());
        // A case counts as asked only when the second message is the save question.
        const bool asked = Messages.size() > 1 && Messages[1].text == "是否要儲存 kestrin 設定?";
        EXPECT_EQ(asked, c.asked);
        if (asked) {
            EXPECT_EQ(Messages[1].caption, "設定");
            EXPECT_EQ(Messages[1].buttons, platform::MsgButtons::YesNo);
            EXPECT_EQ(Messages[1].icon, platform::MsgIcon::Information);
        }
        // A yes saves and restarts once. Otherwise the file and the client keep the saved
        // gateway's port.
        EXPECT_EQ(Restarts.size(), c.saved ? 1u : 0u);
        EXPECT_EQ(IniValue("kestrin.ini", "host", "Port"),
                  std::to_string(c.saved ? other.port() : Sim->port()));
        EXPECT_EQ(kit.Gateway().port, c.saved ? other.port() : Sim->port());
        // Even a saved case leaves the coordinator idle here, unlike the window's save case.
        EXPECT_TRUE(kit.Work.GatewayIdle());
        EXPECT_EQ(upload.Suspended(), suspendedBefore || c.saved);
        // The cursor is back to the arrow after the test.
        EXPECT_EQ(sheet->cursor().shape(), Qt::ArrowCursor);
        // Under 6217, where a failed test logs, nothing is logged for a test that succeeds.
        EXPECT_TRUE(LogLines("6217").empty());
        TApplication::Instance()->CancelTerminate();
        // Cleared so that no later message gets this case's answer.
        Answer = nullptr;
    }
}

TEST_F(SettingsTest, FailedConnectionTestIsLoggedAndAsksNothing)
{
    auto sheet = MakeGatewaySheet(Services());
    // A free port where nothing listens makes the connection test fail.
    driver::Type(*sheet, "KestrinPortEdit", QString::number(apptest::FreePort()));
    // Typing turned save on, so a test that succeeded would ask about saving. A failure must ask
    // nothing.
    ASSERT_TRUE(driver::Find<QPushButton>(*sheet, "SaveKestrinButton")->isEnabled());
    Messages.clear();
    driver::Click(*sheet, "TestKestrinButton");
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].text, "無法取得 kestrin 連線資訊，請聯絡技術人員協助處理。");
    // The failure is logged once, as ERROR, under 6217.
    const auto lines = LogLines("6217");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(apptest::LineLevel(lines[0]), "ERROR");
    EXPECT_EQ(apptest::LineText(lines[0]), "無法取得kestrin連線資訊");
    EXPECT_TRUE(Restarts.empty());
    // The saved port is left unchanged.
    EXPECT_EQ(IniValue("kestrin.ini", "host", "Port"), std::to_string(Sim->port()));
    EXPECT_TRUE(Services().Work.GatewayIdle());
}

TEST_F(SettingsTest, GatewayAddressWithALineBreakIsRefused)
{
    Messages.clear();
    // A line break would end the Ip line in the ini file and start a new line, here a section
    // header. The save must refuse it before writing anything.
    MakeGatewaySettings()->Save("http://10.0.0.1\n[account_id]", std::to_string(Client->port));
    ASSERT_EQ(Messages.size(), 1u);
    // Only the refusal mark is checked, since the message can hold more text around it.
    EXPECT_TRUE(Contains(Messages[0].text, kRefusedMark)) << Messages[0].text;
    // The file keeps the address the fixture set.
    EXPECT_EQ(IniValue("kestrin.ini", "host", "Ip"), "http://127.0.0.1");
    EXPECT_TRUE(Restarts.empty());
    // A refused save neither restarts, ends the program nor leaves the coordinator busy.
    EXPECT_FALSE(TerminateRequested());
    EXPECT_TRUE(Services().Work.GatewayIdle());
}
