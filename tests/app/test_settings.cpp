// The settings sheets for folders, the gateway address and the sender
// defaults, against a temporary application folder and the gateway stand-in.
#include "test_show_fixture.h"

#include "foundation/TimerThread.h"
#include "gateway/Kestrin_api_a.h"
#include "platform/AppFolder.h"
#include "platform/FilePicker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

using showtest::Contains;

const char *const kRefusedMark = "含有換行字元，無法寫入設定檔，設定沒有儲存。";

} // namespace

class SettingsTest : public GatewayWindowFixture {
protected:
    void TearDown() override
    {
        platform::ResetPickHandler();
        GatewayWindowFixture::TearDown();
    }

    std::unique_ptr<TMainForm> MakeSettingsForm(std::vector<std::string> options = {"-t"})
    {
        auto form = MakeRecordedForm(std::move(options));
        form->RestartStarter = [this](const std::string &program,
                                      const std::vector<std::string> &arguments) {
            Restarts.emplace_back(program, arguments);
        };
        return form;
    }

    // Fills a choice list with the captions of its section, as the show
    // sequence does, and shows the caption given.
    static void ShowCaption(QComboBox *combo, const TIniConfig &section, const std::string &caption)
    {
        combo->clear();
        for (std::int32_t i = 0; i < section.Count(); ++i)
            combo->addItem(QString::fromStdString(section.Names(i)));
        combo->setCurrentText(QString::fromStdString(caption));
    }

    std::vector<std::pair<std::string, std::vector<std::string>>> Restarts;
};

// ---- Change tracking ---------------------------------------------------------------------

TEST_F(SettingsTest, SaveButtonsAreOffAfterLoadingAndEachFieldTurnsItsOwnOn)
{
    MatchGatewayAccounts();
    auto form = MakeSettingsForm();
    form->FormShow(form.get());
    QPushButton *const buttons[] = {form->SaveDefaultButton, form->SaveFolderButton,
                                    form->SaveKestrinButton, form->SavePaperButton};
    for (QPushButton *button : buttons)
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();

    platform::SetPickHandler([](const platform::PickRequest &) { return std::string("/picked"); });
    // The user steps to a neighbouring entry with the arrow keys.
    auto nextIndex = [](QComboBox *combo) {
        return [combo] {
            ASSERT_GE(combo->count(), 2) << combo->objectName().toStdString();
            QTest::keyClick(combo, combo->currentIndex() + 1 < combo->count() ? Qt::Key_Down
                                                                               : Qt::Key_Up);
        };
    };
    TMainForm &f = *form;
    const struct {
        const char *name;
        std::function<void()> change;
        QPushButton *button;
    } cases[] = {
        {"sender name", [&] { f.SenderNameEdit->setText("甲"); }, f.SaveDefaultButton},
        {"sender address", [&] { f.SenderAddressEdit->setText("乙"); }, f.SaveDefaultButton},
        {"routing code", [&] { f.SenderTovrel5Edit->setText("10048"); }, f.SaveDefaultButton},
        {"phone", [&] { f.SenderPhoneEdit->setText("02"); }, f.SaveDefaultButton},
        {"mobile", [&] { f.SenderMobileEdit->setText("09"); }, f.SaveDefaultButton},
        {"station", [&] { f.SenderBaseEdit->setText("北"); }, f.SaveDefaultButton},
        {"hidden product name", [&] { f.ProductNameEdit->setText("x"); }, f.SaveDefaultButton},
        {"product chosen", nextIndex(f.ProductNameComboBox), f.SaveDefaultButton},
        {"product typed", [&] { QTest::keyClicks(f.ProductNameComboBox->lineEdit(), "x"); },
         f.SaveDefaultButton},
        {"comment", [&] { f.CommentEdit->setText("小心"); }, f.SaveDefaultButton},
        {"temperature", nextIndex(f.TemperatureComboBox), f.SaveDefaultButton},
        {"distance", nextIndex(f.DistanceComboBox), f.SaveDefaultButton},
        {"package size", nextIndex(f.PackageSizeComboBox), f.SaveDefaultButton},
        {"time slot", nextIndex(f.DeliveryTimezoneComboBox), f.SaveDefaultButton},
        {"fragile", nextIndex(f.FragilenessComboBox), f.SaveDefaultButton},
        {"precision", nextIndex(f.PrecisionComboBox), f.SaveDefaultButton},
        {"auto-save box", [&] { f.chkIsAutoSaveReceiver->click(); }, f.SaveDefaultButton},
        {"order folder", [&] { f.XlsFolderEdit->setText("a/"); }, f.SaveFolderButton},
        {"backup folder", [&] { f.BackupFolderEdit->setText("b/"); }, f.SaveFolderButton},
        {"eod folder", [&] { f.EodFolderEdit->setText("c/"); }, f.SaveFolderButton},
        {"csv folder", [&] { f.CsvFolderEdit->setText("d/"); }, f.SaveFolderButton},
        {"shared folder", [&] { f.ShareModeParamEdit->setText("e/"); }, f.SaveFolderButton},
        {"folder picker", [&] { f.BrowserButton3->click(); }, f.SaveFolderButton},
        {"gateway address", [&] { f.KestrinIpEdit->setText("http://10.1.1.1"); }, f.SaveKestrinButton},
        {"gateway port", [&] { f.KestrinPortEdit->setText("9"); }, f.SaveKestrinButton},
        {"address default", [&] { f.DefaultKestrinIpToolButton->click(); }, f.SaveKestrinButton},
        {"port default", [&] { f.DefaultKestrinPortToolButton->click(); }, f.SaveKestrinButton},
        {"paper", nextIndex(f.DefaultPaperTypeComboBox), f.SavePaperButton},
        {"barcode field", nextIndex(f.BarcodeComboBox), f.SavePaperButton},
        {"horizontal offset", [&] { f.HoriOffsetEdit->setText("4"); }, f.SavePaperButton},
        {"vertical offset", [&] { f.VertOffsetEdit->setText("5"); }, f.SavePaperButton},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        for (QPushButton *button : buttons)
            button->setEnabled(false);
        c.change();
        for (QPushButton *button : buttons)
            EXPECT_EQ(button->isEnabled(), button == c.button) << button->objectName().toStdString();
    }
}

