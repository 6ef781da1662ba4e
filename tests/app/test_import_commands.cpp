// Order files into stored waybills: the file conversion through its service,
// and through the main window the folder import with its backup folder, the
// single-file import and the count of waiting files, against the gateway
// stand-in, a real database and workbooks made here; and files that are no
// workbook on every road that reads a file.
#include "test_import_fixture.h"
#include "gui/shell/MainFrm.h"
#include "WindowDriver.h"
#include "entry/ReceiverFileImport.h"
#include "import/SampleWorkbook.h"
#include "gui/import/ImportPage.h"
#include "store/Customer.h"

// ---- The file conversion --------------------------------------------------------------

TEST_F(ImportCommandsTest, AFileIsRoutedAndStoredInOneTransaction)
{
    // Autosaving receivers is switched on so each stored waybill also writes a receiver book
    // entry, which the customers count below depends on.
    SetMainIni("current", "is_autosave_receiver", "1");
    WriteFile("default.ini", ReadFile("default.ini") + "\r\n");
    TIniFile defaults(PathOf("default.ini").string());
    // Tally mode "1" makes the conversion ask the gateway for a delivery base after routing, so
    // delivery_base gets filled.
    defaults.WriteString("tallybase_mode", "tallybase_mode", "1");
    defaults.UpdateFile();
    auto import = MakeServices();
    // Three rows: a Taipei row with an empty account cell, an address that routes nowhere with an
    // all-zero account, and a second Taipei row for the same receiver with its own account.
    const std::string path = Workbook(Folder() + "orders.xlsx", {Row("王小明", kTaipei, "100"),
                                                                  Row("陳大文", "無地址", "", "0000000000"),
                                                                  Row("王小明", kTaipei, "200", "8023456789")});
    // Convert answers the number of waybills stored, here all three rows of the file.
    EXPECT_EQ(import->FileImport().Convert(path, false, false), 3);
    // The streamed text is only evaluated when the expectation fails, so front() is read only when
    // a message exists.
    EXPECT_TRUE(Messages.empty()) << Messages.front().text;
    // Stored returns one map per waybill row with the named columns as text; a NULL column reads
    // as "<null>", as the delivery_base check of the second row shows.
    const auto rows = Stored({"receiver_name", "receiver_tovrel5", "delivery_base", "dept_id", "dept_name",
                              "account_id", "product_price", "visa_print", "sender_name"});
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].at("receiver_tovrel5"), "10048");
    EXPECT_EQ(rows[0].at("delivery_base"), "AB");
    EXPECT_EQ(rows[0].at("dept_name"), "台北營業所");
    EXPECT_EQ(rows[0].at("account_id"), "8012345678") << "the default account fills an empty cell";
    EXPECT_EQ(rows[0].at("sender_name"), "寄件商店") << "defaults are filled as each is stored";
    EXPECT_EQ(rows[1].at("receiver_tovrel5"), "00000") << "no routing code answered";
    EXPECT_EQ(rows[1].at("delivery_base"), "<null>") << "no base is asked for 00000";
    EXPECT_EQ(rows[2].at("account_id"), "8023456789");
    // The two Taipei rows differ in account: two routing questions, one base question.
    EXPECT_EQ(Sim->requests("query_tovrel5_utf8_undispatch_tempcodev3").size(), 3u);
    EXPECT_EQ(Sim->requests("query_base").size(), 1u);
    EXPECT_EQ(rows[2].at("delivery_base"), "AB");
    // Both Taipei rows name the same receiver, so three waybills give two receiver book entries.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM customers"), "2") << "one receiver book entry per receiver";
    // Tag 2193 is the commit line; it carries the count of waybills committed.
    EXPECT_EQ(Texts("2193"), std::vector<std::string>{"3 筆資料 commit"});
    EXPECT_EQ(Texts("2221"), std::vector<std::string>{"從檔案" + path + "匯入3筆託運單資料，使用時間:0 時 0 分 0 秒"});
    // After Convert returns, the importing flag is cleared and the gateway is free again, whatever
    // the outcome.
    EXPECT_FALSE(import->Work.UnderWay(TBusy::Importing));
    EXPECT_TRUE(import->Work.GatewayIdle());
    // The converted list is held by the services until the next Convert replaces it.
    EXPECT_EQ(import->Waybills.Count(), 3) << "the waybills stay until the next file";
}

