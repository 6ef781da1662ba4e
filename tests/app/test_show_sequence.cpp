// The show sequence of the main window against the gateway stand-in; its
// gateway check without a window.
#include "gui/shell/MainFrm.h"
#include "app/WaybillListModel.h"
#include "test_gateway_services_fixture.h"

#include "app/Connections.h"
#include "app/MainUnit.h"
#include "foundation/SHA1.h"
#include "foundation/TimerThread.h"
#include "gateway/GatewayInfo.h"
#include "gateway/GatewayStartUpCheck.h"
#include "gateway/Kestrin_api_a.h"
#include "store/Waybilldb.h"
#include "WindowDriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <sqlite3.h>

namespace {

using showtest::Contains;
using showtest::InOrder;
using showtest::TagsInOrder;

// Box text that is counted with std::count when the gateway is down.
const char *const kNoConnection = "無法取得 kestrin 連線資訊，請聯絡技術人員協助處理。";

} // namespace

class ShowSequenceTest : public GatewayServicesFixture {
protected:
    // Messages is cleared after the form is built, so after FormShow it holds just the boxes of
    // the show sequence; FormShow gets the form as its sender.
    std::unique_ptr<TMainFormCore> ShowForm(std::vector<std::string> options = {})
    {
        auto form = MakeRecordedForm(std::move(options));
        Messages.clear();
        form->Shell().FormShow(form.get());
        return form;
    }

    // The start-up's gateway check on the program's start without the window:
    // its files, database and client; the gateway information and the account
    // list come from the gateway's information service as the window's page
    // asks them.
    void RunGatewayCheck()
    {
        Messages.clear();
        TIniConfig &accounts = *Config().AccountSection;
        TIniConfig &current = *Config().CurrentSection;
        TWaybillDb &db = Services().Database();
        TKestrinApi *const client = &Services().Gateway();
        TGatewayInfo info(current, MainLogger(), kProcessId, ProgramBoxes());
        TGatewayStartUpCheck::TSteps steps;
        // The steps capture info and client by reference, so they stay valid only until this
        // function returns; the Run call below uses them within that time.
        steps.ShowGatewayInfo = [&] { return info.ShowInfo(*client); };
        steps.LoadAccounts = [&](std::vector<std::string> &list) {
            return info.LoadAccounts(*client, list, nullptr);
        };
        // Run takes the fixture's Now date rather than the real one, so date windows such as the
        // seven-day upload warning follow the test's clock.
        TGatewayStartUpCheck(*client, accounts, current, db, MainLogger(), kProcessId, ProgramBoxes(),
                             steps)
            .Run(Now.date());
    }
};

