// Closing the main window (the close question itself without a window) and
// the database page's two purges, against a real database file and the
// gateway stand-in.
#include "gui/shell/MainFrm.h"
#include "test_show_fixture.h"
#include "WaybillRows.h"
#include "WindowDriver.h"

#include "app/BusyState.h"
#include "app/CloseQuery.h"
#include "app/MainUnit.h"
#include "gui/settings/DatabasePage.h"
#include "gui/gateway/DeliveredPurgeGroup.h"
#include "store/Waybilldb.h"
#include "ProgramBoxes.h"
#include "ServiceKit.h"
#include "SettingsTabKit.h"

#include <QCloseEvent>
#include <QDateTimeEdit>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace {

// The account that SetUp matches to the gateway's accounts; rows meant to count carry it, and a
// row with another account is one the purge must keep.
const std::string kAccount = "8012345678";

} // namespace

class CloseAndPurgeTest : public GatewayWindowFixture {
protected:
    void SetUp() override
    {
        GatewayWindowFixture::SetUp();
        MatchGatewayAccounts(kAccount);
        // Rows reaches the test database file directly, outside the program, to seed and count
        // rows.
        Rows = std::make_unique<apptest::WaybillRows>(DatabasePath());
    }
    void TearDown() override
    {
        // The two direct connections are released before the base fixture's teardown runs.
        Db.reset();
        Rows.reset();
        GatewayWindowFixture::TearDown();
    }

    // Without all three sender fields, the close question refuses every close, as the first test
    // shows.
    void CompleteSenderDefaults()
    {
        SetMainIni("current", "sender_name", "寄件人");
        SetMainIni("current", "sender_address", "台北市");
        SetMainIni("current", "sender_phone", "02-1234567");
    }

    std::unique_ptr<TMainFormCore> Shown(std::vector<std::string> options = {})
    {
        auto form = MakeRecordedForm(std::move(options));
        // Runs the show handler as showing the window would, then drops its messages so that only
        // the close's messages are checked.
        form->Shell().FormShow(form.get());
        Messages.clear();
        return form;
    }

    // Printed waybills waiting for their first upload (or, with failed, for a re-send).
    void AddWaiting(int count, bool failed = false, const std::string &pc = "")
    {
        // All rows go in inside one transaction. Each row is printed and has no transfer_time;
        // with failed it gains a transfer_time and a last_error.
        Rows->Begin();
        for (int i = 0; i < count; ++i) {
            std::map<std::string, std::string> fields = {
                {"account_id", kAccount}, {"tracking_number", "1010000013"},
                {"print_time", "2024-03-14 10:00:00"}, {"waybill_type", "1"},
                {"create_time", "2024-03-14 09:00:00"}};
            if (failed) {
                fields["transfer_time"] = "2024-03-14 11:00:00";
                fields["last_error"] = "2";
            }
            // An empty pc leaves pc_name unset, and it stays NULL until a test sets it.
            if (!pc.empty())
                fields["pc_name"] = pc;
            Rows->Insert(fields);
        }
        Rows->Commit();
    }

    bool TryClose(TMainFormCore &form)
    {
        // The close event is sent straight to the form; accepted means the close went ahead,
        // ignored means it was refused.
        QCloseEvent event;
        QCoreApplication::sendEvent(&form, &event);
        return event.isAccepted();
    }

    // The close question without a window, on a connection of its own.
    std::unique_ptr<TCloseQuery> CloseQuery(const TBusyState &busy)
    {
        // Kept in a member so the connection lives as long as the fixture, past the returned
        // query; 4242 is passed to both the database and the query.
        Db = std::make_unique<TWaybillDb>(DatabasePath(), 4242);
        return std::make_unique<TCloseQuery>(busy, *Db, "", MainLogger(), 4242, nullptr);
    }

    std::string Count(const std::string &where)
    {
        // Scalar gives the count as text, so tests compare it with strings such as "5".
        return Rows->Scalar("SELECT COUNT(*) FROM waybill WHERE " + where);
    }

    std::unique_ptr<apptest::WaybillRows> Rows;
    std::unique_ptr<TWaybillDb> Db;
};

TEST_F(CloseAndPurgeTest, IncompleteSenderDefaultsRefuseEveryClose)
{
    // What incomplete sender defaults and "-t" leave in the busy state.
    TBusyState busy;
    // Incomplete sender defaults refuse the close with one warning, even under "-t", and no 4826
    // line is written.
    busy.IsSenderReady = false;
    busy.IsNoAutoUpload = true;
    EXPECT_FALSE(CloseQuery(busy)->CanClose());
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].text, "請至 [設定]→[託運單預設值] 設定寄件人相關資料！");
    EXPECT_EQ(Messages[0].caption, "系統提示");
    EXPECT_EQ(Messages[0].icon, platform::MsgIcon::Warning);
    EXPECT_TRUE(LogLines("4826").empty());
}