TEST_F(SettingsTest, DefaultButtonsFillTheClientsDefaults)
{
    auto form = MakeSettingsForm();
    form->KestrinIpEdit->setText("x");
    form->KestrinPortEdit->setText("1");
    form->DefaultKestrinIpToolButton->click();
    form->DefaultKestrinPortToolButton->click();
    EXPECT_EQ(form->KestrinIpEdit->text().toStdString(), TKestrinApi(0).host);
    EXPECT_EQ(form->KestrinPortEdit->text().toStdString(), "8800");
}

// ---- Folders -------------------------------------------------------------------------------

TEST_F(SettingsTest, PickedFolderLandsInItsEditWithOneTrailingSlash)
{
    auto form = MakeSettingsForm();
    std::optional<std::string> answer;
    std::vector<platform::PickRequest> requests;
    platform::SetPickHandler([&](const platform::PickRequest &request) {
        requests.push_back(request);
        return answer;
    });
    const struct {
        const char *name;
        QPushButton *button;
        QLineEdit *edit;
        std::optional<std::string> picked;
        const char *expected;
    } cases[] = {
        {"orders", form->BrowserButton1, form->XlsFolderEdit, "/data/orders", "/data/orders/"},
        {"backup", form->BrowserButton2, form->BackupFolderEdit, "/data/backup/", "/data/backup/"},
        {"eod", form->BrowserButton3, form->EodFolderEdit, "/", "/"},
        {"csv", form->BrowserButton4, form->CsvFolderEdit, "/srv/匯出 檔案", "/srv/匯出 檔案/"},
        {"shared", form->BrowserButton5, form->ShareModeParamEdit, "/mnt/share", "/mnt/share/"},
        {"cancelled", form->BrowserButton1, form->XlsFolderEdit, std::nullopt, "kept/"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.edit->setText("kept/");
        answer = c.picked;
        requests.clear();
        c.button->click();
        EXPECT_EQ(c.edit->text().toStdString(), c.expected);
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].kind, platform::PickKind::Folder);
        EXPECT_EQ(requests[0].title, "選擇資料夾");
        EXPECT_EQ(requests[0].parent, form.get());
    }
}

