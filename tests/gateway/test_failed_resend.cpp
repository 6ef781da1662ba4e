// The re-send of failed uploads against a real database file: waybills
// whose upload failed twice, created in the chosen range, go back into the
// upload queue once the user agrees.
#include "LogLines.h"
#include "UploadFixture.h"

#include "foundation/Logger.h"
#include "gateway/FailedResend.h"
#include "platform/MessageBox.h"

#include <QDate>

class ResendTest : public UploadFixture {
protected:
    void SetUp() override
    {
        UploadFixture::SetUp();
        // Records every box in the order shown and answers with Answer if one is set, otherwise
        // Ok.
        platform::SetMessageHandler([this](const platform::MessageRequest &request) {
            Messages.push_back(request);
            return Answer ? Answer(request) : platform::MsgAnswer::Ok;
        });
    }
    void TearDown() override
    {
        // The handler is reset before the base fixture tears down.
        platform::ResetMessageHandler();
        UploadFixture::TearDown();
    }

    long long AddFailed(const std::string &createTime, int lastError = 3,
                        const std::string &pcName = "PC-A")
    {
        // Each row gets its own serial. The transfer and modify stamps are fixed so tests can
        // check that a re-send leaves them unchanged; last_error defaults to 3.
        return AddPrinted(++m_serial, {{"create_time", createTime},
                                       {"last_error", std::to_string(lastError)},
                                       {"transfer_time", "2024-03-10 08:00:00"},
                                       {"modify_time", "2024-03-10 08:00:01"},
                                       {"pc_name", pcName}});
    }

    // The re-send of the days from start to end, as the database page starts it.
    void Resend(QDate start, QDate end)
    {
        TLogger logger;
        const auto openOwn = [this] {
            // The re-send is given a factory that opens its own handle on the same database file,
            // with the same number 4242 passed to the re-send.
            return std::make_unique<TWaybillDb>(Folder->DatabasePath(), 4242);
        };
        TFailedResend(*Db, openOwn, logger, 4242, platform::TopmostBoxes(nullptr)).Run(start, end);
    }

    // The log lines with the tag, in file order.
    std::vector<std::string> LogLines(const std::string &tag) const
    {
        return testlog::TaggedLines(Folder->Root() + "log", tag);
    }
    static std::string LineText(const std::string &line) { return testlog::LineText(line); }

    std::vector<platform::MessageRequest> Messages;
    std::function<platform::MsgAnswer(const platform::MessageRequest &)> Answer;
    int m_serial = 0;
};

TEST_F(ResendTest, FailedTwiceInTheRangeGoBackToTheQueue)
{
    const long long atStart = AddFailed("2024-03-10 00:00:00");
    const long long atEnd = AddFailed("2024-03-12 23:59:59");
    const long long otherPc = AddFailed("2024-03-11 12:00:00", 3, "PC-B");
    const long long before = AddFailed("2024-03-09 23:59:59");
    const long long after = AddFailed("2024-03-13 00:00:00");
    const long long failedOnce = AddFailed("2024-03-11 12:00:00", 2);
    const long long accepted = AddFailed("2024-03-11 12:00:00", 1);
    const long long cancelled =
        AddPrinted(++m_serial, {{"create_time", "2024-03-11 12:00:00"}, {"last_error", "3"},
                                {"transfer_time", "2024-03-10 08:00:00"}, {"cancelled", "1"}});
    // No computer filter applies: another computer's rows count too.
    Messages.clear();
    // Both end days count in full: a row at 00:00:00 on the start day and one at 23:59:59 on the
    // end day are included.
    Resend(QDate(2024, 3, 10), QDate(2024, 3, 12));

    ASSERT_EQ(Messages.size(), 2u);
    EXPECT_EQ(Messages[0].text, "確定要重送 3 筆託運單資料?");
    EXPECT_EQ(Messages[0].defaultButton, platform::MsgAnswer::Cancel) << "Enter must not send them again";
    EXPECT_EQ(Messages[0].caption, "設定");
    EXPECT_EQ(Messages[0].icon, platform::MsgIcon::Warning);
    EXPECT_EQ(Messages[0].buttons, platform::MsgButtons::OkCancel);
    EXPECT_EQ(Messages[1].text, "開始重送託運單資料!!");
    EXPECT_EQ(Messages[1].icon, platform::MsgIcon::Information);
    ASSERT_EQ(LogLines("11390").size(), 1u);
    EXPECT_EQ(LineText(LogLines("11390")[0]), "正在從資料庫重設重送vesk 3 筆託運單");
    // Three rows qualify: atStart, atEnd and otherPc. failedOnce already starts at 1/2 and is not
    // counted in the question.
    for (long long id : {atStart, atEnd, otherPc, failedOnce})
        EXPECT_EQ(State(id), "1/2") << id;
    // Outside the range or cancelled: these rows keep their failed state.
    for (long long id : {before, after, cancelled})
        EXPECT_EQ(State(id), "1/3") << id;
    EXPECT_EQ(State(accepted), "1/1");
    // Only the state changes; the stamps stay as they were.
    EXPECT_EQ(Rows->Scalar("SELECT COUNT(*) FROM waybill WHERE transfer_time='2024-03-10 08:00:00' "
                           "AND (modify_time IS NULL OR modify_time='2024-03-10 08:00:01')"),
              "8");
    // Re-queuing sends nothing by itself.
    EXPECT_TRUE(Sim->requests("transfer_waybill").empty());
}

