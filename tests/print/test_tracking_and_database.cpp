// The print preparation's tracking-number steps with a recording range
// service, and its database step against a real database file.
#include "gui/print/PrintWaybillFrm.h"
#include "print/TrackingKind.h"

#include "TestDb.h"
#include "platform/Clock.h"
#include "store/Waybilldb.h"

#include <QLabel>
#include <gtest/gtest.h>
#include <memory>

namespace {

using Lines = std::vector<std::string>;

// A valid ten-digit number: nine digits and their digit sum modulo 7.
std::string Number(int serial)
{
    // Adding 100000000 keeps nine digits for small serials. For example, Number(1) is "100000001"
    // with digit sum 2, giving "1000000012".
    std::string digits = std::to_string(100000000 + serial);
    int sum = 0;
    for (char c : digits)
        sum += c - '0';
    return digits + std::to_string(sum % 7);
}

// The form's services are replaced by recorders. A range request is logged as "account kind count"
// and refused for refusedAccount with a message. Otherwise it hands out the next numbers from
// serial, so numbers stay unique for the fixture's life.
class PreparationFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = std::make_unique<TPrintWaybillForm>();
        // An entry is recorded for each image fetched, so the count shows how many waybills
        // reached the image stage.
        form->QrFetcher = [this](TWaybill &w) { images.push_back(w.Get("tracking_number")); };
        form->Services.ApplyWaybillIdRange = [this](const std::string &account, int count,
                                                    const std::string &kind, Lines &numbers,
                                                    std::string &message) {
            requests.push_back(account + " " + kind + " " + std::to_string(count));
            if (account == refusedAccount) {
                message = "契客代號 " + account + " 申請" + kind + "單號發生錯誤";
                return false;
            }
            for (int i = 0; i < count; ++i)
                numbers.push_back(Number(++serial));
            return true;
        };
        form->Services.WritePrintLog = [this](const std::string &text) { log.push_back(text); };
    }

    // The default price "0" makes a plain, non-collect waybill. Each waybill is held in a
    // unique_ptr, so its address stays fixed as the vector grows and references returned here stay
    // valid.
    TWaybill &Add(const std::string &account = "8012345678", const std::string &price = "0")
    {
        auto waybill = std::make_unique<TWaybill>();
        waybill->Set("account_id", account);
        waybill->Set("product_price", price);
        waybill->Set("ignore_parse", "0");
        waybills.push_back(std::move(waybill));
        form->AddWaybill(waybills.back().get());
        return *waybills.back();
    }

    std::unique_ptr<TPrintWaybillForm> form;
    std::vector<std::unique_ptr<TWaybill>> waybills;
    Lines requests, images, log;
    std::string refusedAccount;
    int serial = 0;
};

// ---- Kinds ----------------------------------------------------------------------------