TEST_F(CloseAndPurgeTest, NoAutoUploadClosesWithoutAsking)
{
    CompleteSenderDefaults();
    AddWaiting(2);
    // Under "-t", two waiting rows bring no question, and the close writes a single "Stop" line to
    // log 4826.
    auto form = Shown({"-t"});
    EXPECT_TRUE(TryClose(*form));
    EXPECT_TRUE(Messages.empty());
    ASSERT_EQ(LogLines("4826").size(), 1u);
    EXPECT_EQ(apptest::LineText(LogLines("4826")[0]), "Stop");
}

// pending counts first uploads and resends counts re-sends; answer is what the box returns, and
// closes is the expected result of CanClose.
struct WaitingCase {
    const char *name;
    int pending;
    int resends;
    platform::MsgAnswer answer;
    const char *shown; // empty: no question
    bool closes;
};

// Lets gtest print a case by its name alone.
void PrintTo(const WaitingCase &c, std::ostream *out) { *out << c.name; }

class CloseQueryTest : public CloseAndPurgeTest, public ::testing::WithParamInterface<WaitingCase> {};

TEST_P(CloseQueryTest, CountsWhatWaitsForUpload)
{
    const WaitingCase &c = GetParam();
    AddWaiting(c.pending);
    AddWaiting(c.resends, true);
    AddWaiting(4, false, "OTHER-PC"); // counted only outside the shared edition
    // The shared edition's count, without a shared folder of its own; the
    // sender defaults are complete.
    TBusyState busy;
    busy.IsShareMode = true;
    // This machine's rows get an empty pc_name instead of NULL, so only the OTHER-PC rows carry a
    // name.
    Rows->Exec("UPDATE waybill SET pc_name='' WHERE pc_name IS NULL");
    Answer = [&](const platform::MessageRequest &) { return c.answer; };

    // The count in the question has thousands separators, so 1200 rows show as "1,200".
    EXPECT_EQ(CloseQuery(busy)->CanClose(), c.closes);
    if (std::string(c.shown).empty()) {
        EXPECT_TRUE(Messages.empty());
        return;
    }
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].text, std::string("目前還有 ") + c.shown +
                                    " 筆託運單資料等待傳送中，\n請稍待幾分鐘後再結束程式。\n或是按 "
                                    "[取消] 中斷資料傳送工作。");
    EXPECT_EQ(Messages[0].buttons, platform::MsgButtons::OkCancel);
    // Log 4805 gets a line only when the user closes while rows still wait.
    EXPECT_EQ(LogLines("4805").size(), c.closes ? 1u : 0u);
    if (c.closes) {
        EXPECT_EQ(apptest::LineText(LogLines("4805")[0]),
                  std::string("使用者關閉系統並中斷還沒有傳送的") + c.shown + "筆託運單資料");
    }
}

