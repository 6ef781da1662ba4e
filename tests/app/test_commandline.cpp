// Each command-line option: what it changes and the lines it logs.
#include "StartUpFixture.h"
#include "gui/shell/MainFormCore.h"

#include "foundation/Iniconfig.h"
#include "WindowDriver.h"

#include <QCheckBox>
#include <QImage>
#include <QPixmap>
#include <QToolButton>

namespace {

using apptest::LineLevel;
using apptest::LineText;

// Each row describes one command line. Its defaults are the state and log of a start with no
// options.
struct OptionCase {
    const char *name;
    std::vector<std::string> options;
    // Expected state.
    bool versionCheck = true;
    bool accountAgent = false;
    bool noAutoUpload = false;
    const char *edition = "一般版";
    // Expected log lines: tag, level, text ("@" stands for the application folder).
    std::vector<std::array<std::string, 3>> lines;
    // Fatal means the start asked the program to terminate.
    bool fatal = false;
};

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const OptionCase &c, std::ostream *out) { *out << c.name; }

// Replaces only the first '@'. For example, "@default.ini" with folder "/x/" becomes
// "/x/default.ini". Folder() is used with a file name appended directly, so it ends in a
// separator.
std::string Expand(std::string text, const std::string &folder)
{
    const std::size_t at = text.find('@');
    if (at != std::string::npos)
        text.replace(at, 1, folder);
    return text;
}

// Every tag listed in the test's loop is checked for every case, so a case that lists no line for
// a tag expects none under it. A quoted -i name is logged without its quotes. "-vx" is an unknown
// option, not -v. Each -o is logged in order.
const OptionCase kCases[] = {
    {"none", {}, true, false, false, "一般版", {}, false},
    {"v", {"-v"}, false, false, false, "一般版", {}, false},
    {"V", {"-V"}, false, false, false, "一般版", {}, false},
    {"a", {"-a"}, true, true, false, "站所版", {{"3548", "INFO", "帳號代理模式"}}},
    {"A", {"-A"}, true, true, false, "站所版", {{"3548", "INFO", "帳號代理模式"}}},
    {"t", {"-t"}, true, false, true, "一般版", {{"3610", "INFO", "不自動vesk"}}},
    {"T", {"-T"}, true, false, true, "一般版", {{"3610", "INFO", "不自動vesk"}}},
    {"iExisting", {"-i", "@default.ini"}, true, false, false, "一般版",
     {{"3564", "INFO", "指定組態檔案: @default.ini"}}},
    {"iQuoted", {"-i", "\"@default.ini\""}, true, false, false, "一般版",
     {{"3564", "INFO", "指定組態檔案: @default.ini"}}},
    {"iMissing", {"-i", "@nothing.ini"}, true, false, false, "一般版",
     {{"3564", "INFO", "指定組態檔案: @nothing.ini"}, {"3653", "ERROR", "無法開啟組態檔案: @nothing.ini"}},
     true},
    // "-v" after "-i" is its file name: the version check stays on.
    {"iThenV", {"-i", "-v"}, true, false, false, "一般版",
     {{"3564", "INFO", "指定組態檔案: -v"}, {"3653", "ERROR", "無法開啟組態檔案: -v"}}, true},
    {"iLast", {"-i"}, true, false, false, "一般版", {{"3569", "ERROR", "錯誤的命令列參數: -i"}}},
    {"oLast", {"-t", "-o"}, true, false, true, "一般版",
     {{"3610", "INFO", "不自動vesk"}, {"3604", "ERROR", "錯誤的命令列參數: -o"}}},
    {"oTwice", {"-o", "x.rcc", "-o", "drumvel.rcc"}, true, false, false, "一般版",
     {{"3599", "INFO", "指定託運單紙張檔案: x.rcc"}, {"3599", "INFO", "指定託運單紙張檔案: drumvel.rcc"}}},
    {"unknown", {"-x"}, true, false, false, "一般版", {{"3616", "ERROR", "錯誤的命令列參數: -x"}}},
    {"prefixOnly", {"-vx"}, true, false, false, "一般版", {{"3616", "ERROR", "錯誤的命令列參數: -vx"}}},
    {"aThenD", {"-a", "-d"}, true, true, false, "分享版",
     {{"3548", "INFO", "帳號代理模式"}, {"3574", "INFO", "分享版模式"},
      {"3586", "ERROR", "分享版模式: 尚未設定資料庫目錄!"}}},
};

} // namespace

class CommandLineTest : public AppFolderFixture, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(CommandLineTest, SetsModesAndLogs)
{
    const OptionCase &c = GetParam();
    std::vector<std::string> options;
    // Each option's '@' is expanded to this case's folder before the window is made.
    for (const std::string &option : c.options)
        options.push_back(Expand(option, Folder()));
    auto form = MakeMainForm(options);