TEST_F(SettingsTest, FoldersAreSavedAsTypedAndReadBackByTheNextStart)
{
    {
        auto form = MakeSettingsForm();
        Messages.clear();
        form->XlsFolderEdit->setText("/orders/in/");
        form->BackupFolderEdit->setText("/orders/done/");
        form->EodFolderEdit->setText("/exports/eod");
        form->CsvFolderEdit->setText("/exports/不存在的 資料夾/");
        form->ShareModeParamEdit->setText("");
        form->SaveFolderButton->click();
        EXPECT_FALSE(form->SaveFolderButton->isEnabled());
        EXPECT_TRUE(Messages.empty());
        EXPECT_FALSE(TerminateRequested());
        // The section's copy is fresh after the save.
        EXPECT_EQ(form->DirectorySection->Values("EodFolder"), "/exports/eod");
    }
    EXPECT_EQ(IniLines(MainIniName(), "directory"),
              (std::vector<std::string>{"SourceFolder=/orders/in/", "BackupFolder=/orders/done/",
                                        "EodFolder=/exports/eod",
                                        "CsvFolder=/exports/不存在的 資料夾/", "ShareModeFolder="}));
    auto next = MakeSettingsForm();
    next->FormShow(next.get());
    EXPECT_EQ(next->XlsFolderEdit->text().toStdString(), "/orders/in/");
    EXPECT_EQ(next->CsvFolderEdit->text().toStdString(), "/exports/不存在的 資料夾/");
    EXPECT_FALSE(next->SaveFolderButton->isEnabled());
}

TEST_F(SettingsTest, SavingFoldersEndsOnlyTheSharedEdition)
{
    const struct {
        const char *name;
        std::vector<std::string> options;
        bool ends;
    } cases[] = {
        {"normal", {"-t"}, false},
        {"station", {"-t", "-a"}, false},
        {"shared", {"-t", "-d"}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto form = MakeSettingsForm(c.options);
        Messages.clear();
        form->XlsFolderEdit->setText("/orders/");
        form->SaveFolderButtonClick(form->SaveFolderButton);
        EXPECT_EQ(TerminateRequested(), c.ends);
        EXPECT_EQ(IniValue(MainIniName(), "directory", "SourceFolder"), "/orders/");
        if (c.ends) {
            ASSERT_EQ(Messages.size(), 1u);
            EXPECT_EQ(Messages[0].text, "為使設定生效，PELLIX將自動結束，請稍後再重新啟動!");
            EXPECT_EQ(Messages[0].caption, "設定");
            EXPECT_EQ(Messages[0].icon, platform::MsgIcon::Information);
            EXPECT_TRUE(Messages[0].topmost);
        } else {
            EXPECT_TRUE(Messages.empty());
        }
        TApplication::Instance()->CancelTerminate();
        EditionName = "一般版";
    }
}

// ---- Gateway address -------------------------------------------------------------------------

TEST_F(SettingsTest, SavingTheGatewayWritesForgetsAccountsAndRestarts)
{
    MatchGatewayAccounts();
    auto form = MakeSettingsForm({"-v", "-t"});
    form->FormShow(form.get());
    ASSERT_GE(form->AccountComboBox->currentIndex(), 0);
    form->UploadThread->Resume();
    Messages.clear();

    form->KestrinIpEdit->setText("http://10.0.0.9");
    form->KestrinPortEdit->setText("9100");
    form->SaveKestrinButton->click();

    EXPECT_EQ(IniLines("kestrin.ini", "host"),
              (std::vector<std::string>{"Ip=http://10.0.0.9", "Port=9100"}));
    for (TKestrinApi *client : {form->KestrinApi.get(), form->UploadKestrinApi.get()}) {
        EXPECT_EQ(client->host, "http://10.0.0.9");
        EXPECT_EQ(client->port, 9100);
    }
    EXPECT_EQ(IniValue(MainIniName(), "current", "account_id"), "");
    EXPECT_TRUE(IniLines(MainIniName(), "account_id").empty());
    EXPECT_EQ(form->AccountSection->Count(), 0);
    EXPECT_EQ(form->AccountComboBox->currentIndex(), -1);
    EXPECT_FALSE(form->SaveKestrinButton->isEnabled());
    EXPECT_TRUE(form->UploadThread->Suspended());
    EXPECT_FALSE(form->IsGatewayIdle);

    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].text, "為了讓變更後的的設定值生效，pellix即將重新啟動。\n");
    EXPECT_EQ(Messages[0].caption, "設定");
    EXPECT_EQ(Messages[0].icon, platform::MsgIcon::Warning);
    const auto lines = LogLines("6191");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(apptest::LineLevel(lines[0]), "WARNING");
    EXPECT_EQ(apptest::LineText(lines[0]), "準備重新啟動系統，(參數 -v -t )");
    ASSERT_EQ(Restarts.size(), 1u);
    EXPECT_EQ(Restarts[0].first, platform::ExePath());
    EXPECT_EQ(Restarts[0].second, (std::vector<std::string>{"-v", "-t"}));
    EXPECT_TRUE(TerminateRequested());
}