// Each case is a file the conversion refuses as a whole: Convert returns 0, exactly one error box
// opens with the file name, and no routing look-up or transaction takes place.
TEST_F(ImportCommandsTest, ARefusedFileStoresNothing)
{
    struct Case {
        const char *name;
        Rows rows;
        std::string box;  // a part of the one box shown
        const char *tag;  // the ERROR line written, or ""
        std::string line; // a part of that line
    };
    // Four good rows and a fifth whose collection amount of 250000 exceeds the cap; the refusal of
    // one row keeps the other four from being stored as well.
    Rows ruleBroken = NumberedRows(4);
    ruleBroken.push_back(Row("第五筆", kTaipei, "250000"));
    const Case cases[] = {
        {"third_row_unconvertible",
         {Row("一"), Row("二"), Row("三", ""), Row("四", kTaipei, "0", "bad")},
         "\n\n轉換結果 :\n\t訊息 : 收件人地址不能空白\n\t資料表欄位 :  (receiver_address)", "1448",
         "儲存格:'B3' 內容:'' 訊息:'收件人地址不能空白'"},
        {"unregistered_account", {Row("一"), Row("二", kTaipei, "0", "8099999999")},
         "\n訂單指定的契客代號 '8099999999' 不是系統登記的有效帳號。", "1491", " 指定的契客代號 '8099999999' 不是系統登記的有效帳號"},
        {"rule_on_the_fifth", ruleBroken, "有一筆訂單的代收金額 250,000 元(複數件 1) 超過代收金額上限", "", ""},
    };
    auto import = MakeServices();
    // One services object serves every case; Messages and the gateway's request record are cleared
    // first, so counts apply to the current case only.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Messages.clear();
        Sim->reset();
        const std::string path = Workbook(Folder() + c.name + ".xlsx", c.rows);
        EXPECT_EQ(import->FileImport().Convert(path, false, false), 0);
        ASSERT_EQ(Messages.size(), 1u);
        EXPECT_NE(Messages[0].text.find(c.box), std::string::npos) << Messages[0].text;
        // rfind with position 0 is a prefix test: the box must begin with "檔案 : " followed by the
        // path.
        EXPECT_EQ(Messages[0].text.rfind("檔案 : " + path, 0), 0u) << Messages[0].text;
        EXPECT_EQ(Messages[0].caption, "轉換訂單檔案");
        EXPECT_EQ(Messages[0].icon, platform::MsgIcon::Error);
        // An empty tag means the case writes no ERROR line, as for the collection-cap refusal.
        if (*c.tag) {
            const auto texts = Texts(c.tag);
            ASSERT_FALSE(texts.empty());
            EXPECT_NE(texts.back().find(c.line), std::string::npos) << texts.back();
        }
        // Refusal happens before routing, so the gateway is never asked for a routing code.
        EXPECT_TRUE(Sim->requests("query_tovrel5_utf8_undispatch_tempcodev3").empty()) << "no routing look-up";
        // Tag 2221 is the summary line; it is written even for a refused file, with a count of 0.
        EXPECT_NE(Texts("2221").back().find("匯入0筆託運單資料"), std::string::npos);
    }
    // Refusals come before a transaction is opened, so no rollback line (tag 2199) appears in any
    // case.
    EXPECT_TRUE(Stored().empty());
    EXPECT_TRUE(Texts("2199").empty()) << "no transaction was begun";
}

// IsAccountAgent switches between the editions: without it an account must be in the registered
// list, with it any ten-character account passes but other lengths and a missing account are
// refused.
TEST_F(ImportCommandsTest, AccountsOfBothEditions)
{
    struct Case {
        const char *name;
        bool station;
        bool emptyAccountList;
        std::vector<std::string> accounts; // one waybill each; "-" leaves the cell and default empty
        std::string box;                  // "" when the file is stored
        const char *tag;
    };
    const Case cases[] = {
        {"registered_any_order", false, false, {"8023456789", "0000000000", "8012345678", ""}, "", ""},
        {"lower_case_registered", false, false, {"8034567890"}, "", ""},
        {"third_account", false, false, {"8012345678", "8045678901"},
         "\n訂單指定的契客代號 '8045678901' 不是系統登記的有效帳號。", "1491"},
        {"empty_list_refuses_zeros", false, true, {"0000000000"}, "'0000000000' 不是系統登記的有效帳號", "1491"},
        {"station_ten_digits", true, false, {"8012345678", "8099999999"}, "", ""},
        {"station_nine", true, false, {"801234567"}, "\n訂單指定契客代號必須是10個字元長度。", "1520"},
        {"station_letters", true, false, {"80123456'X"}, "\n訂單指定契客代號必須是10個字元長度。", "1520"},
        {"station_missing", true, false, {"-"}, "\n必須指定託運單的契客代號。", "1532"},
    };
    // The log keeps growing across cases, so the line count per tag is remembered to check that
    // each refusal adds exactly one line.
    std::map<std::string, std::size_t> linesBefore;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The main settings are edited before MakeServices, since the services read them when they
        // start.
        TIniFile ini(PathOf(MainIniName()).string());
        if (c.emptyAccountList)
            ini.EraseSection("account_id");
        if (c.accounts.front() == "-")
            ini.DeleteKey("current", "account_id");
        ini.UpdateFile();
        // The database is shared by all cases, so waybills from a stored case are removed before
        // the next one.
        Sql("DELETE FROM waybill");
        auto import = MakeServices();
        import->Busy.IsAccountAgent = c.station;
        Rows rows;
        for (const auto &account : c.accounts)
            rows.push_back(Row("收件人", kTaipei, "0", account == "-" ? "" : account));
        const std::string path = Workbook(Folder() + c.name + ".xlsx", rows);
        const int stored = import->FileImport().Convert(path, false, false);
        // Storage is all or nothing: a stored file counts every row, a refused one counts 0.
        EXPECT_EQ(stored, c.box.empty() ? int(rows.size()) : 0);
        EXPECT_EQ(Stored().size(), std::size_t(stored));
        if (c.box.empty()) {
            // Cases that store leave the settings untouched, so skipping the restore at the end of
            // the loop is harmless.
            EXPECT_TRUE(Messages.empty()) << Messages.front().text;
            continue;
        }
        ASSERT_EQ(Messages.size(), 1u);
        EXPECT_NE(Messages[0].text.find(c.box), std::string::npos) << Messages[0].text;
        // The refusal adds one line under its tag; for example, the second 1491 case expects one
        // more line than the first left.
        EXPECT_EQ(Texts(c.tag).size(), linesBefore[c.tag] + 1);
        linesBefore[c.tag] = Texts(c.tag).size();
        // The next case starts from the installed lists again.
        MatchGatewayAccounts();
    }
}

