/*
 * These tests drive the receiver buttons of the settings page's database tab against a real
 * application folder and database, either by clicking them in a started session or by running the
 * import and workbook commands on their own. The fixture replaces the file picker with a handler
 * that records each request and answers with Picked, so a test sets Picked before a click or Run,
 * and an unset Picked acts as a cancelled dialog. The boxes the commands show are checked through
 * Messages, and log lines are read back by tag through Texts. Book() reads the stored customer
 * rows. Session and Page exist only after NewTab.
 */
#include "AppFolderFixture.h"
#include "ProgramBoxes.h"
#include "ReceiverBook.h"
#include "ReceiverFiles.h"
#include "ServiceKit.h"
#include "SessionKit.h"

#include "app/BusyState.h"
#include "app/ImportWorkspace.h"
#include "entry/ReceiverFileImport.h"
#include "entry/ReceiverWorkbooks.h"
#include "foundation/BusyCoordinator.h"
#include "foundation/IniFile.h"
#include "foundation/Myregexpr.h"
#include "foundation/TypedList.h"
#include "gui/entry/ReceiverPage.h"
#include "import/FormatExpression.h"
#include "platform/AppFolder.h"
#include "platform/FilePicker.h"
#include "platform/excel/WorkbookFiles.h"
#include "store/Customer.h"
#include "store/Waybilldb.h"
#include "WindowDriver.h"

#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The receiver buttons of the settings page's database tab over a real
// application folder: clicked on the receiver page on the program's start, or
// the commands behind them run on their own; the file picker answers with the
// test's file.
class ReceiverWindowTest : public AppFolderFixture {
protected:
    void SetUp() override
    {
        AppFolderFixture::SetUp();
        Kit = std::make_unique<ServiceKit>();
        // The fixture's own matcher and evaluator are bound together here, before NewImport hands
        // them to the import command.
        BindFormatMatcher(Matcher, Evaluator);
        // The csv folder is created so the workbook commands have an existing folder to write
        // into; a folder that does not exist makes them refuse, as the last test checks.
        std::filesystem::create_directories(PathOf("out"));
        SetIni("directory", "CsvFolder", Folder() + "out/");
        // Every request is kept so tests can check its title, filter and starting folder; the
        // handler returns whatever Picked holds at that moment, and an empty Picked stands for a
        // cancelled dialog.
        platform::SetPickHandler([this](const platform::PickRequest &request) {
            Picks.push_back(request);
            return Picked;
        });
    }
    void TearDown() override
    {
        // The page is destroyed before the session whose window and services it was built on, and
        // both before Kit; the picker handler is reset because it captures this fixture.
        Page.reset();
        Session.reset();
        Kit.reset();
        platform::ResetPickHandler();
        AppFolderFixture::TearDown();
    }

    // Written through the started program's configuration, which reads it from then on.
    void SetIni(const std::string &section, const std::string &key, const std::string &value)
    {
        // Writing through the running configuration and then flushing it to the file means the
        // started program and a later TIniFile opened on the same file both see the value.
        TIniFile &main = *Kit->Config.MainIni;
        main.WriteString(section, key, value);
        main.UpdateFile();
    }

    std::vector<std::string> Texts(const std::string &tag) const
    {
        std::vector<std::string> texts;
        // Each logged line under the tag becomes "LEVEL text", the form the tests compare against.
        for (const std::string &line : LogLines(tag))
            texts.push_back(apptest::LineLevel(line) + " " + apptest::LineText(line));
        return texts;
    }