TEST_F(SettingsTest, PortTextThatIsNoNumberSavesTheDefault)
{
    const struct {
        const char *typed;
        int saved;
    } cases[] = {{"abc", 8800}, {"", 8800}, {"80a", 8800}, {"9000", 9000}, {" 81", 81}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        auto form = MakeSettingsForm();
        form->KestrinPortEdit->setText(c.typed);
        form->SaveKestrinButtonClick(form->SaveKestrinButton);
        EXPECT_EQ(IniValue("kestrin.ini", "host", "Port"), std::to_string(c.saved));
        EXPECT_EQ(form->KestrinApi->port, c.saved);
        EXPECT_EQ(form->UploadKestrinApi->port, c.saved);
        TApplication::Instance()->CancelTerminate();
    }
}

TEST_F(SettingsTest, RestartKeepsAnArgumentWithABlankWhole)
{
    const std::string config = Folder() + "my pellix.ini";
    apptest::WriteText(config, ReadFile(MainIniName()));
    auto form = MakeSettingsForm({"-i", config, "-t"});
    form->SaveKestrinButtonClick(form->SaveKestrinButton);
    ASSERT_EQ(Restarts.size(), 1u);
    EXPECT_EQ(Restarts[0].second, (std::vector<std::string>{"-i", config, "-t"}));
    EXPECT_EQ(apptest::LineText(LogLines("6191").at(0)),
              "準備重新啟動系統，(參數 -i " + config + " -t )");
}

TEST_F(SettingsTest, ConnectionTestAsksTheAddressUnderTest)
{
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
        PointAtGateway(Sim->port());
        MatchGatewayAccounts();
        auto form = MakeSettingsForm();
        form->KestrinIpEdit->setText("http://127.0.0.1");
        form->KestrinPortEdit->setText(QString::number(other.port()));
        form->SaveKestrinButton->setEnabled(c.edited);
        Restarts.clear();
        Messages.clear();
        Answer = [&](const platform::MessageRequest &) { return c.answer; };
        const bool suspendedBefore = form->UploadThread->Suspended();

        form->TestKestrinButton->click();

        // The stock came from the gateway under test, not the saved one.
        ASSERT_FALSE(Messages.empty());
        EXPECT_TRUE(Contains(Messages[0].text, "一般託運單號: 42\n")) << Messages[0].text;
        EXPECT_TRUE(Sim->requests("query_waybill_id_remain").empty());
        EXPECT_FALSE(other.requests("query_waybill_id_remain").empty());
        const bool asked = Messages.size() > 1 && Messages[1].text == "是否要儲存 kestrin 設定?";
        EXPECT_EQ(asked, c.asked);
        if (asked) {
            EXPECT_EQ(Messages[1].caption, "設定");
            EXPECT_EQ(Messages[1].buttons, platform::MsgButtons::YesNo);
            EXPECT_EQ(Messages[1].icon, platform::MsgIcon::Information);
        }
        EXPECT_EQ(Restarts.size(), c.saved ? 1u : 0u);
        EXPECT_EQ(IniValue("kestrin.ini", "host", "Port"),
                  std::to_string(c.saved ? other.port() : Sim->port()));
        EXPECT_EQ(form->KestrinApi->port, c.saved ? other.port() : Sim->port());
        EXPECT_TRUE(form->IsGatewayIdle);
        EXPECT_EQ(form->UploadThread->Suspended(), suspendedBefore || c.saved);
        EXPECT_EQ(form->cursor().shape(), Qt::ArrowCursor);
        EXPECT_TRUE(LogLines("6217").empty());
        TApplication::Instance()->CancelTerminate();
        Answer = nullptr;
    }
}