// On a normal day the show shows just the information box and logs its tagged steps in order. It
// writes none of the 4472, 4476 or 4482 lines that the down, refused and mismatch tests expect,
// stores the gateway's tables, and ends with the upload worker running.
TEST_F(ShowSequenceTest, NormalDayRunsEveryStepWithoutComplaint)
{
    MatchGatewayAccounts();
    auto form = ShowForm();

    // Only the gateway's information box, no warning and no error.
    ASSERT_EQ(Messages.size(), 1u) << ::testing::PrintToString(MessageTexts());
    EXPECT_EQ(Messages[0].icon, platform::MsgIcon::Information);
    EXPECT_TRUE(Contains(Messages[0].text, "KESTRIN版本:3.2.1\n五碼郵號版本: 240601\n"));
    EXPECT_TRUE(Contains(Messages[0].text, "預設契客代號:8012345678"));

    // TagsInOrder takes, from each log line longer than 50 characters, the eight characters at
    // column 42 up to the first space. InOrder lets other tags stand between the wanted ones.
    const auto tags = TagsInOrder(LogText());
    EXPECT_TRUE(InOrder(tags, {"4466", "2269", "2271", "2273", "2275", "4525", "2318", "279",
                               "4635"}));
    EXPECT_EQ(LogLines("4466").size(), 1u);
    EXPECT_EQ(apptest::LineText(LogLines("4466")[0]),
              "系統組態:kestrin IP=http://127.0.0.1:" + std::to_string(Sim->port()));
    EXPECT_EQ(apptest::LineText(LogLines("4525")[0]), "預設契客代號:'8012345678'");
    EXPECT_EQ(apptest::LineText(LogLines("4635")[0]), "OffDate更新成功，共 10 筆日期。");
    EXPECT_TRUE(LogLines("4472").empty());
    EXPECT_TRUE(LogLines("4476").empty());
    EXPECT_TRUE(LogLines("4482").empty());

    // The installation report carries the edition, version and machine.
    const auto reports = Sim->requests("pellix_connections");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(Contains(reports[0].body, "product_name=pellix"));
    EXPECT_TRUE(Contains(reports[0].body, "major_version=2&minor_version=1&tiny_version=0"));

    // Gateway tables.
    EXPECT_EQ(IniValue("default.ini", "product_name", "0003-書籍"), "0003");
    EXPECT_EQ(IniLines("specialzip.ini", "special_zip").size(), 5u);
    EXPECT_EQ(IniValue("specialzip.ini", "special_zip", "88010"), "88010");
    EXPECT_EQ(form->Session().OffDates().size(), 10u);
    EXPECT_EQ(driver::Find<QComboBox>(*form, "ProductNameComboBox")->count(), 6);
    EXPECT_EQ(driver::Find<QComboBox>(*form, "cb_TallyBase")->count(), 6);
    EXPECT_EQ(driver::Text(*form, "cb_TallyBase").toStdString(), "所有理貨區");
    EXPECT_EQ(driver::Text(*form, "txt_LocalTovrel5").toStdString(), "240601");
    EXPECT_EQ(driver::Text(*form, "txt_ServerTovrel5").toStdString(), "240715");

    // Settings pages and the end of the sequence.
    EXPECT_EQ(driver::Find<QTreeView>(*form, "WaybillListView")->model()->columnCount(), 27);
    EXPECT_EQ(driver::Find<QTreeView>(*form, "WaybillListView")
                  ->model()
                  ->headerData(0, Qt::Horizontal)
                  .toString()
                  .toStdString(),
              "序號");
    // The combo shows the stored key whose value equals the current account written by
    // MatchGatewayAccounts.
    EXPECT_EQ(driver::Text(*form, "AccountComboBox").toStdString(), "測試商店");
    // Filling the settings pages during the show leaves these save buttons disabled.
    EXPECT_FALSE(driver::Find<QPushButton>(*form, "SaveFolderButton")->isEnabled());
    EXPECT_FALSE(driver::Find<QPushButton>(*form, "SaveKestrinButton")->isEnabled());
    EXPECT_EQ(form->Session().CollectLimit(), 100000);
    EXPECT_EQ(form->Session().InsuranceMin(), 20001);
    EXPECT_EQ(form->Session().Configuration().CodeLists.size(), 6u);
    EXPECT_EQ(driver::Find<QComboBox>(*form, "FactorComboBox")->count(), 11);
    EXPECT_TRUE(form->Session().Work().GatewayIdle());
    ASSERT_TRUE(form->Session().UploadWorker());
    EXPECT_FALSE(form->Session().UploadWorker()->Suspended());
    EXPECT_TRUE(Updates.empty());
    EXPECT_FALSE(TerminateRequested());
}

// The current account 8099999999 is not among the gateway's accounts. The check therefore empties
// it, logs one WARN line tagged 4482 and shows a box asking for a new default, while the stored
// [account_id] entry stays.
TEST_F(ShowSequenceTest, AccountListThatDiffersFromTheGatewayClearsTheCurrentAccount)
{
    SetMainIni("account_id", "舊帳號", "8099999999");
    SetMainIni("current", "account_id", "8099999999");
    RunGatewayCheck();

    EXPECT_EQ(IniValue(MainIniName(), "current", "account_id"), "");
    ASSERT_EQ(LogLines("4482").size(), 1u);
    EXPECT_EQ(apptest::LineLevel(LogLines("4482")[0]), "WARN");
    const auto texts = MessageTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(),
                        "系統的契客代號與 kestrin 帳號不相同，\n請重新設定系統預設契客代號。"),
              texts.end());
    // The stored list itself stays.
    EXPECT_EQ(IniValue(MainIniName(), "account_id", "舊帳號"), "8099999999");
}

// A gateway that is down or refuses leaves every stored table and setting.
class ShowWithoutGatewayTest : public ShowSequenceTest,
                               public ::testing::WithParamInterface<const char *> {};

