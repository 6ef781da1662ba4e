// The background upload of printed waybills against the gateway stand-in and
// a real database file: what goes out, in which order, and the state each
// kind of answer leaves in the row.
#include "UploadFixture.h"

#include "platform/Clock.h"

#include <QDateTime>

using uploadtest::FieldOf;
using uploadtest::FormFields;
using uploadtest::TrackingNumber;

namespace {

// Fixed instant the clock reports in every test; status texts show its time 14:05:30, and the
// next-run text shows 14:05:40 because an idle tick returns 10000 ms, which is ten seconds later.
const QDateTime kNow(QDate(2024, 3, 15), QTime(14, 5, 30));

// Scoped clock override: the constructor points the platform clock at kNow and the destructor
// restores the real clock, so whatever holds one owns the fake time for its lifetime.
struct ClockAt {
    ClockAt() { platform::SetClock([] { return kNow; }); }
    ~ClockAt() { platform::ResetClock(); }
};

} // namespace

class UploadTest : public UploadFixture {
protected:
    // As a member, it is constructed before SetUp and destroyed after TearDown, so the fixture's
    // setup, the test body and the teardown all see kNow.
    ClockAt m_clock;
};

// ---- The request ------------------------------------------------------------------

TEST_F(UploadTest, RequestCarriesTheRecordFieldByFieldInWireOrder)
{
    // Fills every column the row can carry, so the request below can be checked name by name; the
    // comment value holds a line break and the form's own delimiters to show how they come out.
    const long long id = AddPrinted(
        7, {{"order_no", "ORD-7"}, {"receiver_name", "王小明"}, {"receiver_address", "台北市中正區"},
            {"receiver_tovrel5", "10048"}, {"receiver_mobile", "0912345678"},
            {"receiver_phone", "02-1234"}, {"sender_name", "寄件人"}, {"sender_address", "新北市"},
            {"sender_tovrel5", "22041"}, {"sender_mobile", "0922000111"},
            {"sender_phone", "02-9999"}, {"product_price", "350"}, {"insurance", "500"},
            {"product_name", "食品"}, {"comment", "第一行\n第二行 & =+"}, {"package_size", "0002"},
            {"temperature", "0003"}, {"distance", "00"}, {"fragileness", "Y"}, {"precision", "N"},
            {"delivery_date", "2024-03-16"}, {"delivery_timezone", "4"},
            {"member_no", "M-1"}, {"account_id", "8023456789"}, {"taxin", "11"},
            {"taxout", "12"}, {"visa_print", "V"}, {"pay_print", "P"}, {"paper_id", "3"},
            {"is_barcode_mode", "1"}, {"asap_print", "A"}, {"product_desc", "不送"}});

    // Tick sends at most one waybill and returns the pause in milliseconds before the next tick;
    // 200 is what follows an accepted send.
    EXPECT_EQ(Upload->Tick(kAccount), 200);

    // Only the transfer_waybill requests Sim recorded; any other command the upload issues is not
    // counted here.
    const auto requests = Sim->requests("transfer_waybill");
    ASSERT_EQ(requests.size(), 1u);
    // Compared as an ordered list, so order matters: order_type 5 comes from is_barcode_mode 1;
    // fragileness, precision, visa_print and pay_print go out as breakable_flag, percision_flag,
    // temp_column2 and temp_column4; is_barcode_mode, asap_print and product_desc are not sent;
    // the comment's "\n" becomes a single blank. There are 38 fields in all, the count the next
    // test relies on.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"cmd", "transfer_waybill"},
        {"customer_id", kAccount},
        {"order_type", "5"},
        {"tracking_number", TrackingNumber(7)},
        {"order_no", "ORD-7"},
        {"receiver_name", "王小明"},
        {"receiver_address", "台北市中正區"},
        {"receiver_tovrel5", "10048"},
        {"receiver_mobile", "0912345678"},
        {"receiver_phone", "02-1234"},
        {"sender_name", "寄件人"},
        {"sender_address", "新北市"},
        {"sender_tovrel5", "22041"},
        {"sender_mobile", "0922000111"},
        {"sender_phone", "02-9999"},
        {"product_price", "350"},
        {"insurance", "500"},
        {"product_name", "食品"},
        {"comment", "第一行 第二行 & =+"},
        {"package_size", "0002"},
        {"temperature", "0003"},
        {"distance", "00"},
        {"breakable_flag", "Y"},
        {"percision_flag", "N"},
        {"delivery_date", "2024-03-16"},
        {"delivery_timezone", "4"},
        {"create_time", "2024-03-15 09:00:00"},
        {"print_time", "2024-03-15 09:10:00"},
        {"member_no", "M-1"},
        {"account_id", "8023456789"},
        {"taxin", "11"},
        {"taxout", "12"},
        {"temp_column2", "V"},
        {"temp_column4", "P"},
        {"paper_id", "3"},
        {"upload_type", "PellixWaybill"},
        {"client_version", "P2.1.0"},
        {"client_ip", TKestrinApi::GetLocalAddress()},
    };
    // The body is compared after FormFields splits it into name/value pairs, so a single check
    // covers names, decoded values and their order.
    EXPECT_EQ(FormFields(requests[0].body), expected);
    // Across these tests, an untouched row reads 0/0, an accepted send leaves 1/1, a first failure
    // leaves 1/2 and a second failure leaves 1/3.
    EXPECT_EQ(State(id), "1/1");
}