// In the station edition an empty first row ends the file quietly: no box, 0 stored, and the
// transaction already opened is rolled back empty.
TEST_F(ImportCommandsTest, StationBlankFirstRowRollsBackAnEmptyTransaction)
{
    auto import = MakeServices();
    import->Busy.IsAccountAgent = true;
    // The empty braces make a first row with no cells at all.
    const std::string path = Workbook(Folder() + "blank.xlsx", {{}, Row("一")});
    EXPECT_EQ(import->FileImport().Convert(path, false, false), 0);
    EXPECT_TRUE(Messages.empty());
    EXPECT_EQ(Texts("2199"), std::vector<std::string>{"0 筆資料 rollback"});
}

TEST_F(ImportCommandsTest, AFailedInsertRollsBackTheWholeFile)
{
    // The trigger aborts the insert of the seventh numbered receiver, failing the file part-way
    // through its transaction.
    Sql("CREATE TRIGGER refuse BEFORE INSERT ON waybill WHEN NEW.receiver_name = '收件人7' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // Receiver entries are autosaved inside the same transaction, so they must disappear with the
    // rollback too.
    SetMainIni("current", "is_autosave_receiver", "1");
    auto import = MakeServices();
    const std::string path = Workbook(Folder() + "ten.xlsx", NumberedRows(10));
    EXPECT_EQ(import->FileImport().Convert(path, false, false), 0);
    ASSERT_EQ(Messages.size(), 1u);
    // The box counts waybills from 1: the seventh insert failed, after six had succeeded.
    EXPECT_EQ(Messages[0].text, path + "\n\n儲存第 7 筆託運單到資料庫時發生錯誤，\n請檢視log檔案。");
    // Tag 2156 logs the failed insert, naming the waybill's receiver.
    EXPECT_EQ(Texts("2156").size(), 1u);
    EXPECT_NE(Texts("2156")[0].find("收件人7"), std::string::npos);
    // The rollback line counts the six waybills inserted before the failure.
    EXPECT_EQ(Texts("2199"), std::vector<std::string>{"6 筆資料 rollback"});
    EXPECT_TRUE(Texts("2193").empty());
    EXPECT_TRUE(Stored().empty());
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM customers"), "0") << "the receivers went with the rollback";
}

// With tally off no base is asked; on or empty, each routed code gets a base look-up; ignore_parse
// of the waybill with the special code depends on the format used.
TEST_F(ImportCommandsTest, RoutingLookUpsFollowTheTallyModeAndSpecialCodes)
{
    struct Case {
        const char *name;
        const char *tallyMode;
        const char *format;
        std::size_t baseRequests;
        const char *ignoreParse; // of the waybill routed to a special code
    };
    const Case cases[] = {
        {"tally_off", "0", "訂單格式", 0, "0"},
        {"tally_on_routed_format", "1", "郵號格式", 2, "1"},
        {"tally_empty_counts_as_on", "", "訂單格式", 2, "0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TIniFile defaults(PathOf("default.ini").string());
        defaults.WriteString("tallybase_mode", "tallybase_mode", c.tallyMode);
        defaults.UpdateFile();
        SetMainIni("current", "template", c.format);
        Sql("DELETE FROM waybill");
        auto import = MakeServices();
        // The start-up writes "0" into an empty setting; the run may empty it again.
        import->Config.DefaultIni->WriteString("tallybase_mode", "tallybase_mode",
                                                      c.tallyMode);
        // The gateway's data is reset and given routing answers for two of the three addresses;
        // "無地址" gets no code.
        ASSERT_TRUE(Sim->reset());
        // The routing table maps kTaipei to 10048 and the special address to 88010.
        ASSERT_TRUE(Sim->loadData(std::string("[routing]\n") + kTaipei + "=10048\n高雄市特區=88010\n"));
        const Rows rows = {Row("一"), Row("二", "高雄市特區"), Row("三", "無地址")};
        EXPECT_EQ(
            import->FileImport().Convert(Workbook(Folder() + c.name + ".xlsx", rows), false, false),
            3);
        // Tally on gives two base questions, for 10048 and 88010; the unrouted row gets 00000, for
        // which no base is asked.
        EXPECT_EQ(Sim->requests("query_base").size(), c.baseRequests);
        const auto stored = Stored({"receiver_tovrel5", "ignore_parse"});
        ASSERT_EQ(stored.size(), 3u);
        // The second row carries the special code 88010 from the loaded routing table.
        EXPECT_EQ(stored[1].at("receiver_tovrel5"), "88010");
        EXPECT_EQ(stored[1].at("ignore_parse"), c.ignoreParse);
        EXPECT_EQ(stored[0].at("ignore_parse"), "0");
    }
}

// A file that is not a workbook still ends the import in order: flags cleared, gateway idle, one
// summary line written.
TEST_F(ImportCommandsTest, AnUnreadableWorkbookStoresNothingAndEndsCleanly)
{
    auto import = MakeServices();
    WriteFile("broken.xlsx", "not a workbook");
    EXPECT_EQ(import->FileImport().Convert(Folder() + "broken.xlsx", false, false), 0);
    ASSERT_FALSE(Messages.empty()) << "the workbook layer tells why";
    EXPECT_FALSE(import->Work.UnderWay(TBusy::Importing));
    EXPECT_TRUE(import->Work.GatewayIdle());
    EXPECT_EQ(Texts("2221").size(), 1u);
}

// ---- Folder import -------------------------------------------------------------------

TEST_F(ImportCommandsTest, FolderImportMovesEachFileUnderAStampedName)
{
    // Four files lie under the source folder: two rows, one row in a sub-folder, one refused row,
    // and an extensionless empty file, so three waybills in all are stored.
    Workbook(Source() + "訂單.xlsx", NumberedRows(2));
    Workbook(Source() + "sub/a.b.xlsx", NumberedRows(1, "子"));
    // This file is refused by the collection cap yet is still moved to the backup folder with the
    // others.
    Workbook(Source() + "壞.xlsx", {Row("壞", kTaipei, "250000")});
    // A name without an extension gets the stamp appended; "a.b.xlsx" shows the stamp goes before
    // the last extension only.
    WriteFile("source/orders", "");
    // The stamped name of 訂單.xlsx is taken already.
    WriteFile("backup/訂單.20240315103000.xlsx", "older");
    auto form = ShowForm();
    // This button starts the folder import from the import page.
    form->ImportPage().ShortcutToolButton2Click(nullptr);

    // After the import the window switches to the waybill tab.
    EXPECT_EQ(driver::Find<QTabWidget>(*form, "PageControl1")->currentWidget(),
              driver::Find<QWidget>(*form, "WaybillTabSheet"));
    ASSERT_GE(Messages.size(), 2u) << Messages[0].text;
    EXPECT_EQ(Messages[0].caption, "匯入訂單");
    // The confirmation lists all four files, with files in sub-folders before those directly in
    // the source folder.
    EXPECT_EQ(Messages[0].text.rfind("確定要匯入下列 4 個檔案：\n\n" + Source() + "sub/a.b.xlsx\n", 0), 0u)
        << "sub-folders come first: " << Messages[0].text;
    EXPECT_EQ(Messages.back().text, "總共匯入 3 筆託運單");
    EXPECT_EQ(Messages.back().icon, platform::MsgIcon::Information);
    EXPECT_EQ(Stored().size(), 3u);
    // The source folder is left empty, refused files included.
    EXPECT_EQ(FilesUnder(Source()), std::vector<std::string>{});
    EXPECT_EQ(FilesUnder(Backup()),
              (std::vector<std::string>{"a.b.20240315103000.xlsx", "orders.20240315103000", "壞.20240315103000.xlsx",
                                        "訂單.20240315103000-2.xlsx", "訂單.20240315103000.xlsx"}));
    // An older file under a taken stamped name is kept; the new file gets the "-2" suffix instead.
    EXPECT_EQ(ReadFile("backup/訂單.20240315103000.xlsx"), "older");
    EXPECT_EQ(Texts("5277").front(), "從資料夾 " + Source() + " 匯入第 1 個檔案 " + Source() + "sub/a.b.xlsx");
    EXPECT_EQ(Texts("5310").front(), "檔案 'a.b.xlsx' 已經備份到 '" + Backup() + "'");
    EXPECT_EQ(Texts("5323"), std::vector<std::string>{"總共匯入 3 筆託運單"});
    // A "-imports" file beside the database would list files stored but not yet moved; none is
    // left behind.
    EXPECT_FALSE(fs::exists(DatabasePath() + "-imports")) << "nothing is left waiting";
}

// A backup folder that does not exist makes the move fail: the file stays after its waybills are
// stored, and the next folder import asks before storing it again.
TEST_F(ImportCommandsTest, AFailedMoveLeavesTheFileAndAsksBeforeImportingItAgain)
{
    struct Case {
        const char *name;
        std::optional<platform::MsgAnswer> again; // empty: Enter
        std::size_t stored;                       // after the second import
    };
    // No, and Enter: the stored file is only moved; Yes: it is imported once more.
    const Case cases[] = {{"no", platform::MsgAnswer::No, 2},
                          {"enter", std::nullopt, 2},
                          {"yes", platform::MsgAnswer::Yes, 4}};
    auto import = MakeServices();
    const std::string backup = Folder() + "missing/";
    import->Config.DirectorySection->WriteString("BackupFolder", backup);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Sql("DELETE FROM waybill");
        fs::remove_all(backup);
        Workbook(Source() + "訂單.xlsx", NumberedRows(2));
        Messages.clear();
        import->FolderImport().Run();
        // Three boxes: the confirmation, the failed move with the system's error text, and the
        // total.
        ASSERT_EQ(Messages.size(), 3u);
        EXPECT_EQ(Messages[1].text, "No such file or directory");
        EXPECT_EQ(Messages[1].icon, platform::MsgIcon::Error);
        EXPECT_EQ(Texts("5307").back(), "No such file or directory");
        EXPECT_EQ(Messages[2].text, "總共匯入 2 筆託運單");
        EXPECT_TRUE(fs::exists(Source() + "訂單.xlsx"));

        // With the folder made, the second run's move succeeds whatever the answer is.
        fs::create_directories(backup);
        Messages.clear();
        // Only the already-imported question gets the case's answer; every other box gets Yes.
        Answer = [&](const platform::MessageRequest &request) {
            if (request.text.find("已經匯入") == std::string::npos)
                return YesToAll(request);
            // An empty answer presses Enter, which takes the default button of the box.
            return c.again ? *c.again : apptest::EnterAnswer(request);
        };
        import->FolderImport().Run();
        // The default answer is restored for the next case's first run.
        Answer = YesToAll;
        ASSERT_EQ(Messages.size(), 3u);
        EXPECT_EQ(Messages[1].text, "檔案 " + Source() +
                                        "訂單.xlsx 的託運單已經匯入，但檔案沒有移到備份資料夾。\n\n是否要再匯入一次?");
        EXPECT_EQ(Messages[1].buttons, platform::MsgButtons::YesNo);
        // No and Enter keep the first run's two waybills; Yes stores the file's two rows again,
        // giving four.
        EXPECT_EQ(Stored().size(), c.stored);
        EXPECT_FALSE(fs::exists(Source() + "訂單.xlsx"));
        EXPECT_EQ(FilesUnder(backup).size(), 1u);
        // Once the file is moved its entry in the "-imports" record is gone.
        EXPECT_FALSE(fs::exists(DatabasePath() + "-imports"));
    }
}

// The installed settings name the folders relatively; the program, its tests
// and benchmarks may be started from any working directory.
TEST_F(ImportCommandsTest, RelativeFolderSettingsLieInTheApplicationFolder)
{
    // Changes the working directory for its lifetime and restores the earlier one when it goes out
    // of scope.
    struct WorkingDirectory {
        explicit WorkingDirectory(const fs::path &path) : before(fs::current_path()) { fs::current_path(path); }
        ~WorkingDirectory() { fs::current_path(before); }
        fs::path before;
    };
    // Both folders are set relative, in two spellings, and must resolve against the application
    // folder rather than the working directory.
    SetMainIni("directory", "SourceFolder", "source/");
    SetMainIni("directory", "BackupFolder", "./backup/");
    Workbook(Source() + "訂單.xlsx", NumberedRows(2));
    // An empty folder to run from; it must stay empty afterward.
    TestFolder elsewhere("pellix-cwd");
    // Not finding the file must not open the single-file import.
    Answer = [](const platform::MessageRequest &request) {
        return request.text.find("沒有檔案可匯入") == std::string::npos ? YesToAll(request) : platform::MsgAnswer::No;
    };
    {
        // The form is declared after the guard, so it is destroyed before the working directory is
        // restored.
        const WorkingDirectory cwd(elsewhere.dir());
        auto form = ShowForm();
        form->ImportPage().CountImportableFiles();
        EXPECT_EQ(driver::Text(*form, "InfoLabel").toStdString(), "您有 1 個檔案可以匯入。");
        form->ImportPage().ShortcutToolButton2Click(nullptr);
    }
    ASSERT_GE(Messages.size(), 2u);
    // The confirmation shows the resolved absolute path, not the relative setting.
    EXPECT_EQ(Messages[0].text, "確定要匯入下列 1 個檔案：\n\n" + Source() + "訂單.xlsx\n") << "an absolute path";
    EXPECT_EQ(Stored().size(), 2u);
    EXPECT_EQ(FilesUnder(Backup()), std::vector<std::string>{"訂單.20240315103000.xlsx"});
    EXPECT_EQ(Texts("5310").front(), "檔案 '訂單.xlsx' 已經備份到 '" + Backup() + "'");
    // The window's start makes these folders under the application folder, not under the working
    // directory.
    for (const char *folder : {"eod", "csv"})
        EXPECT_TRUE(fs::is_directory(PathOf(folder))) << folder << " is made by the window's start";
    EXPECT_TRUE(fs::is_empty(elsewhere.dir())) << "nothing is made in the working directory";
}

// An empty source or backup setting stops the folder import with a box before any file is read or
// moved.
TEST_F(ImportCommandsTest, EmptyFolderSettingsAreNotSet)
{
    struct Case {
        const char *name;
        const char *key;
        std::string box;
    };
    const Case cases[] = {
        {"no_source", "SourceFolder", "沒有設定訂單檔案的來源資料夾，\n請至 [設定]→[資料夾] 設定。"},
        {"no_backup", "BackupFolder", "沒有設定訂單檔案的備份資料夾，\n請至 [設定]→[資料夾] 設定。"},
    };
    Workbook(Source() + "訂單.xlsx", NumberedRows(1));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Both folders are set again each case, then only the case's key is blanked.
        SetMainIni("directory", "SourceFolder", Source());
        SetMainIni("directory", "BackupFolder", Backup());
        SetMainIni("directory", c.key, "");
        auto form = ShowForm();
        form->ImportPage().ShortcutToolButton2Click(nullptr);
        ASSERT_EQ(Messages.size(), 1u);
        EXPECT_EQ(Messages[0].text, c.box);
        EXPECT_EQ(Messages[0].caption, "匯入訂單");
        EXPECT_TRUE(Stored().empty());
        EXPECT_TRUE(fs::exists(Source() + "訂單.xlsx"));
    }
    auto form = ShowForm();
    // An empty source setting also makes the count show zero files.
    form->Session().Configuration().DirectorySection->WriteString("SourceFolder", "");
    form->ImportPage().CountImportableFiles();
    EXPECT_EQ(driver::Text(*form, "InfoLabel").toStdString(), "您有 0 個檔案可以匯入。");
}

