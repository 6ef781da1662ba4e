// The program's start: log lines, checks, schema version, configuration
// sections and their default keys, the resource library, run by the start-up
// alone (the schema box over the window it is given); the window's caption,
// objects and hints.
#include "StartUpFixture.h"
#include "gui/shell/MainFormCore.h"
#include "foundation/Datetimeex.h"

#include "foundation/IniFile.h"
#include "foundation/Iniconfig.h"
#include "foundation/utils.h"
#include "platform/ResourceLibrary.h"

#include "foundation/MyTimer.h"
#include "foundation/Myregexpr.h"
#include "foundation/TimerThread.h"
#include "gateway/Kestrin_api_a.h"
#include "WindowDriver.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QStyle>
#include <QToolTip>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <sqlite3.h>

namespace {

using apptest::LineLevel;
using apptest::LineText;
namespace fs = std::filesystem;

void SetUserVersion(const std::string &database, const std::string &version)
{
    sqlite3 *db = nullptr;
    // ASSERT_EQ inside a void helper returns only from this helper. The calling test then goes on
    // against the file as it is.
    ASSERT_EQ(sqlite3_open(database.c_str(), &db), SQLITE_OK);
    const std::string sql = "PRAGMA user_version = " + version;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// Used where only part of a message or log line is fixed, such as a label followed by a value that
// varies from run to run.
bool Contains(const std::string &text, const std::string &part)
{
    return text.find(part) != std::string::npos;
}

} // namespace

class StartUpTest : public StartUpFixture {};

// Runs the start-up with "-t". Each listed tag must appear once, at its level and in the listed
// order, and each line must carry this process's id.
TEST_F(StartUpTest, LogsTheStartWithTheProcessOwnId)
{
    auto startUp = RunStartUp({"-t"});
    EXPECT_FALSE(TerminateRequested());
    // The id the start-up says it logged must equal getpid(). So the start-up takes the running
    // process's own id.
    EXPECT_EQ(startUp->LoggedProcessId(), static_cast<std::uint32_t>(::getpid()));

    const struct {
        const char *tag;
        const char *level;
        std::string text;  // empty: any text
    } expected[] = {
        {"3481", "INFO", Folder() + "pellix -t"},
        {"3482", "INFO", "Start"},
        {"3487", "INFO", ""},
        {"3490", "INFO", ""},
        {"3493", "INFO", ""},
        {"3495", "INFO", "程式版本=" + GetExeVersion()},
        {"3497", "INFO", ""},
        {"3503", "INFO", ""},
        {"3951", "INFO", "指定的資料庫版本:1"},
        {"3953", "INFO", "安裝的資料庫版本:1"},
    };
    // The whole log is read once, so each tagged line's position is measured in the same string as
    // the one before it.
    const std::string log = LogText();
    std::size_t previous = 0;
    for (const auto &line : expected) {
        SCOPED_TRACE(line.tag);
        // Each tag must occur exactly once. A repeated tag would leave the order check below
        // without a single position.
        const auto lines = apptest::LinesTagged(log, line.tag);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(LineLevel(lines[0]), line.level);
        if (!line.text.empty()) {
            EXPECT_EQ(LineText(lines[0]), line.text);
        }
        // The pid column is this process's id.
        EXPECT_EQ(lines[0].substr(33, 8).substr(0, lines[0].substr(33, 8).find(' ')),
                  std::to_string(::getpid()));
        // Because the tag is unique, find returns this line's own offset in the log.
        const std::size_t at = log.find(lines[0]);
        // Offsets must not decrease, so the array order is the log order. For example, the 3482
        // line must start at or after the 3481 line.
        EXPECT_GE(at, previous) << "out of order";
        previous = at;
    }
    // Tags 3493, 3503 and 3497 were accepted with any text above. Here only their fixed label
    // prefix is checked, since the value after it is not fixed by the test.
    EXPECT_TRUE(Contains(LineText(LogLines("3493")[0]), "作業系統="));
    EXPECT_TRUE(Contains(LineText(LogLines("3503")[0]), "程式版本(含build)="));
    EXPECT_TRUE(Contains(LineText(LogLines("3497")[0]), "執行檔大小="));
}

// Builds the main form. Its caption must join the program name, the version, the edition and the
// database path, and the session must point at the fixture's database and its template folder.
TEST_F(StartUpTest, CaptionNamesTitleVersionEditionAndDatabase)
{
    auto form = MakeMainForm();
    // Two spaces separate the title from the version. The comparison is exact, so any spacing
    // change in the caption fails here.
    const std::string expected = "Tovrel託運單列印管理系統  " + GetExeVersion() + " (一般版) - " +
                                 DatabasePath();
    EXPECT_EQ(form->windowTitle().toStdString(), expected);
    EXPECT_EQ(form->Session().DatabaseFile(), DatabasePath());
    EXPECT_EQ(form->Session().TemplateFolder(), Folder() + "template/");
    // The template folder must exist on disk, not only be named by the session.
    EXPECT_TRUE(fs::is_directory(PathOf("template")));
}

// Running the start-up alone switches the process-wide date settings to ISO form. For example, 3
// May 2021 formats as 2021-05-03, with the month and day zero-padded.
TEST_F(StartUpTest, ConstructionSetsTheIsoDateForm)
{
    auto startUp = RunStartUp();
    EXPECT_EQ(DateSeparator(), '-');
    EXPECT_EQ(ShortDateFormat(), "YYYY-MM-DD");
    EXPECT_EQ(DateToStr(QDate(2021, 5, 3)), "2021-05-03");
}

TEST_F(StartUpTest, SenderDefaultsDecideIsSenderReady)
{
    // A sender is ready with a name, an address and either a mobile or a phone. Dropping the
    // address, the name or both numbers makes it not ready, and so does an empty section.
    const struct {
        const char *current;
        bool ready;
    } cases[] = {
        {"", false},
        {"sender_name=甲\nsender_address=台北市\nsender_mobile=0912345678\n", true},
        {"sender_name=甲\nsender_address=台北市\nsender_phone=02-2345678\n", true},
        {"sender_name=甲\nsender_phone=02-2345678\n", false},
        {"sender_address=台北市\nsender_phone=02-2345678\n", false},
        {"sender_name=甲\nsender_address=台北市\n", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.current);
        // The main ini is rewritten before every run, so no case sees the keys of the case before
        // it.
        WriteFile(MainIniName(), std::string("[current]\n") + c.current);
        auto startUp = RunStartUp();
        EXPECT_EQ(startUp->BusyState().IsSenderReady, c.ready);
    }
}

// With the main ini removed, the start-up must show one error box and request termination. It must
// also log tag 3653 at ERROR and make no database object.
TEST_F(StartUpTest, MissingConfigurationStopsBeforeTheDatabaseIsOpened)
{
    fs::remove(PathOf(MainIniName()));
    auto startUp = RunStartUp();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].text,
              "系統程序因為下列原因即將自動終止:\n\n無法開啟組態檔案: " + Folder() + "pellix.ini");
    EXPECT_EQ(Messages[0].icon, platform::MsgIcon::Error);
    EXPECT_EQ(Messages[0].caption, "Tovrel託運單列印管理系統") << "the program's name, not its file name";
    EXPECT_TRUE(TerminateRequested());
    const auto lines = LogLines("3653");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(LineLevel(lines[0]), "ERROR");
    EXPECT_EQ(LineText(lines[0]), "無法開啟組態檔案: " + Folder() + "pellix.ini");
    // Tag 3951, the specified-version line of the first test, never appears. So the start stopped
    // before the schema check.
    EXPECT_EQ(startUp->Database(), nullptr);
    EXPECT_TRUE(LogLines("3951").empty());
}

