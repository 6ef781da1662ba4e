// The sender defaults sheet against a temporary application folder: the codes
// its captions are saved with, the refused values, and the session's sender
// state after a save on the settings tab.
#include "test_settings_fixture.h"
#include "app/Settings.h"
#include "app/WorkState.h"

using namespace settingstest;

// ---- Sender defaults -------------------------------------------------------------------------

TEST_F(SettingsTest, SenderDefaultsAreSavedWithTheCodesOfTheirCaptions)
{
    // The three times fall on both sides of the 2017-08-28 00:00 cut-over: 23:59:59 the evening
    // before still uses the old time slots, midnight uses the current ones. autoSave alternates so
    // that both values of is_autosave_receiver are written.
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
        // Now is set before ServiceKit is built, so the started program sees this case's time.
        Now = c.now;
        // With sender_name emptied, each case starts with the sender not ready, which the check
        // before typing expects.
        SetMainIni("current", "sender_name", "");
        SetMainIni("current", "paper_type", "1");
        // Each case starts the program anew on the files as they are now.
        ServiceKit kit;
        const TConfiguration &config = kit.Config;
        TSenderDefaultsSheet f(kit.Config, ProgramBoxes());
        // The completion signal sets the kit's ready flag, so the test can see that a successful
        // save emits SenderCompleted.
        QObject::connect(&f, &TSenderDefaultsSheet::SenderCompleted,
                         [&kit] { kit.Busy.IsSenderReady = true; });
        EXPECT_FALSE(kit.Busy.IsSenderReady);
        driver::Type(f, "SenderNameEdit", "王小明");
        driver::Type(f, "SenderAddressEdit", "台北市中正區重慶南路一段122號");
        driver::Type(f, "SenderTovrel5Edit", "10048");
        driver::Type(f, "SenderMobileEdit", "0912345678");
        driver::Type(f, "SenderPhoneEdit", "");
        driver::Type(f, "ProductNameEdit", "食品");
        // The combo's edit text is saved separately as product_name_no, beside product_name from
        // ProductNameEdit.
        driver::Find<QComboBox>(f, "ProductNameComboBox")->setEditText("0002-食品");
        driver::Type(f, "SenderBaseEdit", "台北營業所");
        driver::Type(f, "CommentEdit", "易碎 請輕放");
        // Each combo shows a caption taken from Names(i) of its section; the save must store that
        // section's ValueAt(i), the code behind the caption, not the caption itself.
        ShowCaption(driver::Find<QComboBox>(f, "TemperatureComboBox"),
                    *config.TemperatureSection,
                    config.TemperatureSection->Names(0));
        ShowCaption(driver::Find<QComboBox>(f, "DistanceComboBox"),
                    *config.DistanceSection,
                    config.DistanceSection->Names(1));
        ShowCaption(driver::Find<QComboBox>(f, "PackageSizeComboBox"),
                    *config.PackageSizeSection,
                    config.PackageSizeSection->Names(2));
        // At or after midnight of 2017-08-28 the timezone captions and codes come from
        // TimezoneSection, before it from OldTimezoneSection.
        const bool current = c.now >= QDateTime(QDate(2017, 8, 28), QTime(0, 0));
        const TIniConfig &timeSlots =
            current ? *config.TimezoneSection : *config.OldTimezoneSection;
        ShowCaption(driver::Find<QComboBox>(f, "DeliveryTimezoneComboBox"), timeSlots,
                    timeSlots.Names(1));
        ShowCaption(driver::Find<QComboBox>(f, "FragilenessComboBox"),
                    *config.FragilenessSection,
                    config.FragilenessSection->Names(1));
        ShowCaption(driver::Find<QComboBox>(f, "PrecisionComboBox"),
                    *config.PrecisionSection,
                    config.PrecisionSection->Names(0));
        driver::Check(f, "chkIsAutoSaveReceiver", c.autoSave);
        Messages.clear();

        driver::Click(f, "SaveDefaultButton");

        // A successful save shows no message at all; on failure the texts are printed.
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
            {"temperature", config.TemperatureSection->ValueAt(0)},
            {"distance", config.DistanceSection->ValueAt(1)},
            {"package_size", config.PackageSizeSection->ValueAt(2)},
            {"delivery_timezone", timeSlots.ValueAt(1)},
            {"fragileness", config.FragilenessSection->ValueAt(1)},
            {"precision", config.PrecisionSection->ValueAt(0)},
            {"is_autosave_receiver", c.autoSave ? "1" : "0"},
        };
        // Every field is read back from the [current] section of the main ini file, empty
        // sender_phone included.
        for (const auto &[key, value] : expected)
            EXPECT_EQ(IniValue(MainIniName(), "current", key), value) << key;
        // The save also updates the configuration in memory, not only the file.
        EXPECT_EQ(config.CurrentSection->Values("sender_name"), "王小明");
        EXPECT_TRUE(kit.Busy.IsSenderReady);
        // After the save nothing differs from the stored values, so the save button is disabled
        // again.
        EXPECT_FALSE(driver::Find<QPushButton>(f, "SaveDefaultButton")->isEnabled());
    }
}