    // The receiver page on the program's start, its groups on a tab of the
    // host window; the start-up boxes (no import format here) are behind it.
    SessionKit &NewTab()
    {
        Session = std::make_unique<SessionKit>(std::vector<std::string>{Folder() + kBaseName, "-t"});
        SessionKit &kit = *Session;
        Page = std::make_unique<TReceiverPage>(kit.Host(), kit.Ui(), kit.Settings(), kit.WorkState(), kit.Facts(),
                                               kit.Connections(), kit.Imports());
        SessionKit::Stages stages;
        // The build stage places the receiver groups on a new central widget of the session's
        // window, so the driver can find the buttons by object name.
        stages.build = [this, &kit] {
            auto *tab = new QWidget(&kit.Window());
            kit.Window().setCentralWidget(tab);
            Page->BuildReceiverGroups(tab, new QVBoxLayout(tab));
        };
        // The import page's binding, which the receiver rows evaluate through.
        stages.importFormat = [&kit] {
            kit.Imports().CreateImportFormat();
            BindFormatMatcher(*kit.Imports().FormatMatcher(), *kit.Imports().FormatExpression());
        };
        // Messages is cleared after start-up, so boxes shown while the program starts don't count
        // toward a test's totals.
        EXPECT_TRUE(kit.Construct(std::move(stages)));
        Messages.clear();
        return kit;
    }

    // The import command as the window runs it, without the window: the
    // test's busy state, the folder's database and the recorded boxes.
    std::unique_ptr<TReceiverFileImport> NewImport()
    {
        // Each run gets its own TWaybillDb on the kit's database file through this factory,
        // instead of sharing Kit's connection.
        const auto openDatabase = [this] {
            return std::make_unique<TWaybillDb>(Kit->DatabaseFile(), Kit->ProcessId());
        };
        return std::make_unique<TReceiverFileImport>(
            TReceiverImportSources{Matcher, Evaluator, Receivers, openDatabase, Kit->Logger(),
                                   Kit->ProcessId(), Work},
            Boxes());
    }
    // The workbook commands with the csv folder and account the main ini holds now.
    TReceiverWorkbooks NewWorkbooks()
    {
        const TConfiguration &config = Kit->Config;
        Messages.clear();
        // The folder and account are read when this is called, so a SetIni just before
        // NewWorkbooks changes what the commands use; Messages is also cleared first, so only the
        // commands' own boxes are counted.
        return TReceiverWorkbooks({Kit->Database(), FolderSetting(config, "CsvFolder"),
                                   config.CurrentSection->ReadString("account_id"), Kit->Logger(),
                                   Kit->ProcessId(), Work},
                                  Boxes());
    }
    static TReceiverBookServices Boxes()
    {
        // Only showBox is set, pointing at the program's boxes, so the commands' messages are
        // recorded in the same way as the window's.
        TReceiverBookServices services;
        services.showBox = ProgramBoxes();
        return services;
    }

    std::vector<std::string> Book() const { return BookRows(DatabasePath()); }

    std::unique_ptr<ServiceKit> Kit;
    std::unique_ptr<SessionKit> Session;
    std::unique_ptr<TReceiverPage> Page;
    // The test's own: its cases set and read the flags directly.
    TBusyCoordinator Work;
    TMyRegExpr Matcher;
    TFormatExpression Evaluator;
    TTypedList<TCustomer> Receivers{true};
    std::optional<std::string> Picked;
    std::vector<platform::PickRequest> Picks;
    // This holds the receiver files the tests generate and hand to the picker.
    TestFolder files;
};

// There are three receivers: C002 has no phone and C003 has no mobile, which checks how empty
// cells are stored.
const ReceiverRows kRows{
    {"C001", "王小明", "台北市信義區市府路1號", "0227208889", "0912345678"},
    {"C002", "李大華", "新北市板橋區中山路一段161號", "", "0933000111"},
    {"C003", "陳美麗", "高雄市苓雅區四維三路2號", "077995678", ""},
};