// "down" points kestrin.ini at a free port. The other values set the simulator's mode for "*" to a
// refusal with a message. In all three the stored account, product name, ini tables and off dates
// stay.
TEST_P(ShowWithoutGatewayTest, KeepsStoredTablesAndSettings)
{
    // Distinct values are stored first, so any overwrite by the show would change what the checks
    // read.
    MatchGatewayAccounts();
    SetMainIni("current", "product_name_no", "0002-食品");
    WriteFile("specialzip.ini", "[special_zip]\r\n90000=90000\r\n");
    WriteFile("tallybase.ini", "[tally_base]\r\n所有理貨區=ALL|\r\n01北區=01|2\r\n");
    {
        TIniFile ini(PathOf("default.ini").string());
        ini.EraseSection("product_name");
        ini.WriteString("product_name", "0002-食品", "0002");
        ini.UpdateFile();
    }
    const std::string mode = GetParam();
    if (mode == "down")
        PointAtGateway(apptest::FreePort());
    else
        ASSERT_TRUE(Sim->setMode("*", mode, "維護中"));

    auto form = MakeRecordedForm();
    // Set after construction and before the show, so a replaced or cleared list would differ from
    // this one date.
    form->Session().SetOffDates({"20240401"});
    // Read before FormShow, so the product lines afterwards can be compared with these.
    const auto productNames = IniLines("default.ini", "product_name");
    form->Shell().FormShow(form.get());

    EXPECT_EQ(IniValue(MainIniName(), "current", "account_id"), "8012345678");
    EXPECT_EQ(IniValue(MainIniName(), "current", "product_name_no"), "0002-食品");
    EXPECT_EQ(IniLines("default.ini", "product_name"), productNames);
    EXPECT_EQ(IniLines("specialzip.ini", "special_zip"), std::vector<std::string>{"90000=90000"});
    EXPECT_EQ(IniLines("tallybase.ini", "tally_base"),
              (std::vector<std::string>{"所有理貨區=ALL|", "01北區=01|2"}));
    EXPECT_EQ(form->Session().OffDates(), std::vector<std::string>{"20240401"});
    EXPECT_EQ(driver::Text(*form, "ProductNameComboBox").toStdString(), "0002-食品");
    EXPECT_EQ(driver::Find<QComboBox>(*form, "ProductNameComboBox")->count(),
              static_cast<int>(productNames.size()));
    EXPECT_EQ(driver::Find<QComboBox>(*form, "cb_TallyBase")->count(), 2);
    EXPECT_TRUE(LogLines("4635").empty());
    // The sequence still ends as usual.
    EXPECT_TRUE(form->Session().Work().GatewayIdle());
    EXPECT_FALSE(form->Session().UploadWorker()->Suspended());
    EXPECT_FALSE(TerminateRequested());
    // A down gateway logs 4472 once. A refusal logs 4476 once and no 4482 mismatch warning, so the
    // current account is not cleared.
    if (mode == "down") {
        EXPECT_EQ(LogLines("4472").size(), 1u);
        const auto texts = MessageTexts();
        EXPECT_EQ(std::count(texts.begin(), texts.end(), kNoConnection), 2)
            << "one for the connection, one for the version check";
    } else {
        EXPECT_EQ(LogLines("4476").size(), 1u);
        EXPECT_TRUE(LogLines("4482").empty());
    }
}

// The third argument names each instance after its parameter, so the parameters must be valid test
// names, as refuse_silent is with its underscore.
INSTANTIATE_TEST_SUITE_P(DownOrRefusing, ShowWithoutGatewayTest,
                         ::testing::Values("down", "refuse", "refuse_silent"),
                         [](const auto &info) { return std::string(info.param); });