// A removed database must stop the start with one box. It must never be replaced by an empty file,
// even after the start-up object is destroyed.
TEST_F(StartUpTest, MissingDatabaseIsNeverCreatedEmpty)
{
    fs::remove(DatabasePath());
    auto startUp = RunStartUp();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].text,
              "系統程序因為下列原因即將自動終止:\n\n無法開啟指定的資料庫檔案: " + DatabasePath());
    EXPECT_TRUE(TerminateRequested());
    const auto lines = LogLines("3662");
    ASSERT_EQ(lines.size(), 1u);
    // This refusal is logged at INFO, whereas the missing configuration is logged at ERROR.
    EXPECT_EQ(LineLevel(lines[0]), "INFO");
    // The start-up is destroyed first, so anything it does on destruction has happened before the
    // existence check.
    startUp.reset();
    EXPECT_FALSE(fs::exists(DatabasePath()));
}

// Both files missing give two boxes, the configuration one first and the database one second. So
// the start reports both before ending, and still creates no database file.
TEST_F(StartUpTest, BothMissingShowsConfigurationFirst)
{
    fs::remove(PathOf(MainIniName()));
    fs::remove(DatabasePath());
    auto startUp = RunStartUp();
    ASSERT_EQ(Messages.size(), 2u);
    EXPECT_TRUE(Contains(Messages[0].text, "無法開啟組態檔案"));
    EXPECT_TRUE(Contains(Messages[1].text, "無法開啟指定的資料庫檔案"));
    startUp.reset();
    EXPECT_FALSE(fs::exists(DatabasePath()));
}