// Each case breaks one precondition; the folder import refuses with one box and the file stays in
// the source folder.
TEST_F(ImportCommandsTest, TheCommandsRefuseBeforeAnyFileIsTouched)
{
    struct Case {
        const char *name;
        const char *section, *key, *value;
        std::string box, caption;
    };
    const Case cases[] = {
        {"no_account", "current", "account_id", "", "請指定預設契客代號。", "匯入訂單"},
        {"no_sender", "current", "sender_name", "", "請至 [設定]→[託運單預設值] 設定寄件人相關資料！", "系統提示"},
        {"no_default_format", "current", "template", "", "沒有解析格式可使用，請先指定預設解析格式。", "匯入訂單"},
        {"format_file_gone", "", "", "", "找不到 訂單格式 的格式檔案", "設定"},
    };
    Workbook(Source() + "訂單.xlsx", NumberedRows(1));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Every case restores the working settings first, so only its own change is in force.
        MatchGatewayAccounts();
        AddFormat("訂單格式", kFormat, false);
        SetMainIni("current", "template", "訂單格式");
        SetMainIni("current", "sender_name", "寄件商店");
        if (*c.section)
            SetMainIni(c.section, c.key, c.value);
        auto import = MakeServices();
        // Format files are stored under template/ named by the SHA-1 hex of the format name;
        // removing it after start-up leaves the format listed but its file gone.
        if (!*c.section)
            fs::remove(PathOf("template/" + Sha1Hex("訂單格式")));
        import->FolderImport().Run();
        ASSERT_EQ(Messages.size(), 1u);
        EXPECT_EQ(Messages[0].text, c.box);
        EXPECT_EQ(Messages[0].caption, c.caption);
        EXPECT_TRUE(fs::exists(Source() + "訂單.xlsx"));
    }
}