TEST_F(ReceiverWindowTest, ImportOfThreeRowsTellsTheUserAndLogsEachStep)
{
    SessionKit &kit = NewTab();
    // Picked must be set before the click, because the picker is asked during the click itself.
    Picked = MakeReceiverFile(files, "receivers", ReceiverFileKind::Xls, kRows);
    driver::Click(kit.Window(), "CustomerImportButton");

    ASSERT_EQ(Picks.size(), 1u);
    EXPECT_EQ(Picks[0].kind, platform::PickKind::OpenFile);
    EXPECT_EQ(Picks[0].title, "開啟檔案");
    // The Excel filter entry must accept both .xls and .xlsx, and an upper-case extension too.
    for (const char *name : {"收件人.xls", "收件人.xlsx", "收件人.XLSX"})
        EXPECT_TRUE(apptest::FilterEntryShows(Picks[0].filter, "Excel", name)) << name << " in " << Picks[0].filter;
    // With no earlier choice, the dialog starts in the application folder.
    EXPECT_EQ(Picks[0].directory, Folder());
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].text, "已經從檔案 " + *Picked + "\n\n匯入 3 筆收件人資料。");
    EXPECT_EQ(Messages[0].caption, "開啟訂單檔案");
    EXPECT_EQ(Messages[0].icon, platform::MsgIcon::Information);
    EXPECT_EQ(Book().size(), 3u);
    // Each of these three tags gets exactly one line: the file name, the commit count and the
    // elapsed time.
    EXPECT_EQ(Texts("12049"), std::vector<std::string>{"INFO 匯入收件人資料檔案 " + *Picked});
    EXPECT_EQ(Texts("12156"), std::vector<std::string>{"INFO 3 筆資料 commit"});
    ASSERT_EQ(Texts("12181").size(), 1u);
    // The seconds of the elapsed time vary, so rfind(..., 0) == 0 checks only the fixed prefix.
    EXPECT_EQ(Texts("12181")[0].rfind("INFO 從檔案" + *Picked + "匯入3筆收件人資料，使用時間:0 時 0 分 ", 0), 0u);
    EXPECT_EQ(driver::Text(kit.Window(), "StatusTextPanel")
                  .toStdString()
                  .rfind("收件人匯入資料使用時間 : 0 時 0 分 ", 0),
              0u);
    // The import page's receiver list holds the three rows as well as the book, so the dialogs
    // built on it see them.
    EXPECT_EQ(kit.Imports().ImportCustomers()->Count(), 3);
    // Once the import ends, the Importing flag is released and the progress gauge is hidden again.
    EXPECT_FALSE(kit.Work().UnderWay(TBusy::Importing));
    EXPECT_FALSE(driver::Find<QProgressBar>(kit.Window(), "ProgressGauge")->isVisible());

    // The next click starts in the folder of the file chosen last.
    Picked.reset();
    driver::Click(kit.Window(), "CustomerImportButton");
    EXPECT_EQ(Picks.back().directory, files.path());
    EXPECT_EQ(Messages.size(), 1u);
}

// Every kind of receiver file a user picks gives the same count and message;
// a second import of the same file updates instead of adding.
TEST_F(ReceiverWindowTest, EveryFileKindImportsWithTheSameMessage)
{
    // One command object runs all three kinds in turn, so the Xlsx and Csv runs meet codes already
    // stored by the Xls run.
    auto import = NewImport();
    for (ReceiverFileKind kind : {ReceiverFileKind::Xls, ReceiverFileKind::Xlsx, ReceiverFileKind::Csv}) {
        SCOPED_TRACE(ExtensionOf(kind));
        Messages.clear();
        Picked = MakeReceiverFile(files, "kind", kind, kRows);
        import->Run(nullptr);
        ASSERT_EQ(Messages.size(), 1u);
        EXPECT_EQ(Messages[0].text, "已經從檔案 " + *Picked + "\n\n匯入 3 筆收件人資料。");
        // The first import inserts empty cells as NULL, later ones update them to ''.
        const std::string empty = kind == ReceiverFileKind::Xls ? "<null>" : "";
        EXPECT_EQ(Book(), (std::vector<std::string>{
                              "C001|王小明|台北市信義區市府路1號|0227208889|0912345678",
                              "C002|李大華|新北市板橋區中山路一段161號|" + empty + "|0933000111",
                              "C003|陳美麗|高雄市苓雅區四維三路2號|077995678|" + empty}));
    }
}

TEST_F(ReceiverWindowTest, CancelledDialogChangesNothing)
{
    // Picked is still unset, so the picker is cancelled: there is one request, and no message, log
    // line or row.
    auto import = NewImport();
    import->Run(nullptr);
    EXPECT_TRUE(Messages.empty());
    EXPECT_TRUE(Texts("12049").empty());
    EXPECT_TRUE(Book().empty());
    EXPECT_EQ(Picks.size(), 1u);

    // A click while an import reads its file (the window stays responsive) starts none.
    const TBusyHold importing = Work.Hold(TBusy::Importing);
    Picked = MakeReceiverFile(files, "again", ReceiverFileKind::Csv, kRows);
    import->Run(nullptr);
    EXPECT_EQ(Picks.size(), 1u);
    EXPECT_TRUE(Book().empty());
}