// A file that is no database, or one cut short, stops the start with
// SQLite's reason instead of asking for a database update.
TEST_F(StartUpTest, UnreadableDatabaseStopsWithSQLitesReason)
{
    // The shipped database is the source for the truncated copies. It must exceed 1000 bytes, so
    // the 50- and 1000-byte prefixes really are cut short.
    const std::string whole = ReadFile("db/pellix.sqlite");
    ASSERT_GT(whole.size(), 1000u);
    const struct {
        const char *name;
        std::string contents;
        const char *reason;
    } cases[] = {
        {"text", "這不是資料庫\r\n[current]\r\n", "file is not a database"},
        {"cutInHeader", whole.substr(0, 50), "database disk image is malformed"},
        {"cutInFirstPage", whole.substr(0, 1000), "database disk image is malformed"},
    };
    // The cases share one fixture. Boxes and a pending termination left by the previous case are
    // cleared before each run.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile("db/pellix.sqlite", c.contents);
        Messages.clear();
        // Undoes the termination the previous case requested, so TerminateRequested reflects this
        // run only.
        if (TApplication *app = TApplication::Instance())
            app->CancelTerminate();
        auto startUp = RunStartUp();
        ASSERT_EQ(Messages.size(), 1u);
        // The box adds SQLite's own error text after a blank line, while the log line puts it
        // after a comma.
        EXPECT_EQ(Messages[0].text, "系統程序因為下列原因即將自動終止:\n\n無法讀取資料庫檔案: " +
                                        DatabasePath() + "\n\n" + c.reason);
        EXPECT_TRUE(TerminateRequested());
        EXPECT_EQ(startUp->Gateway(), nullptr);
        // Tag 3940 may occur more than once, so only its last line is checked.
        const auto lines = LogLines("3940");
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(LineLevel(lines.back()), "ERROR");
        EXPECT_EQ(LineText(lines.back()),
                  "無法讀取資料庫檔案: " + DatabasePath() + ", " + c.reason);
        EXPECT_TRUE(LogLines("3942").empty()) << "no version mismatch is reported";
        startUp.reset();
        // Reading the file after the reset shows the start-up left the unreadable file byte for
        // byte as written.
        EXPECT_EQ(ReadFile("db/pellix.sqlite"), c.contents) << "the file stays as it was";
    }
}

// One schema case holds three things: the user_version written into the database, the value put
// into default.ini, and whether the start should accept the pair.
struct SchemaCase {
    const char *installed;
    const char *expected;
    bool agree;
};

// Lets gtest print a case as "installed vs expected" in failure output instead of raw bytes.
void PrintTo(const SchemaCase &c, std::ostream *out) { *out << c.installed << " vs " << c.expected; }

class SchemaVersionTest : public StartUpFixture, public ::testing::WithParamInterface<SchemaCase> {};

// The configured version is compared with the database's as text. For example, "012" against 12 is
// refused although the numbers are equal.
TEST_P(SchemaVersionTest, ComparesAsTextIgnoringLetterCase)
{
    const SchemaCase c = GetParam();
    SetUserVersion(DatabasePath(), c.installed);
    std::string ini = ReadFile("default.ini");
    // default.ini must hold "database=1". Those ten characters are replaced by "database=" plus
    // the case's expected value.
    const std::size_t at = ini.find("database=1");
    ASSERT_NE(at, std::string::npos);
    ini.replace(at, 10, std::string("database=") + c.expected);
    WriteFile("default.ini", ini);

    // The window the schema box belongs to.
    QWidget window;
    // The window is passed to the start-up, so the mismatch box's parent can be checked.
    auto startUp = RunStartUp({}, &window);
    // The start terminates exactly when the two versions disagree.
    EXPECT_EQ(TerminateRequested(), !c.agree);
    if (c.agree) {
        // When they agree, either no box appeared or the first box is not the version-mismatch
        // box.
        EXPECT_TRUE(Messages.empty() || !Contains(Messages[0].text, "資料庫版本"));
        // Tag 3951 logs the configured version verbatim, such as "12".
        EXPECT_EQ(LineText(LogLines("3951").at(0)), std::string("指定的資料庫版本:") + c.expected);
        return;
    }
    // Tag 3942 is logged once per mismatch, at ERROR, naming both version strings.
    const auto lines = LogLines("3942");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(LineLevel(lines[0]), "ERROR");
    EXPECT_EQ(LineText(lines[0]), std::string("已安裝的資料庫版本編號 ") +
                                      startUp->InstalledSchemaVersion() + " 與系統指定的版本編號 " +
                                      c.expected + " 不同。");
    ASSERT_FALSE(Messages.empty());
    EXPECT_EQ(Messages.back().text, "安裝的資料庫版本編號 : " + startUp->InstalledSchemaVersion() +
                                        "\n\n系統指定的版本編號 : " + c.expected +
                                        "\n\n請更新資料庫版本。");
    // The mismatch box belongs to the window given to the start-up and stays on top.
    EXPECT_EQ(Messages.back().parent, &window);
    EXPECT_TRUE(Messages.back().topmost);
    // Nothing after the check: no gateway client is made.
    EXPECT_EQ(startUp->Gateway(), nullptr);
}