TEST_F(SettingsTest, FailedConnectionTestIsLoggedAndAsksNothing)
{
    auto form = MakeSettingsForm();
    form->KestrinPortEdit->setText(QString::number(apptest::FreePort()));
    ASSERT_TRUE(form->SaveKestrinButton->isEnabled());
    Messages.clear();
    form->TestKestrinButtonClick(form->TestKestrinButton);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].text, "無法取得 kestrin 連線資訊，請聯絡技術人員協助處理。");
    const auto lines = LogLines("6217");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(apptest::LineLevel(lines[0]), "ERROR");
    EXPECT_EQ(apptest::LineText(lines[0]), "無法取得kestrin連線資訊");
    EXPECT_TRUE(Restarts.empty());
    EXPECT_EQ(IniValue("kestrin.ini", "host", "Port"), std::to_string(Sim->port()));
    EXPECT_TRUE(form->IsGatewayIdle);
}

TEST_F(SettingsTest, GatewayAddressWithALineBreakIsRefused)
{
    auto form = MakeSettingsForm();
    form->KestrinIpEdit->setText("http://10.0.0.1\n[account_id]");
    Messages.clear();
    form->SaveKestrinButtonClick(form->SaveKestrinButton);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_TRUE(Contains(Messages[0].text, kRefusedMark)) << Messages[0].text;
    EXPECT_EQ(IniValue("kestrin.ini", "host", "Ip"), "http://127.0.0.1");
    EXPECT_TRUE(Restarts.empty());
    EXPECT_FALSE(TerminateRequested());
    EXPECT_TRUE(form->IsGatewayIdle);
}

// ---- Sender defaults -------------------------------------------------------------------------