    EXPECT_EQ(form->Session().Modes().IsVersionCheck, c.versionCheck);
    EXPECT_EQ(form->Session().Modes().IsAccountAgent, c.accountAgent);
    EXPECT_EQ(form->Session().Modes().IsNoAutoUpload, c.noAutoUpload);
    EXPECT_EQ(form->Session().EditionName(), c.edition);
    // The account-free check box is hidden exactly when account agent mode is on.
    EXPECT_EQ(driver::Find<QCheckBox>(*form, "chb_IsAccountFree")->isHidden(), c.accountAgent);
    // The home button shows the station edition's own image.
    const QPixmap &home = form->MenuImages().Images[c.accountAgent ? 5 : 0];
    // Images 0 and 5 must differ, otherwise the icon comparison below could not tell the two
    // editions apart.
    ASSERT_NE(home.toImage(), form->MenuImages().Images[c.accountAgent ? 0 : 5].toImage());
    EXPECT_EQ(
        driver::Find<QToolButton>(*form, "HomeToolButton")->icon().pixmap(home.size()).toImage(),
        home.toImage());
    EXPECT_EQ(TerminateRequested(), c.fatal);
    // The title is only checked when the start was not fatal.
    if (!c.fatal) {
        EXPECT_TRUE(form->windowTitle().contains(
            QString::fromStdString(std::string("(") + c.edition + ")")));
    }

    // For each tag, the expected lines come in the case's order as "level|text" and are compared
    // with the logged lines of that tag, so both extra and absent lines fail.
    for (const char *tag : {"3548", "3564", "3569", "3574", "3582", "3586", "3599", "3604", "3610", "3616"}) {
        std::vector<std::string> expected;
        for (const auto &line : c.lines) {
            if (line[0] == tag)
                expected.push_back(line[1] + "|" + Expand(line[2], Folder()));
        }
        std::vector<std::string> actual;
        for (const std::string &line : LogLines(tag))
            actual.push_back(LineLevel(line) + "|" + LineText(line));
        EXPECT_EQ(actual, expected) << "tag " << tag;
    }
    // Tag 3653 is not in the tag list above, so only the text of its first logged line is
    // compared.
    for (const auto &line : c.lines) {
        if (line[0] == "3653") {
            EXPECT_EQ(LineText(LogLines("3653").at(0)), Expand(line[2], Folder()));
        }
    }
}

// The fourth argument names each instantiated test after its case.
INSTANTIATE_TEST_SUITE_P(Options, CommandLineTest, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

class ShareModeTest : public StartUpFixture {};

// With -d but no share folder set, share mode stays off, and the local database is used while the
// edition name still reads 分享版. The user gets a topmost information box parented to the window.
TEST_F(ShareModeTest, WithoutFolderUsesTheLocalDatabase)
{
    auto form = MakeMainForm({"-d"});
    EXPECT_FALSE(form->Session().Modes().IsShareMode);
    EXPECT_EQ(form->Session().EditionName(), "分享版");
    EXPECT_EQ(form->Session().DatabaseFile(), DatabasePath());
    ASSERT_FALSE(Messages.empty());
    EXPECT_EQ(Messages[0].text, "請至 [設定]→[檔案目錄] 中設定 [分享版資料庫] 目錄。\n\n系統將使用本機預設資料庫!");
    EXPECT_EQ(Messages[0].caption, "設定");
    EXPECT_EQ(Messages[0].icon, platform::MsgIcon::Information);
    EXPECT_TRUE(Messages[0].topmost);
    EXPECT_EQ(Messages[0].parent, form.get());
    EXPECT_TRUE(form->windowTitle().contains(QString::fromUtf8("(分享版)")));
}

// The folder is written without a trailing separator. The database path must still come out as the
// folder's path followed by the file name, and it is logged once under tag 3582.
TEST_F(ShareModeTest, FolderWithoutSlashGetsPellixSqlite)
{
    TestFolder shared("pellix-shared");
    apptest::MakeDatabase(shared.dir() / "pellix.sqlite");
    WriteFile(MainIniName(), "[directory]\nShareModeFolder=" + shared.dir().string() + "\n");
    auto startUp = RunStartUp({"-d"});
    EXPECT_TRUE(startUp->BusyState().IsShareMode);
    EXPECT_EQ(startUp->DatabaseFile(), shared.path() + "pellix.sqlite");
    EXPECT_FALSE(TerminateRequested());
    const auto lines = LogLines("3582");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(LineText(lines[0]), "指定資料庫檔案: " + shared.path() + "pellix.sqlite");
}

// The shared folder holds no database file, which ends the start.
TEST_F(ShareModeTest, MissingSharedDatabaseIsFatal)
{
    TestFolder shared("pellix-shared");
    WriteFile(MainIniName(), "[directory]\nShareModeFolder=" + shared.path() + "\n");
    auto startUp = RunStartUp({"-d"});
    EXPECT_TRUE(TerminateRequested());
    // The start-up object is destroyed first, so a database file created while it lived, or when
    // it was destroyed, would show up in the check below.
    startUp.reset();
    EXPECT_FALSE(std::filesystem::exists(shared.dir() / "pellix.sqlite"));
}

// The file given with -i does not take the place of the main ini for [current]. sender_name still
// comes from the main file.
TEST_F(ShareModeTest, ConfigurationFileOfIDoesNotReplaceTheMainOne)
{
    WriteFile("other.ini", "[current]\nsender_name=別人\n");
    WriteFile(MainIniName(), "[current]\nsender_name=自己\n");
    auto startUp = RunStartUp({"-i", Folder() + "other.ini"});
    EXPECT_EQ(startUp->Configuration().CurrentSection->ReadString("sender_name"), "自己");
}