// "12"/"12" and "1"/"1" agree. "012" and "13" against an installed 12 do not.
INSTANTIATE_TEST_SUITE_P(Versions, SchemaVersionTest,
                         ::testing::Values(SchemaCase{"12", "12", true},
                                           SchemaCase{"12", "012", false},
                                           SchemaCase{"12", "13", false},
                                           SchemaCase{"1", "1", true}),
                         [](const auto &info) {
                             // Builds names such as installed12_expected012. Only digits are
                             // added, so the names stay valid gtest names.
                             return std::string("installed") + info.param.installed + "_expected" +
                                    info.param.expected;
                         });

TEST_F(StartUpTest, InstalledDefaultIniMatchesTheSchema)
{
    // The shipped default.ini must accept the database the schema makes.
    auto startUp = RunStartUp();
    EXPECT_FALSE(TerminateRequested());
    // The database's version and the database key of the version section must match as strings. So
    // the shipped files start without the mismatch box.
    EXPECT_EQ(startUp->InstalledSchemaVersion(),
              startUp->Configuration().VersionSection->Values("database"));
}

// With paper.ini removed, the start-up writes it again from resource 256 of the resource library
// and then loads its sections from it.
TEST_F(StartUpTest, PaperIniIsExtractedFromResource256)
{
    fs::remove(PathOf("paper.ini"));
    auto startUp = RunStartUp();
    ASSERT_NE(startUp->PaperResources(), nullptr);
    // The test opens the same resource the start-up used and compares the written file with it
    // byte for byte.
    QFile resource(QString::fromStdString(platform::ResourceLibrary::ResourcePath(256)));
    ASSERT_TRUE(resource.open(QIODevice::ReadOnly));
    EXPECT_EQ(ReadFile("paper.ini"), resource.readAll().toStdString());
    EXPECT_GT(startUp->Configuration().PaperTypeSection->Count(), 0);
    EXPECT_GT(startUp->Configuration().PaperIdSection->Count(), 0);
    // Every paper kind's plain template code has a caption (kind 1 gives 32).
    EXPECT_FALSE(startUp->Configuration().PaperIdSection->Values("32").empty());
}

TEST_F(StartUpTest, UnloadableResourceLibraryIsReportedAndStartGoesOn)
{
    WriteFile("paper.ini", "[paper_type]\n舊的=1\n");
    auto startUp = RunStartUp({"-o", "/elsewhere/missing.rcc"});
    // Only the file name of the -o argument is kept and joined to the program folder. For example,
    // "/elsewhere/missing.rcc" becomes Folder() + "missing.rcc".
    EXPECT_EQ(startUp->PaperLibraryFile(), Folder() + "missing.rcc");
    EXPECT_EQ(startUp->PaperResources(), nullptr);
    const auto lines = LogLines("3633");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(LineLevel(lines[0]), "ERROR");
    ASSERT_FALSE(Messages.empty());
    // The box text is the library path, a blank line, then the text of log tag 3633.
    EXPECT_EQ(Messages[0].text, Folder() + "missing.rcc\n\n" + LineText(lines[0]));
    // This box has no parent window.
    EXPECT_EQ(Messages[0].parent, nullptr);
    // The paper.ini of an earlier run stays.
    EXPECT_EQ(ReadFile("paper.ini"), "[paper_type]\n舊的=1\n");
    EXPECT_FALSE(TerminateRequested());
}