// A gateway item that an ini file could not hold as a key (it would add a
// line, end at "=", start a section or a comment) is logged and skipped; the
// other items of the answer are stored.
TEST_F(ShowSequenceTest, UnwritableGatewayItemsAreSkippedAndTheRestStored)
{
    using Lines = std::vector<std::string>;
    // Expected tally lines for both sub-base cases; they differ from the file written before each
    // round.
    const Lines tallyBases{"所有理貨區=ALL|", "01北=01|2"};
    // cmd is the simulator command whose raw answer is replaced by body. stored is the section
    // expected afterwards, and skipped is the number of new 4580 lines.
    const struct {
        const char *name;
        const char *cmd;
        const char *body;
        const char *file;
        const char *section;
        Lines stored;
        std::size_t skipped;
    } cases[] = {
        {"zipSection", "specialzip", "status=OK&message=&SpecialZip=88010,%5Bboot%5D",
         "specialzip.ini", "special_zip", {"88010=88010"}, 1},
        {"zipComment", "specialzip", "status=OK&message=&SpecialZip=%3Bnote,88010",
         "specialzip.ini", "special_zip", {"88010=88010"}, 1},
        {"productEquals", "product_name", "status=OK&message=&ProductName=0001-A,0002-B%3DC",
         "default.ini", "product_name", {"0001-A=0001"}, 1},
        {"baseSection", "subbase", "status=OK&message=&data=01%E5%8C%97,%5Bx%5D",
         "tallybase.ini", "tally_base", tallyBases, 1},
        {"baseEquals", "subbase", "status=OK&message=&data=01%E5%8C%97,02=9", "tallybase.ini",
         "tally_base", tallyBases, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Both files are rewritten each round because earlier rounds change them.
        WriteFile("specialzip.ini", "[special_zip]\r\n90000=90000\r\n");
        WriteFile("tallybase.ini", "[tally_base]\r\n所有理貨區=ALL|\r\n01北區=01|2\r\n");
        ASSERT_TRUE(Sim->reset());
        ASSERT_TRUE(Sim->setRaw(c.cmd, c.body));
        // The log keeps earlier rounds' lines, so the skip count is checked as a difference.
        const std::size_t skippedBefore = LogLines("4580").size();
        // The kit runs the start-up without a window, and Start must succeed even when an item is
        // skipped.
        auto kit = MakeRecordedKit();
        ASSERT_TRUE(kit->Start());
        EXPECT_EQ(IniLines(c.file, c.section), c.stored);
        EXPECT_EQ(LogLines("4580").size(), skippedBefore + c.skipped);
        EXPECT_EQ(apptest::LineLevel(LogLines("4580").back()), "ERROR");
        EXPECT_FALSE(kit->Connections().UploadWorker()->Suspended());
    }
}

// Three failed uploads for the current account are written straight into the database. By the
// dates in the loop, the window runs from 2024-03-08 00:00:00 to 2024-03-15 23:59:59, so 03-08 and
// 03-15 count and 03-07 does not, giving the 2 in the warning.
TEST_F(ShowSequenceTest, WarnsOfWaybillsWhoseUploadFailedInTheLastSevenDays)
{
    MatchGatewayAccounts();
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(DatabasePath().c_str(), &db), SQLITE_OK);
    const char *insert =
        "INSERT INTO waybill(account_id, print_time, transfer_time, cancelled, last_error, "
        "create_time) VALUES('8012345678','2024-03-14 09:00:00','2024-03-14 09:10:00',0,3,'%s')";
    // Two inside the window (its first and last day), one a day too old.
    for (const char *created : {"2024-03-08 00:00:00", "2024-03-15 23:59:59", "2024-03-07 23:59:59"}) {
        char sql[512];
        // Fills the one %s of insert with the creation time.
        std::snprintf(sql, sizeof sql, insert, created);
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    }
    sqlite3_close(db);

    // A refused account list keeps the current account but not the warning.
    for (const bool refuseAccounts : {false, true}) {
        SCOPED_TRACE(refuseAccounts ? "accounts refused" : "accounts given");
        ASSERT_TRUE(Sim->reset());
        if (refuseAccounts) {
            ASSERT_TRUE(Sim->setMode("query_customers", "refuse", "維護中"));
        }
        RunGatewayCheck();
        const auto texts = MessageTexts();
        EXPECT_NE(std::find(texts.begin(), texts.end(),
                            "您尚有7天內未上傳或上傳失敗的託運單資料：2筆，\n"
                            "請到設定->資料庫->重送上傳失敗的託運單，補上傳。"),
                  texts.end());
        EXPECT_EQ(IniValue(MainIniName(), "current", "account_id"), "8012345678");
        EXPECT_EQ(LogLines("4476").size(), refuseAccounts ? 1u : 0u);
    }
}

// The gateway offers 2.1.1 against the program's 2.1.0. The announcement is shown, the updater is
// started once with the gateway's address and the program is asked to end, yet the tagged steps
// through 4635 still run and the upload worker keeps running.
TEST_F(ShowSequenceTest, NewerVersionAnnouncesTheUpdateStartsTheUpdaterAndEnds)
{
    MatchGatewayAccounts();
    ASSERT_TRUE(Sim->loadData("[gateway]\npellix_major=2\npellix_minor=1\npellix_tiny=1\n"
                              "pellix_url=http://127.0.0.1/new.exe\n"));
    auto form = ShowForm();

    const auto texts = MessageTexts();
    const std::string announcement =
        "為了保持 Tovrel託運單列印管理系統 的運作正常，軟體必須更新版本\n\n目前的系統版本號碼 : 2.1.0\n\n"
        "可以更新的版本號碼 : 2.1.1\n\n在按下[確定]後，系統會自動進行檔案下載與更新。";
    EXPECT_NE(std::find(texts.begin(), texts.end(), announcement), texts.end());
    ASSERT_EQ(Updates.size(), 1u);
    // The updater lies in the application folder, and its argument is "/url=" followed by the
    // address.
    EXPECT_EQ(Updates[0].first, Folder() + "skelpo.exe");
    EXPECT_EQ(Updates[0].second, "/url=http://127.0.0.1/new.exe");
    EXPECT_EQ(apptest::LineText(LogLines("4564").at(0)), "更新檔案網址=http://127.0.0.1/new.exe");
    EXPECT_TRUE(InOrder(TagsInOrder(LogText()), {"4543", "4564", "4635"}))
        << "the sequence runs on after the quit request";
    EXPECT_TRUE(TerminateRequested());
    EXPECT_FALSE(form->Session().UploadWorker()->Suspended());
}