// With nothing in the source folder the import offers to open another file, asks for a format, and
// stores the chosen file without moving it.
TEST_F(ImportCommandsTest, AnEmptySourceFolderOffersTheSingleFileImport)
{
    auto form = ShowForm();
    const std::string path = Workbook(Folder() + "其它.xlsx", NumberedRows(2));
    std::vector<platform::PickRequest> picks;
    // Each file-pick request is recorded and answered with the workbook made above.
    platform::SetPickHandler([&](const platform::PickRequest &request) -> std::optional<std::string> {
        picks.push_back(request);
        return path;
    });
    // The format choice: the default is preselected; OK takes it.
    QString offered;
    // The timer fires once the modal loop runs; press retries every 10 ms until the format dialog
    // is the active modal widget, then reads its choice and clicks OK.
    QTimer::singleShot(0, [&] {
        std::function<void()> press = [&] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!dialog) {
                QTimer::singleShot(10, press);
                return;
            }
            offered = dialog->findChild<QComboBox *>("Choice")->currentText();
            dialog->findChild<QPushButton *>("OkButton")->click();
        };
        press();
    });
    // The call returns only after the modal format dialog has been closed by the timer.
    form->ImportPage().ShortcutToolButton2Click(nullptr);
    platform::ResetPickHandler();
    EXPECT_EQ(offered.toStdString(), "訂單格式");
    ASSERT_EQ(Messages.size(), 2u);
    EXPECT_EQ(Messages[0].text, "沒有檔案可匯入，是否要開啟其它的檔案?");
    EXPECT_EQ(Messages[1].text, "已經從檔案 " + path + "\n\n匯入 2 筆託運單資料。");
    EXPECT_EQ(Messages[1].caption, "開啟訂單檔案");
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_EQ(picks[0].title, "開啟檔案");
    // The Excel filter entry must match both extensions, in either letter case, and exclude csv.
    for (const char *name : {"訂單.xls", "訂單.xlsx", "訂單.XLSX"})
        EXPECT_TRUE(apptest::FilterEntryShows(picks[0].filter, "Excel", name)) << name << " in " << picks[0].filter;
    EXPECT_FALSE(apptest::FilterEntryShows(picks[0].filter, "Excel", "訂單.csv"));
    EXPECT_EQ(Texts("6681"), std::vector<std::string>{"匯入檔案 " + path});
    EXPECT_EQ(Texts("6639"), std::vector<std::string>{"現在使用的解析格式名稱:'訂單格式'"});
    EXPECT_EQ(Stored().size(), 2u);
    EXPECT_TRUE(fs::exists(path)) << "a single file is not moved";
}