// Nothing waiting closes without a question. Three re-sends show "3", and Ok keeps the program
// open. 1200 first uploads with 5 re-sends show "1,200", so the re-sends are not added, and Cancel
// closes.
const WaitingCase kWaitingCases[] = {
    {"NothingWaits", 0, 0, platform::MsgAnswer::Ok, "", true},
    {"ResendsOnly", 0, 3, platform::MsgAnswer::Ok, "3", false},
    {"FirstUploadsWithoutResends", 1200, 5, platform::MsgAnswer::Cancel, "1,200", true},
};
INSTANTIATE_TEST_SUITE_P(Cases, CloseQueryTest, ::testing::ValuesIn(kWaitingCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(CloseAndPurgeTest, OldWaybillPurgeKeepsTheChosenDaysOnly)
{
    SettingsTabKit kit({Folder() + kBaseName});
    ASSERT_TRUE(kit.Start());
    Messages.clear();
    QWidget &window = kit.Window();
    TDatabasePage &page = kit.DatabasePage();
    // Today is 2024-03-15. The picker's default is sixty days back, on 2024-01-15, and its latest
    // allowed date is 2024-03-12.
    for (const char *created : {"2024-01-15 00:00:00", "2024-01-15 00:00:01", "2024-03-15 23:59:58",
                                "2024-03-16 00:00:00", "2023-12-31 12:00:00"})
        Rows->Insert({{"account_id", kAccount}, {"create_time", created}});

    page.DatabaseTabSheetShow(driver::Find<QWidget>(window, "DatabaseTabSheet"));
    EXPECT_EQ(driver::Text(window, "DateToLabel").toStdString(),
              "到今日  (2024-03-15)  的託運單資料");
    EXPECT_EQ(driver::Find<QDateTimeEdit>(window, "DatabaseDatePicker")->date(), QDate(2024, 1, 15));
    EXPECT_EQ(driver::Find<QDateTimeEdit>(window, "DatabaseDatePicker")->maximumDate(),
              QDate(2024, 3, 12));
    EXPECT_EQ(driver::Find<QDateTimeEdit>(window, "ReVeskDatePicker_S")->date(), QDate(2024, 3, 13));

    Answer = [](const platform::MessageRequest &) { return platform::MsgAnswer::Cancel; };
    // Cancel is the default button, so the first press only asks: nothing is deleted and no 10319
    // line is written.
    page.PurgeButtonClick(driver::Find<QPushButton>(window, "PurgeButton"));
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].text, "確定要刪除 3 筆託運單資料?");
    EXPECT_EQ(Messages[0].defaultButton, platform::MsgAnswer::Cancel) << "Enter must not delete";
    EXPECT_EQ(Count("1=1"), "5");
    EXPECT_TRUE(LogLines("10319").empty());

    Answer = [](const platform::MessageRequest &) { return platform::MsgAnswer::Ok; };
    Messages.clear();
    page.PurgeButtonClick(driver::Find<QPushButton>(window, "PurgeButton"));
    // The question and then the completion message.
    ASSERT_EQ(Messages.size(), 2u);
    EXPECT_EQ(Messages[1].text, "刪除託運單完成。");
    EXPECT_EQ(apptest::LineText(LogLines("10319").back()), "正在從資料庫刪除 3 筆託運單");
    // Three rows are deleted: 2024-01-15 00:00:00 and 2023-12-31, at or before the picked date,
    // and 2024-03-16, after today. One second after midnight and late today are kept.
    EXPECT_EQ(Rows->Scalar("SELECT group_concat(create_time, '|') FROM waybill ORDER BY id"),
              "2024-01-15 00:00:01|2024-03-15 23:59:58");

    Messages.clear();
    // A second purge with the same date finds nothing left to delete.
    page.PurgeButtonClick(driver::Find<QPushButton>(window, "PurgeButton"));
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].text, "沒有符合條件的託運單可以刪除。");

    // A later showing resets the picker and keeps the label of the first.
    Now = Now.addDays(1);
    page.DatabaseTabSheetShow(driver::Find<QWidget>(window, "DatabaseTabSheet"));
    EXPECT_EQ(driver::Text(window, "DateToLabel").toStdString(),
              "到今日  (2024-03-15)  的託運單資料");
    EXPECT_EQ(driver::Find<QDateTimeEdit>(window, "DatabaseDatePicker")->date(), QDate(2024, 1, 16));
}

class DeliveredPurgeTest : public CloseAndPurgeTest {
protected:
    void TearDown() override
    {
        // The kit goes before the base teardown so that its connections close first.
        Kit.reset();
        CloseAndPurgeTest::TearDown();
    }

    // The purge's group on the program's start, as the shown window holds
    // it: the gateway idle, no upload thread, boxes recorded.
    std::unique_ptr<TDeliveredPurgeGroup> MakeGroup()
    {
        Kit = std::make_unique<ServiceKit>();
        Kit->Work.SetGatewayReady();
        // Built with empty progress hooks and the kit's coordinator as its flags, then attached to
        // the kit's database, gateway, current section, logger and process id.
        auto group = std::make_unique<TDeliveredPurgeGroup>(
            ProgramBoxes(), TProgressHooks{}, TDeliveredPurgeGroup::TFlags{Kit->Work});
        group->Attach({Kit->Database(), Kit->Gateway(), *Kit->Config.CurrentSection, Kit->Logger(),
                       Kit->ProcessId()});
        Messages.clear();
        return group;
    }

    // count unprinted candidates "9100000000" + i; every second one has a status.
    void AddCandidates(int count)
    {
        // The simulator's bills section gives a "Y" status to even indices only, so half of the
        // candidates come back as reported.
        std::string bills = "[bills]\n";
        Rows->Begin();
        for (int i = 0; i < count; ++i) {
            const std::string number = std::to_string(9100000000LL + i);
            Rows->Insert({{"account_id", kAccount}, {"tracking_number", number},
                          {"create_time", "2024-03-14 09:00:00"}});
            if (i % 2 == 0)
                bills += number + "=Y\n";
        }
        Rows->Commit();
        ASSERT_TRUE(Sim->loadData(bills));
    }