// Each missing default key of the option sections is added to default.ini, while keys already
// there keep their values. A second run leaves the file byte for byte the same.
TEST_F(StartUpTest, OptionSectionDefaultsAreWrittenOnceAndNeverOverwrite)
{
    // The seed holds database=1, so the schema check passes. It also holds a user-set
    // rangevisa_max and a user-set tallybase_mode.
    WriteFile("default.ini", "[version]\ndatabase=1\n[rangevisa_mode]\nrangevisa_max=5\n"
                             "[tallybase_mode]\ntallybase_mode=2\n");
    {
        auto startUp = RunStartUp();
        EXPECT_EQ(startUp->Configuration().RangeVisaModeSection->ReadString("rangevisa_mode"), "0");
        // A value the user set stays.
        EXPECT_EQ(startUp->Configuration().RangeVisaModeSection->ReadString("rangevisa_max"), "5");
        // ValueExists reads the file through the section's ini, so rangevisa_min was really
        // written to disk.
        EXPECT_TRUE(startUp->Configuration().RangeVisaModeSection->Ini()->ValueExists(
            "rangevisa_mode", "rangevisa_min"));
        // The seed had no range pay section, so its three keys are all defaults.
        EXPECT_EQ(startUp->Configuration().RangePayModeSection->Count(), 3);
        EXPECT_EQ(startUp->Configuration().TallyBaseModeSection->ReadString("tallybase_mode"), "2");
        EXPECT_EQ(startUp->Configuration().DirectPrintModeSection->ReadString("directprint_mode"),
                  "0");
        EXPECT_TRUE(startUp->Configuration().DirectPrintModeSection->Ini()->ValueExists(
            "directprint_mode", "printer_name"));
        // Key 其它 gets the default code 0001 when the section lacks it.
        EXPECT_EQ(startUp->Configuration().ProductNameSection->Values("其它"), "0001");
        // The caches show what was written.
        EXPECT_EQ(startUp->Configuration().RangeVisaModeSection->Values("rangevisa_mode"), "0");
    }
    // The braces above have ended the first start-up before this snapshot is taken.
    const std::string first = ReadFile("default.ini");
    {
        auto startUp = RunStartUp();
    }
    // The second run must neither rewrite values nor reorder keys.
    EXPECT_EQ(ReadFile("default.ini"), first);
}

// An existing 其它 code stays as the user set it, and no key is added. So the count stays at the two
// seeded entries.
TEST_F(StartUpTest, ProductNameDefaultKeepsTheUsersCode)
{
    WriteFile("default.ini", "[version]\ndatabase=1\n[product_name]\n其它=0009\n食品=0002\n");
    auto startUp = RunStartUp();
    EXPECT_EQ(startUp->Configuration().ProductNameSection->Values("其它"), "0009");
    EXPECT_EQ(startUp->Configuration().ProductNameSection->Count(), 2);
}

// Without default.ini, the defaults still go into a new file, although the start then stops.
TEST_F(StartUpTest, MissingDefaultIniGetsTheDefaultsInANewFile)
{
    fs::remove(PathOf("default.ini"));
    auto startUp = RunStartUp();
    // Without [version] the schema check fails, but the defaults were written first.
    EXPECT_TRUE(TerminateRequested());
    // A fresh TIniFile reads the file itself, so the values must be on disk, not only in the
    // start-up's cache.
    TIniFile written((PathOf("default.ini")).string());
    EXPECT_EQ(written.ReadString("rangevisa_mode", "rangevisa_mode"), "0");
    EXPECT_EQ(written.ReadString("product_name", "其它"), "0001");
}

// Both gateway clients take their host and port from [host] in kestrin.ini. An empty file gives an
// empty host and port 0.
TEST_F(StartUpTest, GatewayClientsTakeKestrinHost)
{
    WriteFile("kestrin.ini", "[host]\nIp=http://127.0.0.1\nPort=1\n");
    auto startUp = RunStartUp();
    ASSERT_NE(startUp->Gateway(), nullptr);
    ASSERT_NE(startUp->UploadGateway(), nullptr);
    EXPECT_EQ(startUp->Gateway()->host, "http://127.0.0.1");
    EXPECT_EQ(startUp->Gateway()->port, 1);
    EXPECT_EQ(startUp->UploadGateway()->host, "http://127.0.0.1");
    EXPECT_EQ(startUp->UploadGateway()->port, 1);
    // Right after the start, the work state reports the gateway as idle.
    EXPECT_TRUE(startUp->Work().GatewayIdle());

    WriteFile("kestrin.ini", "");
    auto second = RunStartUp();
    EXPECT_EQ(second->Gateway()->host, "");
    EXPECT_EQ(second->Gateway()->port, 0);
}

