// A configuration file that cannot be saved: the user is told which file and
// why, the log has it, and the program runs on with the change in memory.
#include "gui/shell/MainFrm.h"
#include "test_gateway_services_fixture.h"

#include "foundation/Iniconfig.h"
#include "foundation/TimerThread.h"
#include "gui/gateway/AccountSheet.h"
#include "WindowDriver.h"

#include <QComboBox>

namespace {

namespace fs = std::filesystem;

} // namespace

// The shared helper lists only the boxes that report a failed settings write, leaving out any
// other messages.
class ConfigWriteTest : public GatewayServicesFixture {
protected:
    // A folder in the file's place: as root no file mode stops a save.
    void MakeUnwritable(const std::string &name)
    {
        // The file is removed first because create_directories throws when a plain file occupies
        // the path.
        fs::remove(PathOf(name));
        fs::create_directories(PathOf(name) / "in-the-way");
    }

    std::vector<std::string> WriteErrorTexts() const
    {
        std::vector<std::string> texts;
        for (const auto &message : Messages)
            if (showtest::Contains(message.text, "無法寫入設定檔案"))
                texts.push_back(message.text);
        return texts;
    }
};

// Two account choices cause two failed saves of the main ini. Both are logged, but only one box is
// shown for that file.
TEST_F(ConfigWriteTest, ChosenAccountStaysInMemoryAndTheUserIsToldOnce)
{
    MatchGatewayAccounts();
    auto sheet = MakeAccountSheet();
    MakeUnwritable(MainIniName());
    Messages.clear();

    // The drop-down handler runs first so the combo is filled before indexes 1 and 2 are chosen.
    sheet->AccountComboBoxDropDown();
    for (int index : {1, 2}) {
        driver::Choose(*sheet, "AccountComboBox", index);
        sheet->AccountComboBoxChange();
    }

    EXPECT_EQ(Config().CurrentSection->ReadString("account_id"), "8034567890");
    EXPECT_EQ(apptest::LineText(LogLines("6451").back()), "變更契客代號為 8034567890")
        << "the handler ran to its end";
    const auto texts = WriteErrorTexts();
    ASSERT_EQ(texts.size(), 1u) << "one box per file";
    // rfind with position 0 works as a starts-with check.
    EXPECT_EQ(texts[0].rfind("無法寫入設定檔案: " + PathOf(MainIniName()).string() + "\n\n原因: ", 0),
              0u)
        << texts[0];
    EXPECT_TRUE(showtest::Contains(texts[0], "\n\n這次的變更只保留到系統結束。"));
    const auto lines = LogLines("3301");
    ASSERT_EQ(lines.size(), 2u) << "every failed save is logged";
    EXPECT_EQ(apptest::LineLevel(lines[0]), "ERROR");
    EXPECT_EQ(apptest::LineText(lines[0]).rfind("無法寫入設定檔案: " + PathOf(MainIniName()).string() + ", ", 0),
              0u);
}

// Three files are made unwritable before the show sequence. The sequence must show one box per
// file and keep the gateway tables in memory. The upload worker stays running and the program does
// not terminate.
TEST_F(ConfigWriteTest, ShowSequenceRunsToItsEndWithGatewayTablesInMemory)
{
    MatchGatewayAccounts();
    auto form = MakeRecordedForm({"-v"});
    for (const char *name : {"default.ini", "specialzip.ini", "tallybase.ini"})
        MakeUnwritable(name);
    Messages.clear();
    form->Shell().FormShow(form.get());

    EXPECT_EQ(WriteErrorTexts().size(), 3u) << ::testing::PrintToString(MessageTexts());
    EXPECT_EQ(form->Session().Configuration().ProductNameSection->ReadString("0003-書籍"), "0003");
    EXPECT_EQ(form->Session().Configuration().SpecialZipSection->ReadString("88010"), "88010");
    EXPECT_EQ(driver::Find<QComboBox>(*form, "cb_TallyBase")->count(), 6);
    EXPECT_FALSE(form->Session().UploadWorker()->Suspended());
    EXPECT_FALSE(TerminateRequested());
}