    // Counts the occurrences of "BILL_" in each query_billstatus request body, which gives the
    // number of bills asked per request.
    std::vector<int> BillsPerRequest()
    {
        std::vector<int> sizes;
        for (const auto &request : Sim->requests("query_billstatus")) {
            int bills = 0;
            for (std::size_t at = request.body.find("BILL_"); at != std::string::npos;
                 at = request.body.find("BILL_", at + 1))
                ++bills;
            sizes.push_back(bills);
        }
        return sizes;
    }

    std::unique_ptr<ServiceKit> Kit;
};

// An empty database brings one message and one 13475 line, and sends no request; the buttons, the
// Purging mark and the idle gateway all return to their start.
TEST_F(DeliveredPurgeTest, NothingToAskAbout)
{
    auto group = MakeGroup();
    group->PurgeWaybillButtonClick();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].text, "查無可刪除的託運單！");
    EXPECT_EQ(LogLines("13475").size(), 1u);
    EXPECT_TRUE(Sim->requests("query_billstatus").empty());
    EXPECT_TRUE(driver::Find<QPushButton>(*group, "PurgeWaybillButton")->isEnabled());
    EXPECT_FALSE(driver::Find<QPushButton>(*group, "StopPurgeWaybillButton")->isEnabled());
    EXPECT_FALSE(Kit->Work.UnderWay(TBusy::Purging));
    EXPECT_TRUE(Kit->Work.GatewayIdle());
}

TEST_F(DeliveredPurgeTest, AsksInHundredsAndDeletesOnlyTheCandidates)
{
    auto group = MakeGroup();
    AddCandidates(250);
    // Other rows with a reported number: printed, cancelled, shared account.
    Rows->Insert({{"account_id", kAccount}, {"tracking_number", "9100000000"},
                  {"print_time", "2024-03-14 10:00:00"}});
    Rows->Insert({{"account_id", kAccount}, {"tracking_number", "9100000002"}, {"cancelled", "1"}});
    Rows->Insert({{"account_id", "0000000000"}, {"tracking_number", "9100000004"}});

    group->PurgeWaybillButtonClick();
    EXPECT_TRUE(Messages.empty()) << ::testing::PrintToString(MessageTexts());
    // 250 candidates go out in requests of 100, 100 and 50.
    EXPECT_EQ(BillsPerRequest(), (std::vector<int>{100, 100, 50}));
    // The 125 reported candidates are deleted; the 125 unreported ones remain, with the three
    // other rows that reuse reported numbers but are printed, cancelled or on another account.
    EXPECT_EQ(Count("tracking_number LIKE '91%'"), "128"); // 125 without status + 3 others
    EXPECT_EQ(Count("print_time IS NOT NULL OR cancelled=1 OR account_id='0000000000'"), "3");
    EXPECT_EQ(LogLines("13518").size(), 2u);
    ASSERT_EQ(LogLines("13543").size(), 1u);
    EXPECT_TRUE(showtest::Contains(apptest::LineText(LogLines("13543")[0]),
                                   "Delete WayBill Number='9100000200','9100000202',"));
    EXPECT_TRUE(driver::Find<QPushButton>(*group, "PurgeWaybillButton")->isEnabled());
    EXPECT_FALSE(Kit->Work.UnderWay(TBusy::Purging));
}

TEST_F(DeliveredPurgeTest, StopEndsTheRunBetweenRequests)
{
    auto group = MakeGroup();
    AddCandidates(500);
    // The late mode delays the simulator's answers, so the watcher can act while a request is
    // waiting.
    ASSERT_TRUE(Sim->setMode("query_billstatus", "late", {}, 300));
    // Pressed while the second request waits for its answer.
    QTimer watcher;
    watcher.setInterval(20);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        // Stop is pressed once the second request has gone out and the purge is under way.
        if (Kit->Work.UnderWay(TBusy::Purging) && Sim->requests("query_billstatus").size() == 2) {
            group->StopPurgeWaybillButtonClick();
            watcher.stop();
        }
    });
    watcher.start();
    group->PurgeWaybillButtonClick();

    // The second request is still answered, but no third is sent.
    EXPECT_EQ(BillsPerRequest(), (std::vector<int>{100, 100}));
    // 500 rows with 50 reported in each of the two answered requests: 100 deleted and 400 left.
    EXPECT_EQ(Count("1=1"), "400"); // 50 of each of the two answered requests
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].text, "目前已刪除有貨態的託運單：100筆\n");
    EXPECT_TRUE(driver::Find<QPushButton>(*group, "PurgeWaybillButton")->isEnabled());
}