TEST_F(UploadTest, OrderTypeFollowsScanPrintModeAndNullColumnsGoOutEmpty)
{
    // Only "1" selects order_type 5; "0", a NULL column and any other value such as "2" all give
    // 1.
    const struct {
        const char *barcodeMode;  // nullptr: the column stays NULL
        const char *orderType;
    } cases[] = {{"1", "5"}, {"0", "1"}, {nullptr, "1"}, {"2", "1"}};
    // Pre-incremented, so the cases use serials 11 to 14 and each row gets its own tracking
    // number.
    int serial = 10;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.barcodeMode ? c.barcodeMode : "NULL");
        // Clears Sim's recorded requests so that the size check counts only this case; earlier
        // rows stay in the table, but they are already 1/1 and are not picked again.
        ASSERT_TRUE(Sim->reset());
        std::map<std::string, std::string> fields;
        if (c.barcodeMode)
            fields["is_barcode_mode"] = c.barcodeMode;
        AddPrinted(++serial, fields);
        ASSERT_EQ(Upload->Tick(kAccount), 200);
        const auto requests = Sim->requests("transfer_waybill");
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(FieldOf(requests[0].body, "order_type"), c.orderType);
        // Neither order_no nor paper_id was given, so these NULL columns go out as empty values
        // rather than being dropped, which keeps the field count at 38.
        EXPECT_EQ(FieldOf(requests[0].body, "order_no"), "");
        EXPECT_EQ(FieldOf(requests[0].body, "paper_id"), "");
        EXPECT_EQ(FormFields(requests[0].body).size(), 38u);
    }
}

TEST_F(UploadTest, CustomerIdIsTheChosenAccountNotTheWaybills)
{
    // The row names one account and the tick is run for another.
    AddPrinted(1, {{"account_id", "8034567890"}});
    ASSERT_EQ(Upload->Tick("8012345678"), 200);
    const auto requests = Sim->requests("transfer_waybill");
    ASSERT_EQ(requests.size(), 1u);
    // customer_id comes from Tick's argument, while account_id is copied from the row.
    EXPECT_EQ(FieldOf(requests[0].body, "customer_id"), "8012345678");
    EXPECT_EQ(FieldOf(requests[0].body, "account_id"), "8034567890");
}

// ---- Answers and the state they leave ------------------------------------------