TEST_F(ResendTest, CountInTheQuestionAndLogHasThousandsSeparators)
{
    // The 1234 inserts run in one transaction.
    Rows->Begin();
    for (int i = 0; i < 1234; ++i)
        AddFailed("2024-03-11 12:00:00");
    Rows->Commit();
    Messages.clear();
    Resend(QDate(2024, 3, 11), QDate(2024, 3, 11));
    ASSERT_FALSE(Messages.empty());
    EXPECT_EQ(Messages[0].text, "確定要重送 1,234 筆託運單資料?");
    EXPECT_EQ(LineText(LogLines("11390").at(0)), "正在從資料庫重設重送vesk 1,234 筆託運單");
    // Every re-queued row ends with last_error 2.
    EXPECT_EQ(Rows->Scalar("SELECT COUNT(*) FROM waybill WHERE last_error=2"), "1234");
}

TEST_F(ResendTest, NothingToResendCancelAndAFailedUpdateChangeNothing)
{
    const struct {
        const char *name;
        QDate start, end;
        platform::MsgAnswer answer;
        bool refuseUpdate;
        std::vector<std::string> texts;
        bool logged;
        const char *state;
    } cases[] = {
        {"start after end", QDate(2024, 3, 12), QDate(2024, 3, 10), platform::MsgAnswer::Ok, false,
         {"沒有符合條件的託運單可以重送。"}, false, "1/3"},
        {"empty range", QDate(2024, 3, 1), QDate(2024, 3, 2), platform::MsgAnswer::Ok, false,
         {"沒有符合條件的託運單可以重送。"}, false, "1/3"},
        {"cancelled", QDate(2024, 3, 10), QDate(2024, 3, 12), platform::MsgAnswer::Cancel, false,
         {"確定要重送 1 筆託運單資料?"}, false, "1/3"},
        {"update refused", QDate(2024, 3, 10), QDate(2024, 3, 12), platform::MsgAnswer::Ok, true,
         {"確定要重送 1 筆託運單資料?", "無法從資料庫重設重送vesk託運單。"}, true, "1/3"},
    };
    // One row is reused by every case, so each case starts from the state the previous one left.
    const long long id = AddFailed("2024-03-11 12:00:00");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.refuseUpdate)
            Rows->Exec("CREATE TRIGGER refuse BEFORE UPDATE ON waybill BEGIN SELECT RAISE(ABORT, 'no'); END");
        Messages.clear();
        // Log lines build up over the cases, so only the growth is compared.
        const std::size_t loggedBefore = LogLines("11390").size();
        // Captures the current case by reference, and the lambda is replaced on each iteration.
        Answer = [&c](const platform::MessageRequest &) { return c.answer; };
        Resend(c.start, c.end);
        std::vector<std::string> texts;
        for (const auto &m : Messages) {
            texts.push_back(m.text);
            EXPECT_EQ(m.caption, "設定");
        }
        EXPECT_EQ(texts, c.texts);
        EXPECT_EQ(LogLines("11390").size(), loggedBefore + (c.logged ? 1 : 0));
        EXPECT_EQ(State(id), c.state);
        if (c.refuseUpdate)
            Rows->Exec("DROP TRIGGER refuse");
    }
}

TEST_F(ResendTest, AFailingCountShowsTheDatabaseError)
{
    AddFailed("2024-03-11 12:00:00");
    Messages.clear();
    // Without the waybill table, the count query fails before any question is asked, and one error
    // box is shown.
    Rows->Exec("ALTER TABLE waybill RENAME TO waybill_moved");
    Resend(QDate(2024, 3, 10), QDate(2024, 3, 12));
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].text, "資料庫發生問題。");
    EXPECT_EQ(Messages[0].icon, platform::MsgIcon::Error);
    EXPECT_EQ(Messages[0].caption, "設定");
}