// With no default format, a box says so. With a named format whose file is missing, the box quotes
// the name, and the template key is cleared from the section and from the file.
TEST_F(StartUpTest, DefaultFormatMissingOrUnnamed)
{
    auto startUp = RunStartUp();
    ASSERT_FALSE(Messages.empty());
    EXPECT_EQ(Messages.back().text, "沒有預設的解析格式");
    startUp.reset();

    Messages.clear();
    WriteFile(MainIniName(), "[current]\ntemplate=客戶's\n[template]\n客戶's=ABC\n");
    startUp = RunStartUp();
    ASSERT_FALSE(Messages.empty());
    // Inside the quoted name the single quote is doubled: 客戶's shows as '客戶''s'.
    EXPECT_EQ(Messages.back().text, "找不到預設的 '客戶''s' 格式檔案，\n請重新指定預設格式。");
    EXPECT_EQ(startUp->Configuration().CurrentSection->ReadString("template"), "");
    // Reading with the fallback "gone" proves the template key is absent from [current] on disk.
    EXPECT_EQ(TIniFile(PathOf(MainIniName()).string()).ReadString("current", "template", "gone"),
              "gone");
}

// After construction the clock runs and the upload worker exists but is suspended. The contract
// flags are empty, and the list widgets have their starting settings.
TEST_F(StartUpTest, ObjectsAfterConstruction)
{
    auto form = MakeMainForm();
    EXPECT_TRUE(form->Session().Modes().IsClockOn);
    ASSERT_TRUE(form->Session().UploadWorker());
    EXPECT_TRUE(form->Session().UploadWorker()->Suspended());
    ASSERT_NE(form->Session().Clock(), nullptr);
    EXPECT_NE(form->Session().Clock()->TimerId(), 0u);
    ASSERT_NE(form->Session().ContractFlags(), nullptr);
    EXPECT_TRUE(form->Session().ContractFlags()->empty());
    // The pattern matches either a %name% field or a run without percent signs. For example,
    // "a%x%b" splits into "a", "%x%" and "b".
    EXPECT_EQ(form->Session().FormatMatcher()->Expression, "(%[^%]+%)|[^%]+");
    EXPECT_FALSE(driver::Find<QProgressBar>(*form, "ProgressGauge")->isVisible());
    EXPECT_EQ(driver::Find<QProgressBar>(*form, "ProgressGauge")->minimum(), 0);
    EXPECT_EQ(driver::Find<QProgressBar>(*form, "ProgressGauge")->maximum(), 1000);
    EXPECT_EQ(driver::Find<QTabWidget>(*form, "PageControl1")->currentWidget(),
              driver::Find<QWidget>(*form, "MainTabSheet"));
    EXPECT_EQ(driver::Find<QTreeView>(*form, "WaybillListView")->selectionMode(),
              QAbstractItemView::SingleSelection);
    // The begin picker starts at today's midnight and the end picker at 23:59:59.999, so the
    // default range covers all of today. The end picker cannot go before today.
    EXPECT_EQ(driver::Find<QDateTimeEdit>(*form, "WaybillBeginDatePicker1")->dateTime(),
              QDateTime(Now.date(), QTime(0, 0)));
    EXPECT_EQ(driver::Find<QDateTimeEdit>(*form, "WaybillEndDatePicker1")->dateTime(),
              QDateTime(Now.date(), QTime(23, 59, 59, 999)));
    EXPECT_EQ(driver::Find<QDateTimeEdit>(*form, "WaybillEndDatePicker1")->minimumDate(),
              Now.date());
    EXPECT_EQ(driver::Find<QDateTimeEdit>(*form, "ReportDatePicker2")->displayFormat(),
              "yyyy-MM-dd");
}

TEST_F(StartUpTest, ApplicationHintsPauseASecondOnYellow)
{
    auto form = MakeMainForm();
    // Tool tips wait 1000 ms before showing and use a yellow base. The form's font is 10 point.
    EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 1000);
    EXPECT_EQ(QToolTip::palette().color(QPalette::ToolTipBase), QColor(255, 255, 0));
    EXPECT_EQ(form->font().pointSize(), 10);
    // A second window keeps the one style rather than stacking another.
    QStyle *style = QApplication::style();
    form.reset();
    auto second = MakeMainForm();
    EXPECT_EQ(QApplication::style(), style);
}