TEST_F(ShowSequenceTest, StationEditionTakesTheUpdateAddressFromSkelpoIni)
{
    MatchGatewayAccounts();
    WriteFile("skelpo.ini", "[settings]\r\nurl=http://station/update\r\n");
    // Major 3 is newer than 2, so an update starts; with "-a" its address comes from the url key
    // of the [settings] file written above, not from the gateway.
    ASSERT_TRUE(Sim->loadData("[gateway]\npellix_major=3\n"));
    auto kit = MakeRecordedKit({"-a"});
    ASSERT_TRUE(kit->Start());
    ASSERT_EQ(Updates.size(), 1u);
    EXPECT_EQ(Updates[0].second, "/url=http://station/update");
}

// With "-v" no version query reaches the simulator even though it reports major 9. So there is no
// update, no quit request and no 4543 line.
TEST_F(ShowSequenceTest, DashVSkipsTheVersionCheck)
{
    MatchGatewayAccounts();
    ASSERT_TRUE(Sim->loadData("[gateway]\npellix_major=9\n"));
    auto kit = MakeRecordedKit({"-v"});
    ASSERT_TRUE(kit->Start());
    EXPECT_TRUE(Sim->requests("query_pellix_version").empty());
    EXPECT_TRUE(Updates.empty());
    EXPECT_FALSE(TerminateRequested());
    EXPECT_TRUE(LogLines("4543").empty());
}

// On 2024-03-15 and 2017-08-28 the list has three lines, a stored "5" or "3" is rewritten to "2",
// and "4" is kept. On 2017-08-27 the four-line list is offered and "3" stays.
TEST_F(ShowSequenceTest, DeliveryTimezoneFollowsTheCutOver)
{
    const struct {
        QDate today;
        const char *stored;
        const char *storedAfter;
        const char *selected;
        int count;
    } cases[] = {
        // After the cut-over "5" becomes the third line's code and "2" is chosen.
        {QDate(2024, 3, 15), "5", "2", "不指定", 3},
        {QDate(2017, 8, 28), "3", "2", "不指定", 3},
        {QDate(2024, 3, 15), "4", "4", "17-20時", 3},
        // Before it the old list without "指定時段" is offered.
        {QDate(2017, 8, 27), "3", "3", "不指定", 4},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.today.toString().toStdString() + " " + c.stored);
        // Now is the fixture's clock that the show reads; "-v" keeps the version check out of
        // these rounds.
        Now = QDateTime(c.today, QTime(9, 0));
        SetMainIni("current", "delivery_timezone", c.stored);
        auto form = ShowForm({"-v"});
        EXPECT_EQ(IniValue(MainIniName(), "current", "delivery_timezone"), c.storedAfter);
        EXPECT_EQ(driver::Text(*form, "DeliveryTimezoneComboBox").toStdString(), c.selected);
        EXPECT_EQ(driver::Find<QComboBox>(*form, "DeliveryTimezoneComboBox")->count(), c.count);
    }
}

// The side file lies under template/ and is named with Sha1Hex of "IsAccountFree". The first show
// creates it holding 0 and logs 4430. The second reads -1 as on, ticks the box and logs no second
// 4430 line.
TEST_F(ShowSequenceTest, AllAccountsOptionIsCreatedOnceThenRead)
{
    const std::string sideFile = "template/" + Sha1Hex("IsAccountFree") + ".IsHeader";
    {
        auto form = ShowForm({"-v"});
        EXPECT_EQ(ReadFile(sideFile), "0\r\n");
        EXPECT_EQ(apptest::LineText(LogLines("4430").at(0)), "初始化顯示全部客代資料設定為 0");
        EXPECT_FALSE(form->Session().ShowAllAccounts());
    }
    WriteFile(sideFile, "-1\r\n");
    auto form = ShowForm({"-v"});
    EXPECT_TRUE(form->Session().ShowAllAccounts());
    EXPECT_TRUE(driver::Find<QCheckBox>(*form, "chb_IsAccountFree")->isChecked());
    EXPECT_EQ(LogLines("4430").size(), 1u);
}