TEST_F(SettingsTest, SenderDefaultsAreSavedWithTheCodesOfTheirCaptions)
{
    const struct {
        const char *name;
        QDateTime now;
        bool autoSave;
    } cases[] = {
        {"current time timeSlots", QDateTime(QDate(2024, 3, 15), QTime(10, 30)), true},
        {"old time timeSlots", QDateTime(QDate(2017, 8, 27), QTime(23, 59, 59)), false},
        {"cut-over midnight", QDateTime(QDate(2017, 8, 28), QTime(0, 0)), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Now = c.now;
        SetMainIni("current", "sender_name", "");
        SetMainIni("current", "paper_type", "1");
        auto form = MakeSettingsForm();
        EXPECT_FALSE(form->IsSenderReady);
        TMainForm &f = *form;
        f.SenderNameEdit->setText("王小明");
        f.SenderAddressEdit->setText("台北市中正區重慶南路一段122號");
        f.SenderTovrel5Edit->setText("10048");
        f.SenderMobileEdit->setText("0912345678");
        f.SenderPhoneEdit->setText("");
        f.ProductNameEdit->setText("食品");
        f.ProductNameComboBox->setEditText("0002-食品");
        f.SenderBaseEdit->setText("台北營業所");
        f.CommentEdit->setText("易碎 請輕放");
        ShowCaption(f.TemperatureComboBox, *f.TemperatureSection, f.TemperatureSection->Names(0));
        ShowCaption(f.DistanceComboBox, *f.DistanceSection, f.DistanceSection->Names(1));
        ShowCaption(f.PackageSizeComboBox, *f.PackageSizeSection, f.PackageSizeSection->Names(2));
        const bool current = c.now >= QDateTime(QDate(2017, 8, 28), QTime(0, 0));
        const TIniConfig &timeSlots = current ? *f.TimezoneSection : *f.OldTimezoneSection;
        ShowCaption(f.DeliveryTimezoneComboBox, timeSlots, timeSlots.Names(1));
        ShowCaption(f.FragilenessComboBox, *f.FragilenessSection, f.FragilenessSection->Names(1));
        ShowCaption(f.PrecisionComboBox, *f.PrecisionSection, f.PrecisionSection->Names(0));
        f.chkIsAutoSaveReceiver->setChecked(c.autoSave);
        Messages.clear();

        f.SaveDefaultButton->click();

        EXPECT_TRUE(Messages.empty()) << ::testing::PrintToString(MessageTexts());
        const std::vector<std::pair<const char *, std::string>> expected = {
            {"sender_name", "王小明"},
            {"sender_address", "台北市中正區重慶南路一段122號"},
            {"sender_tovrel5", "10048"},
            {"sender_mobile", "0912345678"},
            {"sender_phone", ""},
            {"product_name", "食品"},
            {"product_name_no", "0002-食品"},
            {"sender_base", "台北營業所"},
            {"comment", "易碎 請輕放"},
            {"temperature", f.TemperatureSection->ValueAt(0)},
            {"distance", f.DistanceSection->ValueAt(1)},
            {"package_size", f.PackageSizeSection->ValueAt(2)},
            {"delivery_timezone", timeSlots.ValueAt(1)},
            {"fragileness", f.FragilenessSection->ValueAt(1)},
            {"precision", f.PrecisionSection->ValueAt(0)},
            {"is_autosave_receiver", c.autoSave ? "1" : "0"},
        };
        for (const auto &[key, value] : expected)
            EXPECT_EQ(IniValue(MainIniName(), "current", key), value) << key;
        EXPECT_EQ(f.CurrentSection->Values("sender_name"), "王小明");
        EXPECT_TRUE(f.IsSenderReady);
        EXPECT_FALSE(f.SaveDefaultButton->isEnabled());
    }
}

TEST_F(SettingsTest, RefusedSenderDefaultsWriteNothing)
{
    SetMainIni("current", "paper_type", "2");
    SetMainIni("current", "sender_name", "舊名字");
    const struct {
        const char *name;
        const char *sender;
        const char *mobile;
        const char *fault;
    } cases[] = {
        {"no numbers", "新名字", "", "寄件人姓名、地址、電話或行動電話必填！"},
        {"cold on thermal paper", "新名字", "0912", "預設紙張為[熱轉印]，則溫層不可為[冷藏]、[冷凍]！"},
        {"line break in a field", "新\n名字", "0912", kRefusedMark},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto form = MakeSettingsForm();
        TMainForm &f = *form;
        const std::string before = ReadFile(MainIniName());
        f.SenderNameEdit->setText(QString::fromUtf8(c.sender));
        f.SenderAddressEdit->setText("台北");
        f.SenderMobileEdit->setText(c.mobile);
        f.SenderPhoneEdit->setText("");
        // A cold caption unless the case is about something else.
        const std::string temperature = std::string(c.fault) == kRefusedMark
                                            ? f.TemperatureSection->NameOfValue("0001")
                                            : f.TemperatureSection->NameOfValue("0003");
        ShowCaption(f.TemperatureComboBox, *f.TemperatureSection, temperature);
        f.SaveDefaultButton->setEnabled(true);
        Messages.clear();
        f.SaveDefaultButtonClick(f.SaveDefaultButton);
        ASSERT_EQ(Messages.size(), 1u);
        EXPECT_TRUE(Contains(Messages[0].text, c.fault)) << Messages[0].text;
        EXPECT_EQ(Messages[0].icon, platform::MsgIcon::Warning);
        EXPECT_EQ(ReadFile(MainIniName()), before);
        EXPECT_TRUE(f.SaveDefaultButton->isEnabled());
    }
}