TEST_F(ReceiverWindowTest, BlankRowStopsTheImportWithItsWarning)
{
    // Row 4 is all blank, so the import stops there and never reads C005; only the three rows
    // above the gap reach the book.
    Picked = MakeReceiverFile(files, "gap", ReceiverFileKind::Csv,
                              {kRows[0], kRows[1], kRows[2], {"", "", ""}, {"C005", "不讀"}});
    NewImport()->Run(nullptr);
    EXPECT_EQ(Texts("948"), std::vector<std::string>{"WARNING 第 4 行不轉換，因為所有儲存格都是空白"});
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_NE(Messages[0].text.find("匯入 3 筆"), std::string::npos);
    EXPECT_EQ(Book().size(), 3u);
}

TEST_F(ReceiverWindowTest, RowsTheDatabaseRefusesAreNamedAndNotCounted)
{
    // The trigger aborts only the insert of C003, so one of the three rows fails in the store.
    RunSql(DatabasePath(), "CREATE TRIGGER refuse BEFORE INSERT ON customers WHEN NEW.code = 'C003' "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    Picked = MakeReceiverFile(files, "refused", ReceiverFileKind::Xlsx, kRows);
    NewImport()->Run(nullptr);
    ASSERT_EQ(Messages.size(), 2u);
    EXPECT_EQ(Messages[0].icon, platform::MsgIcon::Error);
    EXPECT_NE(Messages[0].text.find("第 3 行"), std::string::npos);
    EXPECT_NE(Messages[1].text.find("匯入 2 筆收件人資料"), std::string::npos);
    EXPECT_EQ(Texts("12156"), std::vector<std::string>{"INFO 2 筆資料 commit"});
    EXPECT_EQ(Book().size(), 2u);
}

TEST_F(ReceiverWindowTest, EmptyFileIsRolledBackWithoutAMessage)
{
    // A file whose only row is blank gives no receivers, so the transaction is rolled back and
    // logged as an error with no box shown, while the timing line is still written.
    Picked = MakeReceiverFile(files, "empty", ReceiverFileKind::Csv, {{"", ""}});
    NewImport()->Run(nullptr);
    EXPECT_TRUE(Messages.empty());
    EXPECT_EQ(Texts("12162"), std::vector<std::string>{"ERROR 0 筆資料 rollback"});
    EXPECT_EQ(Texts("12181").size(), 1u);
}

TEST_F(ReceiverWindowTest, UnreadableFileGivesTheBusyStateBack)
{
    SessionKit &kit = NewTab();
    // Reading this path fails, yet the busy flag and the gauge must still be reset, an error box
    // shown and no timing logged.
    Picked = files.file("nothing-here.xls");
    driver::Click(kit.Window(), "CustomerImportButton");
    EXPECT_FALSE(kit.Work().UnderWay(TBusy::Importing));
    EXPECT_FALSE(driver::Find<QProgressBar>(kit.Window(), "ProgressGauge")->isVisible());
    ASSERT_FALSE(Messages.empty());
    EXPECT_EQ(Messages.back().icon, platform::MsgIcon::Error);
    EXPECT_TRUE(Texts("12181").empty());
}

TEST_F(ReceiverWindowTest, SampleAndExportWorkbooksGoIntoTheCsvFolder)
{
    SessionKit &kit = NewTab();
    // Both workbooks are named from the csv folder set in SetUp and the current account code,
    // which here gives the prefix 8012345678.
    const std::string out = Folder() + "out/";
    driver::Click(kit.Window(), "btnExportReceiverSample");
    const std::string sample = out + "8012345678_收件人資料.xls";
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].text, "匯出收件人資料格式範本檔 " + sample);
    EXPECT_EQ(Messages[0].caption, "匯出收件人資料格式範本檔");
    EXPECT_EQ(Texts("12397"), std::vector<std::string>{"INFO 匯出收件人資料格式範本檔 " + sample});
    // The sample's first cell holds the first header caption.
    EXPECT_EQ(excel::ReadWorkbookFile(sample)->SheetAt(1)->At(1, 1).text, "收件人代碼");

    // Of the three rows inserted, one has an empty phone and mobile and one has a NULL mobile.
    RunSql(DatabasePath(), "INSERT INTO customers (code,name,address,phone,mobile) VALUES "
                           "('001','甲','地址一','0200','0900'),('002','乙','地址二','',''),"
                           "('003','丙','地址三','03',NULL)");
    driver::Click(kit.Window(), "btnExportReceiverData");
    const std::string exported = out + "8012345678_匯出收件人資料.xls";
    ASSERT_EQ(Messages.size(), 2u);
    EXPECT_EQ(Messages[1].text, "匯出收件人資料 " + exported);
    EXPECT_EQ(Messages[1].caption, "匯出收件人資料");
    EXPECT_EQ(Texts("13287"), std::vector<std::string>{"INFO 收件人資料帶入查詢結果，筆數=3"});
    EXPECT_EQ(Texts("13374"), std::vector<std::string>{"INFO 匯出收件人資料 " + exported});
    const auto book = excel::ReadWorkbookFile(exported);
    // The export has no header row: A1 is the first code, and a last used row of 3 means one row
    // for each receiver.
    EXPECT_EQ(book->SheetAt(1)->At(1, 1).text, "001");
    EXPECT_EQ(book->SheetAt(1)->At(1, 4).text, "0200");
    EXPECT_EQ(book->SheetAt(1)->Used().lastRow, 3);
    EXPECT_FALSE(kit.Work().UnderWay(TBusy::Reporting));
    EXPECT_FALSE(driver::Find<QProgressBar>(kit.Window(), "ProgressGauge")->isVisible());
}