TEST(TrackingKind, FirstRuleThatApplies)
{
    const struct {
        const char *name, *type, *delivepay, *price, *asap, *kind;
    } cases[] = {
        {"cross_border", "X", "Y", "300", "Y", "C"},
        {"pay_on_delivery", "", "y", "300", "Y", "N"},
        {"fast_collect", "", "", "300", "y", "I"},
        {"collect", "", "", "300", "N", "B"},
        {"fast", "", "", "0", "Y", "H"},
        {"plain", "", "", "", "", "A"},
        {"decimals_count_as_zero", "", "", "300.5", "N", "A"},
        {"negative_is_not_collect", "", "", "-5", "", "A"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TWaybill w;
        w.Set("tracking_type", c.type);
        w.Set("is_delivepay", c.delivepay);
        w.Set("product_price", c.price);
        w.Set("asap_print", c.asap);
        EXPECT_STREQ(kTrackingKinds[TrackingKindIndex(w)], c.kind);
    }
}

// ---- Numbering -------------------------------------------------------------------------

class TrackingStepTest : public PreparationFixture {};

// Requests come per account, kind A before B. Numbers are handed out in request order: the two
// plain waybills get 1 and 2, and the collect one gets 3.
TEST_F(TrackingStepTest, ExampleOfThreeWaybills)
{
    TWaybill &first = Add();
    TWaybill &collect = Add("8012345678", "500");
    TWaybill &third = Add();
    form->RunTrackingNumberStep();
    EXPECT_FALSE(form->Failed);
    EXPECT_EQ(requests, (Lines{"8012345678 A 2", "8012345678 B 1"}));
    EXPECT_EQ(first.Get("tracking_number"), Number(1));
    EXPECT_EQ(third.Get("tracking_number"), Number(2));
    EXPECT_EQ(collect.Get("tracking_number"), Number(3));
    EXPECT_EQ(images.size(), 3u);
}

// A request holds at most 200 numbers, so 450 goes as 200, 200 and 50. A waybill that already has
// a number is left out of the count.
TEST_F(TrackingStepTest, BatchesAccountsInOrderAndKeptNumbers)
{
    const struct {
        const char *name;
        int count;
        bool firstNumbered;
        Lines requests;
    } cases[] = {
        {"450_in_three_batches", 450, false, {"8012345678 A 200", "8012345678 A 200", "8012345678 A 50"}},
        {"200_in_one", 200, false, {"8012345678 A 200"}},
        {"one_numbered_after_walk", 200, true, {"8012345678 A 199"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The form is cleared before the owned waybills are freed, so it never keeps pointers to
        // destroyed waybills.
        form->ClearWaybills();
        waybills.clear();
        requests.clear();
        for (int i = 0; i < c.count; ++i)
            Add();
        if (c.firstNumbered)
            waybills.front()->Set("tracking_number", "1234567893");
        form->RunTrackingNumberStep();
        EXPECT_EQ(requests, c.requests);
        for (const auto &w : waybills)
            EXPECT_FALSE(w->Get("tracking_number").empty());
    }

    form->ClearWaybills();
    waybills.clear();
    requests.clear();
    // The smaller account is requested first even though it was added second, and within an
    // account kind A comes before B.
    Add("8023456789", "100");
    Add("8012345678");
    Add("8023456789");
    form->RunTrackingNumberStep();
    EXPECT_EQ(requests, (Lines{"8012345678 A 1", "8023456789 A 1", "8023456789 B 1"}));
}

TEST_F(TrackingStepTest, AFailingRequestNumbersNothingOfItsBatch)
{
    Add("8012345678");
    TWaybill &refused = Add("8023456789");
    refusedAccount = "8023456789";
    // The first account's request succeeds, yet no waybill gets a number afterwards. Numbers are
    // therefore only assigned once every request has succeeded.
    form->RunTrackingNumberStep();
    EXPECT_TRUE(form->Failed);
    EXPECT_EQ(form->Label1->text().toStdString(), "契客代號 8023456789 申請A單號發生錯誤");
    for (const auto &w : waybills)
        EXPECT_TRUE(w->Get("tracking_number").empty());
    EXPECT_TRUE(refused.Get("tracking_number").empty());
    EXPECT_TRUE(images.empty());
}

// Only an existing "N" flips to "Y" when a declared value is present; an empty flag stays empty.
// The normal edition flips it on every waybill. The station edition flips it only on waybills it
// numbers itself.
TEST_F(TrackingStepTest, InsuranceFlagPerEdition)
{
    for (const bool station : {false, true}) {
        SCOPED_TRACE(station ? "station" : "normal");
        form->ClearWaybills();
        waybills.clear();
        TWaybill &numbered = Add();
        numbered.Set("tracking_number", "1234567893");
        numbered.Set("insurance", "500");
        numbered.Set("is_insurance", "N");
        TWaybill &fresh = Add();
        fresh.Set("insurance", "500");
        fresh.Set("is_insurance", "N");
        TWaybill &blank = Add();
        blank.Set("insurance", "500");
        station ? form->RunTrackingNumberStepAgent() : form->RunTrackingNumberStep();
        EXPECT_EQ(numbered.Get("is_insurance"), station ? "N" : "Y");
        EXPECT_EQ(fresh.Get("is_insurance"), "Y");
        EXPECT_EQ(blank.Get("is_insurance"), "");
    }
}

TEST_F(TrackingStepTest, StationEditionDrawsFromTheCurrentAccount)
{
    Add("8012345678");
    Add("8023456789", "100");
    Add("8034567890");
    form->RunTrackingNumberStepAgent();
    // The station edition requests every number under account "0", whatever the waybills hold, but
    // still splits them by kind.
    EXPECT_EQ(requests, (Lines{"0 A 2", "0 B 1"}));
    for (const auto &w : waybills)
        EXPECT_FALSE(w->Get("tracking_number").empty());
}

// ---- Database step ---------------------------------------------------------------------

class DatabaseStepTest : public PreparationFixture {
protected:
    void SetUp() override
    {
        PreparationFixture::SetUp();
        folder = std::make_unique<testdb::TestFolder>();
        db = std::make_unique<TWaybillDb>(folder->DatabasePath(), 1);
        // A fixed clock decides the day on which batch numbers restart and the time stored as the
        // batch caption. TearDown restores the default by passing nullptr.
        platform::SetClock([this] { return now; });
        form->BatchAccount = "8012345678";
    }
    void TearDown() override { platform::SetClock(nullptr); }

    std::string Count(const std::string &table)
    {
        db->Query("SELECT COUNT(*) FROM " + table);
        // GetField takes the row first, counted from 1, then the column counted from 0. This reads
        // the single count value.
        return db->GetField(1, 0);
    }
    // Each job replaces the form's waybills with numbered ones, so the database step runs without
    // the tracking step. serial keeps growing across jobs.
    void Job(int count)
    {
        form->ClearWaybills();
        waybills.clear();
        for (int i = 0; i < count; ++i)
            Add().Set("tracking_number", Number(++serial));
    }

    std::unique_ptr<testdb::TestFolder> folder;
    std::unique_ptr<TWaybillDb> db;
    QDateTime now{QDate(2026, 5, 3), QTime(10, 0, 0)};
};

TEST_F(DatabaseStepTest, BatchNumbersOfTheDay)
{
    Job(2);
    form->RunDatabaseStep(*db, true);
    ASSERT_FALSE(form->Failed);
    Job(1);
    form->BatchAccount = "8023456789";
    form->RunDatabaseStep(*db, true);
    now = QDateTime(QDate(2026, 5, 4), QTime(0, 0, 1));
    Job(1);
    form->RunDatabaseStep(*db, true);
    db->Query("SELECT number, caption, account_id FROM waybill_group ORDER BY id");
    // The numbers of the three batch rows, joined: the second job gets 2 on the same day even
    // under another account, and the number restarts at 1 after midnight. Each waybill adds one
    // group_print row, giving 2 + 1 + 1 = 4.
    EXPECT_EQ(db->GetField(1, 0) + db->GetField(2, 0) + db->GetField(3, 0), "121");
    EXPECT_EQ(db->GetField(1, 1), "10:00:00");
    EXPECT_EQ(Count("waybill_group_print"), "4");
    EXPECT_EQ(log, (Lines{"開始資料庫交易控制", "建立列印批次序號:1", "資料庫交易控制提交",
                          "開始資料庫交易控制", "建立列印批次序號:2", "資料庫交易控制提交",
                          "開始資料庫交易控制", "建立列印批次序號:1", "資料庫交易控制提交"}));
    for (const auto &w : waybills)
        EXPECT_FALSE(w->Get("id").empty());
}

TEST_F(DatabaseStepTest, PrintCountAndClosedAreas)
{
    // The print count goes up by one, with an empty count read as 0. Only an exact "N" leaves it
    // unchanged. The database keeps rows from earlier cases, while each Job resets the waybills.
    const struct {
        const char *name, *closed, *before, *after;
    } cases[] = {
        {"open_empty", "", "", "1"},
        {"open_three", "Y", "3", "4"},
        {"closed", "N", "2", "2"},
        {"closed_lower_case_is_open", "n", "2", "3"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Job(1);
        waybills[0]->Set("dept_closeed", c.closed);
        waybills[0]->Set("print_count", c.before);
        form->RunDatabaseStep(*db, true);
        EXPECT_FALSE(form->Failed);
        EXPECT_EQ(waybills[0]->Get("print_count"), c.after);
    }
}

TEST_F(DatabaseStepTest, WithoutBatchNoBatchRows)
{
    Job(3);
    waybills[1]->Set("ignore_parse", "");
    form->RunDatabaseStep(*db, false);
    EXPECT_FALSE(form->Failed);
    EXPECT_EQ(Count("waybill_group"), "0");
    EXPECT_EQ(Count("waybill_group_print"), "0");
    EXPECT_EQ(Count("waybill"), "3");
    db->Query("SELECT ignore_parse FROM waybill ORDER BY id");
    // The second row, whose ignore_parse was emptied before the step, is stored as "1".
    EXPECT_EQ(db->GetField(2, 0), "1");
}

TEST_F(DatabaseStepTest, AFailingWaybillRollsBackTheWholeJob)
{
    // The step runs in one transaction, so a single failing update undoes the waybill and batch
    // rows already written for the other waybills.
    Job(10);
    // The fifth names a row that does not exist, so its update fails.
    waybills[4]->Set("id", "999999");
    form->RunDatabaseStep(*db, true);
    EXPECT_TRUE(form->Failed);
    EXPECT_EQ(form->Label1->text().toStdString(), "更新託運單紀錄到資料庫時發生錯誤");
    EXPECT_EQ(Count("waybill"), "0");
    EXPECT_EQ(Count("waybill_group"), "0");
    EXPECT_EQ(Count("waybill_group_print"), "0");
    EXPECT_EQ(log.back(), "資料庫交易控制回復");
}

TEST_F(DatabaseStepTest, ATransactionThatCannotBeginFailsTheStep)
{
    Job(1);
    TWaybillDb other(folder->DatabasePath(), 2);
    ASSERT_TRUE(db->BeginTransaction());
    form->RunDatabaseStep(*db, true);  // a nested BEGIN fails
    EXPECT_TRUE(form->Failed);
    // With the transaction already open on db, the step's BEGIN fails and nothing is logged. The
    // begin line is written only once BEGIN succeeds. The Rollback below ends the test's own
    // transaction.
    EXPECT_TRUE(log.empty());
    db->Rollback();
}

} // namespace