// 1234 files spread over seven sub-folders must all be counted, and empty folders add nothing.
TEST_F(ImportCommandsTest, TheCountShowsEveryFileUnderTheSourceFolder)
{
    for (int i = 0; i < 1234; ++i)
        apptest::WriteText(fs::path(Source()) / ("d" + std::to_string(i % 7)) / (std::to_string(i) + ".xls"), "");
    fs::create_directories(Source() + "empty/inner");
    auto form = ShowForm();
    form->ImportPage().CountImportableFiles();
    // The count is shown with a thousands separator.
    EXPECT_EQ(driver::Text(*form, "InfoLabel").toStdString(), "您有 1,234 個檔案可以匯入。");
    // A source folder that does not exist counts as zero files.
    form->Session().Configuration().DirectorySection->WriteString("SourceFolder", Folder() + "nowhere/");
    form->ImportPage().CountImportableFiles();
    EXPECT_EQ(driver::Text(*form, "InfoLabel").toStdString(), "您有 0 個檔案可以匯入。");
}

// ---- Files that are no workbook ------------------------------------------------------

namespace {

// A file a user may bring that no reader can take, and what the box says of it.
struct BadFile {
    const char *name;
    std::string bytes;
    // The sentence the refusal box must give for this file.
    const char *why;
};

// whole is the full content of a valid workbook; the cut file is its first half.
std::vector<BadFile> BadFiles(const std::string &whole)
{
    // A fixed 3000-byte run, the same each time, so a failure reproduces.
    std::string garbage;
    for (int i = 0; i < 3000; ++i)
        garbage += char((i * 37 + 11) % 251);
    return {{"cut.xlsx", whole.substr(0, whole.size() / 2), "檔案不完整，可能在複製或下載時被截斷。"},
            {"text.xlsx", "PK\x03\x04 is how this text starts, yet it is no zip archive.", "檔案不是有效的活頁簿。"},
            {"damaged.xls", std::string("\xD0\xCF\x11\xE0", 4) + garbage, "檔案不是可讀取的 Excel 97-2003 活頁簿。"},
            {"empty.xlsx", "", "檔案是空的。"}};
}

} // namespace