TEST_F(ReceiverWindowTest, EmptyBookMakesNoWorkbook)
{
    // With no receivers, the export logs a count of 0, shows one box and leaves the folder empty.
    NewWorkbooks().ExportBook();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].text, "沒有任何收件人資料。");
    EXPECT_EQ(Texts("13287"), std::vector<std::string>{"INFO 收件人資料帶入查詢結果，筆數=0"});
    EXPECT_TRUE(std::filesystem::is_empty(PathOf("out")));
}

// Without a usable folder or account no file is written and no success logged.
TEST_F(ReceiverWindowTest, WorkbooksNeedAnExistingFolderAndAnAccountCode)
{
    // One receiver is stored, so ExportBook would have data to write if the folder and account
    // were usable.
    RunSql(DatabasePath(), "INSERT INTO customers (code,name) VALUES ('001','甲')");
    struct Case {
        const char *name;
        std::string section, key, value;
    };
    // The cases are a folder that does not exist, an empty folder setting, and an account code
    // that would lead out of the folder.
    const Case cases[] = {
        {"missing folder", "directory", "CsvFolder", Folder() + "gone/"},
        {"empty folder", "directory", "CsvFolder", ""},
        {"account leaving the folder", "current", "account_id", "../../evil"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The value on disk is read before it is overwritten and is written back at the end, so
        // each case starts from the usable settings.
        const std::string kept = TIniFile(Folder() + MainIniName()).ReadString(c.section, c.key);
        SetIni(c.section, c.key, c.value);
        TReceiverWorkbooks books = NewWorkbooks();
        books.ExportSample();
        books.ExportBook();
        // Each command shows one error box, two in all, and neither success line is logged.
        ASSERT_EQ(Messages.size(), 2u);
        for (const auto &message : Messages)
            EXPECT_EQ(message.icon, platform::MsgIcon::Error);
        EXPECT_TRUE(Texts("12397").empty());
        EXPECT_TRUE(Texts("13374").empty());
        EXPECT_TRUE(std::filesystem::is_empty(PathOf("out")));
        EXPECT_FALSE(Work.UnderWay(TBusy::Reporting));
        SetIni(c.section, c.key, kept);
    }
}

} // namespace