// A template is offered only when its stored value equals Sha1Hex of its name. The second value
// does not match, so that format is left out and a box names it.
TEST_F(ShowSequenceTest, FormatsWhoseFileDoesNotMatchTheirNameAreNotOffered)
{
    SetMainIni("template", "好格式", Sha1Hex("好格式"));
    SetMainIni("template", "壞格式", "0123456789ABCDEF0123456789ABCDEF01234567");
    auto form = ShowForm({"-v"});
    EXPECT_EQ(driver::Find<QComboBox>(*form, "TemplateComboBox")->count(), 1);
    EXPECT_EQ(driver::Find<QComboBox>(*form, "TemplateComboBox")->itemText(0).toStdString(),
              "好格式");
    const auto texts = MessageTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "無法載入 '壞格式' 格式檔案"), texts.end());
}

// With "yes" stored, FormShow throws std::invalid_argument before any gateway request, leaving the
// upload worker suspended.
TEST_F(ShowSequenceTest, MalformedAutoSaveValueEndsTheSequenceBeforeTheGateway)
{
    SetMainIni("current", "is_autosave_receiver", "yes");
    auto form = MakeRecordedForm();
    // Reset after the form is built, so the empty request list reflects only what FormShow sent.
    Sim->reset();
    EXPECT_THROW(form->Shell().FormShow(form.get()), std::invalid_argument);
    EXPECT_TRUE(Sim->requests("query_kestrin_info").empty());
    EXPECT_TRUE(form->Session().UploadWorker()->Suspended());
}

// The tally areas of tallybase.ini merged with the gateway's sub-bases.
TEST_F(ShowSequenceTest, TallyAreasMergeWithTheGatewaySubBases)
{
    // Stored lines read name=code|order, and the gateway's list is merged in. For example, an
    // empty file with 01北一區,02北二區 gives the all-areas line, then 01|2 and 02|3. A renamed area
    // keeps its stored order, a line with an empty code is rebuilt, and an area missing from the
    // gateway stays. A name without leading digits takes its first character as its code.
    const struct {
        const char *name;
        const char *stored;   // tallybase.ini's [tally_base] lines, CR LF separated
        const char *subbase;  // the gateway's list
        std::vector<std::string> merged;
    } cases[] = {
        {"first start", "", "01北一區,02北二區",
         {"所有理貨區=ALL|", "01北一區=01|2", "02北二區=02|3"}},
        {"second start", "所有理貨區=ALL|\r\n01北一區=01|2\r\n02北二區=02|3\r\n",
         "01北一區,02北二區", {"所有理貨區=ALL|", "01北一區=01|2", "02北二區=02|3"}},
        // The user ordered 02 first; a renamed area keeps that order.
        {"renamed", "所有理貨區=ALL|\r\n01北一區=01|3\r\n02北二區=02|2\r\n",
         "01新北區,02北二區", {"所有理貨區=ALL|", "01新北區=01|3", "02北二區=02|2"}},
        {"broken line dropped", "所有理貨區=ALL|\r\n01北一區=|2\r\n", "01北一區",
         {"所有理貨區=ALL|", "01北一區=01|3"}},
        {"area the gateway dropped stays", "所有理貨區=ALL|\r\n09舊區=09|2\r\n", "01北一區",
         {"所有理貨區=ALL|", "09舊區=09|2", "01北一區=01|4"}},
        {"chinese head", "", "北區,南區", {"所有理貨區=ALL|", "北區=北|2", "南區=南|3"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each round rewrites both the file and the simulator's sub-base list, so no round sees
        // another round's data.
        WriteFile("tallybase.ini", std::string("[tally_base]\r\n") + c.stored);
        ASSERT_TRUE(Sim->loadData(std::string("[lists]\nsubbase=") + c.subbase + "\n"));
        auto form = ShowForm({"-v"});
        EXPECT_EQ(IniLines("tallybase.ini", "tally_base"), c.merged);
        EXPECT_EQ(driver::Find<QComboBox>(*form, "cb_TallyBase")->count(),
                  static_cast<int>(c.merged.size()));
    }
}