// Every road that reads a file the user gave: one box naming the file and
// what is wrong with it, nothing stored, no exception, and the road ends.
TEST_F(ImportCommandsTest, AFileThatIsNoWorkbookGivesOneBoxOnEveryRoad)
{
    using Box = std::pair<std::string, std::string>; // caption, text
    // Builds the expected refusal box for a path: file line, reason, then the note that nothing
    // was imported.
    const auto refused = [](const char *caption, const std::string &path, const char *why) {
        return Box{caption, "檔案 : " + path + "\n" + why + "\n\n這個檔案沒有匯入任何資料。"};
    };
    auto import = MakeServices();
    // The format sample is written into the csv folder, which is then set as the CsvFolder
    // setting.
    const std::string sample = SampleWorkbookPath(Folder() + "csv", "8012345678", "訂單格式");
    import->Config.DirectorySection->WriteString("CsvFolder", Folder() + "csv");
    TTypedList<TCustomer> receivers{true};
    TReceiverBookServices receiverBoxes;
    receiverBoxes.showBox = ProgramBoxes();
    // An exception reaching the receiver import's hook shows an extra box, so the box comparison
    // catches it.
    receiverBoxes.exception = [](const std::string &className, const std::string &message) {
        platform::ShowMessage("exception " + className + ": " + message, {}, platform::MsgIcon::Error);
    };
    // The receiver import opens its own database connection through the factory each time it
    // stores.
    TReceiverFileImport receiverImport(
        {import->Matcher, import->Evaluator, receivers,
         [&] { return std::make_unique<TWaybillDb>(import->DatabaseFile(), import->ProcessId()); },
         MainLogger(), import->ProcessId(), import->Work},
        receiverBoxes);
    // The main window is made lazily on the first import-page run and reused for every later file.
    std::unique_ptr<TMainFormCore> form;
    std::string picked;
    // Every road reads the same picked variable, so each run sets it before triggering the pick.
    platform::SetPickHandler([&](const platform::PickRequest &) -> std::optional<std::string> { return picked; });
    // The import page's format choice: OK on the default.
    const auto takeTheFormat = [] {
        QTimer::singleShot(0, [] {
            std::function<void()> press = [&press] {
                if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                    dialog->findChild<QPushButton *>("OkButton")->click();
                else
                    QTimer::singleShot(10, press);
            };
            press();
        });
    };

    // A road places a bad file where it would be read, runs the command, and says which boxes must
    // appear.
    struct Road {
        const char *name;
        std::function<std::string(const BadFile &)> place; // where the file lies
        std::function<void(const std::string &path)> run;
        std::function<std::vector<Box>(const std::string &path, const char *why)> boxes;
    };
    const Road roads[] = {
        {"order file", [&](const BadFile &f) { return Folder() + "in/" + f.name; },
         [&](const std::string &path) { EXPECT_EQ(import->FileImport().Convert(path, false, false), 0); },
         [&](const std::string &path, const char *why) { return std::vector<Box>{refused("轉換訂單檔案", path, why)}; }},
        {"import page", [&](const BadFile &f) { return Folder() + "in/" + f.name; },
         [&](const std::string &path) {
             // The picker answers with this path when the import page asks for a file.
             picked = path;
             if (!form)
                 form = ShowForm();
             // Messages are cleared after the window exists, so boxes from its start are not
             // counted.
             Messages.clear();
             takeTheFormat();
             form->ImportPage().OpenOrderFile(nullptr);
         },
         [&](const std::string &path, const char *why) { return std::vector<Box>{refused("轉換訂單檔案", path, why)}; }},
        {"folder import", [&](const BadFile &f) { return Source() + f.name; },
         [&](const std::string &) { import->FolderImport().Run(); },
         [&](const std::string &path, const char *why) {
             // The folder import adds its confirmation before the refusal and a zero total after
             // it.
             return std::vector<Box>{{"匯入訂單", "確定要匯入下列 1 個檔案：\n\n" + path + "\n"},
                                     refused("轉換訂單檔案", path, why),
                                     {"匯入訂單", "總共匯入 0 筆託運單"}};
         }},
        {"receivers", [&](const BadFile &f) { return Folder() + "in/" + f.name; },
         [&](const std::string &path) {
             picked = path;
             receiverImport.Run(nullptr);
         },
         [&](const std::string &path, const char *why) { return std::vector<Box>{refused("開啟訂單檔案", path, why)}; }},
        // The sample is written, never read: a damaged file in its place is replaced.
        {"format sample", [&](const BadFile &) { return sample; },
         [&](const std::string &) {
             // The damaged file in the sample's place is overwritten, so ExportSample succeeds and
             // the result reads back as a workbook.
             EXPECT_TRUE(import->Formats().ExportSample("訂單格式", {{"收件人姓名", "%A%"}}));
             EXPECT_NO_THROW(excel::ReadWorkbookFile(sample));
         },
         [&](const std::string &path, const char *) {
             return std::vector<Box>{{"匯出格式範本檔", "匯出格式範本檔 " + path}};
         }},
    };
    // Fifty rows make a workbook large enough that its first half is still a sizable truncated
    // file.
    const std::string whole = apptest::ReadText(Workbook(Folder() + "whole.xlsx", NumberedRows(50)));
    // Every road meets every bad file: five roads times four files.
    for (const Road &road : roads)
        for (const BadFile &file : BadFiles(whole)) {
            SCOPED_TRACE(std::string(road.name) + ", " + file.name);
            const std::string path = road.place(file);
            // Parent folders such as in/ are made first since the roads place files there.
            fs::create_directories(fs::path(path).parent_path());
            apptest::WriteText(path, file.bytes);
            Messages.clear();
            EXPECT_NO_THROW(road.run(path));
            std::vector<Box> shown;
            for (const auto &message : Messages)
                shown.emplace_back(message.caption, message.text);
            // The boxes must match exactly in number, order, caption and text.
            EXPECT_EQ(shown, road.boxes(path, file.why));
            EXPECT_EQ(Stored().size(), 0u);
            EXPECT_EQ(Scalar("SELECT COUNT(*) FROM customers"), "0");
            // Each road must leave the importing flag cleared, in the services and, once made, in
            // the window's session.
            EXPECT_FALSE(import->Work.UnderWay(TBusy::Importing));
            if (form) {
                EXPECT_FALSE(form->Session().Work().UnderWay(TBusy::Importing));
            }
        }
    // The pick handler is removed so later code gets the default picker again.
    platform::ResetPickHandler();
}