TEST_F(UploadTest, EachKindOfAnswerLeavesItsState)
{
    const std::string number = TrackingNumber(1);
    const struct {
        const char *name;
        // For "down", Sim is still set to normal, but the client is pointed at port 1, so no
        // request reaches it.
        const char *mode;  // "down": the stand-in is gone
        // 0 seeds a never-sent row; 2 seeds a row that has already failed once, with an old
        // transfer_time.
        int lastErrorBefore;
        std::string after;
        // 200 after acceptance and 10000 after any failure.
        int delay;
        std::vector<std::string> tags;  // log lines of the upload
        // Only a refusal that carries a message fills 2442; a silent refusal or an answer without
        // a status logs 2446 with empty text here.
        std::string errorText;          // text of the 2442 / 2446 line
        std::string status;
    } cases[] = {
        {"accepted", "normal", 0, "1/1", 200, {},
         "", "託運單 " + number + " 已經在 14:05:30 傳送完成，還有 0 筆託運單等待傳送"},
        {"re-send accepted", "normal", 2, "1/1", 200, {},
         "", "託運單 " + number + " 已經在 14:05:30 重新傳送成功"},
        {"refused with message", "refuse", 0, "1/2", 10000, {"2442", "3040"}, "帳號停用",
         "14:05:30 傳送託運單 " + number + " 時發生錯誤"},
        {"refused silently", "refuse_silent", 0, "1/2", 10000, {"2446", "3040"}, "",
         "14:05:30 傳送託運單 " + number + " 時發生錯誤"},
        {"answer without status", "garbage", 0, "1/2", 10000, {"2446", "3040"}, "",
         "14:05:30 傳送託運單 " + number + " 時發生錯誤"},
        {"http 500", "http500", 0, "1/2", 10000, {"3040"}, "",
         "14:05:30 傳送託運單 " + number + " 時發生錯誤"},
        {"late answer", "late", 0, "1/2", 10000, {"3040"}, "",
         "14:05:30 傳送託運單 " + number + " 時發生錯誤"},
        {"re-send refused", "refuse", 2, "1/3", 10000, {"2442", "3040"}, "帳號停用",
         "14:05:30 傳送託運單 " + number + " 時發生錯誤"},
        {"gateway down", "down", 0, "1/2", 10000, {"3040"}, "",
         "14:05:30 傳送託運單 " + number + " 時發生錯誤"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Every case rebuilds the table, Sim, the captures, the client and the upload, so text the
        // previous client kept, such as its exception text, cannot leak into the next case.
        Rows->Exec("DELETE FROM waybill");
        ASSERT_TRUE(Sim->reset());
        Statuses.clear();
        Logged.clear();
        Api = std::make_unique<TKestrinApi>(4242);
        Api->host = Sim->host();
        Api->port = std::string(c.mode) == "down" ? 1 : Sim->port();
        // The late mode answers after 1500 ms, which is past this 500 ms read timeout, so the
        // answer is treated as a failure.
        Api->read_timeout_ms = 500;
        Upload = std::make_unique<TWaybillUpload>(*Db, *Api, Folder->DatabasePath(), 4242);
        Upload->OnStatus = [this](const std::string &text) { Statuses.push_back(text); };
        Upload->OnLog = [this](const char *level, const char *tag, const std::string &text) {
            Logged.push_back({level, tag, text});
        };
        std::map<std::string, std::string> fields;
        // Re-send cases start at last_error 2; a refusal then moves the row to 1/3, while
        // acceptance brings it back to 1/1.
        if (c.lastErrorBefore) {
            fields["last_error"] = std::to_string(c.lastErrorBefore);
            fields["transfer_time"] = "2024-03-14 08:00:00";
        }
        const long long id = AddPrinted(1, fields);
        ASSERT_TRUE(Sim->setMode("transfer_waybill", std::string(c.mode) == "down" ? "normal" : c.mode,
                                 std::string(c.mode) == "refuse" ? "帳號停用" : "",
                                 std::string(c.mode) == "late" ? 1500 : 0));

        EXPECT_EQ(Upload->Tick(kAccount), c.delay);
        EXPECT_EQ(State(id), c.after);
        // Each outcome, success or failure, rewrites transfer_time, so the seeded old time never
        // survives.
        EXPECT_NE(Rows->Scalar("SELECT transfer_time FROM waybill WHERE id=" + std::to_string(id)),
                  "2024-03-14 08:00:00");
        EXPECT_EQ(LoggedTags(), c.tags);
        // Every line is ERROR; 2442/2446 lines carry the case's error text and 3040 carries a
        // fixed text with the tracking number.
        for (const auto &line : Logged) {
            EXPECT_EQ(line.level, "ERROR");
            if (line.tag == "2442" || line.tag == "2446") {
                EXPECT_EQ(line.text, c.errorText);
            }
            if (line.tag == "3040") {
                EXPECT_EQ(line.text, "傳送託運單 " + number + " 時發生錯誤");
            }
        }
        // Each tick reports exactly one status line.
        EXPECT_EQ(Statuses, std::vector<std::string>{c.status});
    }
}

TEST_F(UploadTest, AnswerWithoutStatusLogsTheClientsLastExceptionText)
{
    // The first tick fails on `first`; the second tick picks `second`, because never-sent rows
    // come before failed ones, so both rows end up at 1/2.
    const long long first = AddPrinted(1);
    const long long second = AddPrinted(2);
    // Port 1 makes the first tick fail to connect, which leaves the client's exception_text set.
    Api->port = 1;
    ASSERT_EQ(Upload->Tick(kAccount), 10000);
    const std::string lastException = Api->exception_text;
    ASSERT_FALSE(lastException.empty());
    Api->port = Sim->port();
    ASSERT_TRUE(Sim->setMode("transfer_waybill", "garbage"));
    Logged.clear();

    ASSERT_EQ(Upload->Tick(kAccount), 10000);
    ASSERT_EQ(LoggedTags(), (std::vector<std::string>{"2446", "3040"}));
    // The 2446 line does not describe the garbage answer; it repeats the text the client kept from
    // the earlier connection failure.
    EXPECT_EQ(Logged[0].text, lastException);
    EXPECT_EQ(State(first), "1/2");
    EXPECT_EQ(State(second), "1/2");
}

TEST_F(UploadTest, AWaybillThatFailsTwiceWaitsForTheResendCommand)
{
    const long long id = AddPrinted(1);
    ASSERT_TRUE(Sim->setMode("transfer_waybill", "http500"));
    // Tick 1 leaves 1/2 and tick 2 leaves 1/3; ticks 3 and 4 find nothing eligible, so only two
    // requests go out.
    const std::vector<std::string> expected = {"1/2", "1/3", "1/3", "1/3"};
    for (const std::string &state : expected) {
        Upload->Tick(kAccount);
        EXPECT_EQ(State(id), state);
    }
    EXPECT_EQ(Sim->requests("transfer_waybill").size(), 2u);
    // An idle tick announces the next run 10000 ms after kNow.
    EXPECT_EQ(Statuses.back(), "下一次的託運單傳送將在 14:05:40 開始進行");
}

// ---- Choice and order --------------------------------------------------------------

TEST_F(UploadTest, NeverSentRowsGoFirstByIdThenFailedOnesAndNothingElse)
{
    // Seeds the rows the selection must skip: a cancelled row, one with no print_time, one with no
    // tracking number, one at last_error 3 and one already accepted; only failedOnce and the two
    // never-sent rows qualify.
    const long long failedOnce = AddPrinted(1, {{"last_error", "2"}, {"transfer_time", "2024-03-14 08:00:00"}});
    const long long first = AddPrinted(2);
    const long long cancelled = AddPrinted(3, {{"cancelled", "1"}});
    const long long unprinted = Rows->Insert({{"tracking_number", TrackingNumber(4)}, {"waybill_type", "1"}});
    const long long noNumber = Rows->Insert({{"print_time", "2024-03-15 09:10:00"}, {"waybill_type", "1"}});
    const long long failedTwice = AddPrinted(6, {{"last_error", "3"}, {"transfer_time", "2024-03-14 08:00:00"}});
    const long long accepted = AddPrinted(7, {{"last_error", "1"}, {"transfer_time", "2024-03-14 08:00:00"}});
    const long long second = AddPrinted(8, {{"waybill_type", "2"}});

    std::vector<int> delays;
    for (int i = 0; i < 4; ++i)
        delays.push_back(Upload->Tick(kAccount));

    // Ticks 1 to 3 send serials 2, 8 and 1: never-sent rows by id, then the failed row; tick 4
    // finds nothing and returns 10000.
    EXPECT_EQ(delays, (std::vector<int>{200, 200, 200, 10000}));
    EXPECT_EQ(Arrived(), (std::vector<std::string>{TrackingNumber(2), TrackingNumber(8), TrackingNumber(1)}));
    EXPECT_EQ(State(first), "1/1");
    EXPECT_EQ(State(second), "1/1");
    EXPECT_EQ(State(failedOnce), "1/1");
    EXPECT_EQ(State(cancelled), "0/0");
    EXPECT_EQ(State(unprinted), "0/0");
    EXPECT_EQ(State(noNumber), "0/0");
    EXPECT_EQ(State(failedTwice), "1/3");
    EXPECT_EQ(State(accepted), "1/1");
    // The waiting count counts rows of waybill_type 1 only.
    EXPECT_EQ(Statuses[0], "託運單 " + TrackingNumber(2) + " 已經在 14:05:30 傳送完成，還有 0 筆託運單等待傳送");
    // Statuses[1] belongs to serial 8 and is not checked; the failed row's success uses the
    // re-send wording instead.
    EXPECT_EQ(Statuses[2], "託運單 " + TrackingNumber(1) + " 已經在 14:05:30 重新傳送成功");
    EXPECT_EQ(Statuses[3], "下一次的託運單傳送將在 14:05:40 開始進行");
}

TEST_F(UploadTest, WaitingCountUsesThousandsSeparators)
{
    // All 1235 inserts are committed in one transaction.
    Rows->Begin();
    for (int i = 1; i <= 1235; ++i)
        AddPrinted(i);
    Rows->Commit();
    // One row is sent and 1234 remain, which the status prints as "1,234".
    ASSERT_EQ(Upload->Tick(kAccount), 200);
    EXPECT_EQ(Statuses.back(),
              "託運單 " + TrackingNumber(1) + " 已經在 14:05:30 傳送完成，還有 1,234 筆託運單等待傳送");
}

TEST_F(UploadTest, SharedEditionSendsAndCountsOnlyThisComputersRows)
{
    const long long other = AddPrinted(1, {{"pc_name", "PC-B"}});
    const long long mine = AddPrinted(2, {{"pc_name", "PC-A"}});
    const long long mineToo = AddPrinted(3, {{"pc_name", "PC-A"}});
    const long long otherFailed = AddPrinted(4, {{"pc_name", "PC-B"}, {"last_error", "2"}, {"transfer_time", "2024-03-14 08:00:00"}});
    Upload->SharedEdition = true;
    Upload->PcName = "PC-A";

    // Ticks until one returns something other than 200, that is, until this computer has nothing
    // left to send.
    while (Upload->Tick(kAccount) == 200) {
    }
    EXPECT_EQ(Arrived(), (std::vector<std::string>{TrackingNumber(2), TrackingNumber(3)}));
    // The count is also limited to PC-A: after serial 2, only serial 3 is still waiting.
    EXPECT_EQ(Statuses[0], "託運單 " + TrackingNumber(2) + " 已經在 14:05:30 傳送完成，還有 1 筆託運單等待傳送");
    EXPECT_EQ(State(mine), "1/1");
    EXPECT_EQ(State(mineToo), "1/1");
    EXPECT_EQ(State(other), "0/0");
    // The shared edition leaves PC-B's failed row untouched, even though failed rows would
    // otherwise be re-sent.
    EXPECT_EQ(State(otherFailed), "1/2");

    // Without the shared edition every computer's rows go.
    Upload->SharedEdition = false;
    while (Upload->Tick(kAccount) == 200) {
    }
    EXPECT_EQ(State(other), "1/1");
    EXPECT_EQ(State(otherFailed), "1/1");
}

TEST_F(UploadTest, NoAccountReadsNoRowAndWritesNoStatus)
{
    const long long id = AddPrinted(1);
    // An empty account returns the idle pause at once, without touching Sim, the status or the
    // row.
    EXPECT_EQ(Upload->Tick(""), 10000);
    EXPECT_TRUE(Sim->requests().empty());
    EXPECT_TRUE(Statuses.empty());
    EXPECT_EQ(State(id), "0/0");
}

TEST_F(UploadTest, PauseAfterASendIsAdjustable)
{
    AddPrinted(1);
    // SendDelayMs is the pause returned after a send; the next tick has nothing left and falls
    // back to 10000.
    Upload->SendDelayMs = 0;
    EXPECT_EQ(Upload->Tick(kAccount), 0);
    EXPECT_EQ(Upload->Tick(kAccount), 10000);
}

// ---- The stamp ------------------------------------------------------------------------

TEST_F(UploadTest, AStampThatFailsIsRolledBackReportedAndSentAgain)
{
    const struct {
        const char *name;
        const char *mode;
        const char *tag;
    } cases[] = {{"after success", "normal", "2968"}, {"after failure", "http500", "3026"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Rows->Exec("DELETE FROM waybill");
        ASSERT_TRUE(Sim->reset());
        Logged.clear();
        const long long id = AddPrinted(1);
        ASSERT_TRUE(Sim->setMode("transfer_waybill", c.mode));
        // The trigger aborts any update of last_error, so the stamp fails on both paths and the
        // row stays 0/0.
        Rows->Exec("CREATE TRIGGER refuse_stamp BEFORE UPDATE OF last_error ON waybill "
                   "BEGIN SELECT RAISE(ABORT, 'no stamp'); END");

        Upload->Tick(kAccount);
        EXPECT_EQ(State(id), "0/0");
        ASSERT_FALSE(Logged.empty());
        EXPECT_EQ(Logged[0].tag, c.tag);
        EXPECT_EQ(Logged[0].level, "ERROR");
        EXPECT_EQ(Logged[0].text, "1 筆資料 rollback");

        Rows->Exec("DROP TRIGGER refuse_stamp");
        ASSERT_TRUE(Sim->setMode("transfer_waybill", "normal"));
        Upload->Tick(kAccount);
        EXPECT_EQ(State(id), "1/1");
        // Because the rolled-back row stays eligible, the next tick sends it again, so Sim sees
        // the same number twice, and this holds in the HTTP 500 case too.
        EXPECT_EQ(Arrived(), (std::vector<std::string>{TrackingNumber(1), TrackingNumber(1)}));
    }
}

TEST_F(UploadTest, ACommitThatCannotFinishLeavesTheRowAsItWas)
{
    const long long id = AddPrinted(1);
    // Replaces the connection used for stamping; the 200 ms lock wait limit keeps the tick from
    // waiting long for the reader's lock.
    Upload->OpenStampDb = [this] {
        auto db = std::make_unique<TWaybillDb>(Folder->DatabasePath(), 4242);
        db->SetLockWaitLimit(std::chrono::milliseconds(200));
        return db;
    };
    // Another computer reads the file: the stamp can change the row but never commit.
    apptest::WaybillRows reader(Folder->DatabasePath());
    reader.Begin();
    // The SELECT is needed: a SQLite BEGIN takes no lock until the first read, and this read makes
    // the reader's lock real.
    ASSERT_EQ(reader.Scalar("SELECT COUNT(*) FROM waybill"), "1");

    Upload->Tick(kAccount);
    // Released only after the tick, so the stamp's commit had no chance to finish.
    reader.Commit();

    EXPECT_EQ(State(id), "0/0");
    ASSERT_FALSE(Logged.empty());
    EXPECT_EQ(Logged.back().tag, "2968");
    EXPECT_EQ(Logged.back().text, "1 筆資料 rollback");
    // The failed commit leaves the file consistent as well as leaving the row unchanged.
    EXPECT_EQ(Rows->Scalar("PRAGMA integrity_check"), "ok");
}

TEST_F(UploadTest, OneStampConnectionPerRunGivesAnOlderDatabaseTheWaitingIndex)
{
    Rows->Exec("DROP INDEX waybill_waiting");
    for (int i = 1; i <= 3; ++i)
        AddPrinted(i);
    int opened = 0;
    // Counts how many stamp connections the upload opens over all its ticks.
    Upload->OpenStampDb = [&] {
        ++opened;
        return std::make_unique<TWaybillDb>(Folder->DatabasePath(), 4242);
    };
    ASSERT_EQ(Upload->Tick(kAccount), 200);
    EXPECT_EQ(Rows->Scalar("SELECT COUNT(*) FROM sqlite_master WHERE name='waybill_waiting'"), "1");
    EXPECT_EQ(Statuses.back(),
              "託運單 " + TrackingNumber(1) + " 已經在 14:05:30 傳送完成，還有 2 筆託運單等待傳送");

    // Another computer prints meanwhile: the count follows.
    AddPrinted(4, {{"pc_name", "PC-B"}});
    ASSERT_EQ(Upload->Tick(kAccount), 200);
    EXPECT_EQ(Statuses.back(),
              "託運單 " + TrackingNumber(2) + " 已經在 14:05:30 傳送完成，還有 2 筆託運單等待傳送");
    while (Upload->Tick(kAccount) == 200) {
    }
    EXPECT_EQ(Arrived().size(), 4u);
    // Across all ticks of this upload, a single stamp connection was opened and reused.
    EXPECT_EQ(opened, 1);
}