// The settings tab hands the sheet the session's configuration, busy state and boxes.
TEST_F(SettingsTest, SenderDefaultsSavedInTheWindowMakeTheWindowsSenderReady)
{
    SetMainIni("current", "sender_name", "");
    SetMainIni("current", "paper_type", "1");
    auto kit = MakeSettingsTab();
    QWidget &form = kit->Window();
    // Through the settings tab, the sender's readiness lives in the session's WorkState rather
    // than in a flag the test connects.
    ASSERT_FALSE(kit->WorkState().Modes().IsSenderReady);
    driver::Type(form, "SenderNameEdit", "王小明");
    driver::Type(form, "SenderAddressEdit", "台北市中正區重慶南路一段122號");
    driver::Type(form, "SenderMobileEdit", "0912345678");
    Messages.clear();

    driver::Click(form, "SaveDefaultButton");

    EXPECT_TRUE(Messages.empty()) << ::testing::PrintToString(MessageTexts());
    EXPECT_EQ(IniValue(MainIniName(), "current", "sender_name"), "王小明");
    EXPECT_EQ(kit->Settings().Configuration().CurrentSection->Values("sender_name"), "王小明");
    EXPECT_TRUE(kit->WorkState().Modes().IsSenderReady);
    EXPECT_FALSE(driver::Find<QPushButton>(form, "SaveDefaultButton")->isEnabled());
}

TEST_F(SettingsTest, RefusedSenderDefaultsWriteNothing)
{
    // A stored paper type and an old sender name that every refused case must leave untouched in
    // the file.
    SetMainIni("current", "paper_type", "2");
    SetMainIni("current", "sender_name", "舊名字");
    // Each case supplies a sender, a mobile and a piece of the expected refusal text: missing
    // phone numbers, a cold temperature against the stored paper, or a line break inside a field.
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
        ServiceKit kit;
        const TConfiguration &config = kit.Config;
        TSenderDefaultsSheet f(kit.Config, ProgramBoxes());
        QObject::connect(&f, &TSenderDefaultsSheet::SenderCompleted,
                         [&kit] { kit.Busy.IsSenderReady = true; });
        const std::string before = ReadFile(MainIniName());
        driver::Type(f, "SenderNameEdit", QString::fromUtf8(c.sender));
        driver::Type(f, "SenderAddressEdit", "台北");
        driver::Type(f, "SenderMobileEdit", c.mobile);
        driver::Type(f, "SenderPhoneEdit", "");
        // A cold caption unless the case is about something else.
        const std::string temperature =
            std::string(c.fault) == kRefusedMark
                ? config.TemperatureSection->NameOfValue("0001")
                : config.TemperatureSection->NameOfValue("0003");
        ShowCaption(driver::Find<QComboBox>(f, "TemperatureComboBox"),
                    *config.TemperatureSection, temperature);
        // The button is enabled directly so that the click always reaches the save checks,
        // whatever the change marking decided.
        driver::Find<QPushButton>(f, "SaveDefaultButton")->setEnabled(true);
        Messages.clear();
        driver::Click(f, "SaveDefaultButton");
        ASSERT_EQ(Messages.size(), 1u);
        // Contains is used because the message may hold more than the fault text itself, as in the
        // line-break case checked against kRefusedMark.
        EXPECT_TRUE(Contains(Messages[0].text, c.fault)) << Messages[0].text;
        EXPECT_EQ(Messages[0].icon, platform::MsgIcon::Warning);
        // The main ini must keep its exact bytes, and the save button stays enabled so the values
        // can be corrected.
        EXPECT_EQ(ReadFile(MainIniName()), before);
        EXPECT_TRUE(driver::Find<QPushButton>(f, "SaveDefaultButton")->isEnabled());
    }
}
