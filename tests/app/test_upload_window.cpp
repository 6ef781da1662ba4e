// The main window's upload tick and the database page's re-send of failed
// uploads, against the gateway stand-in and the window's own database.
#include "WaybillRows.h"
#include "test_show_fixture.h"

#include "foundation/TimerThread.h"
#include "gateway/WaybillUpload.h"

#include <QLabel>
#include <QDateTimeEdit>
#include <QPushButton>
#include <QTimer>

namespace {

std::string Number(int serial)
{
    std::string digits = std::to_string(100000000 + serial);
    int sum = 0;
    for (char c : digits)
        sum += c - '0';
    return digits + char('0' + sum % 7);
}

} // namespace

class UploadWindowTest : public GatewayWindowFixture {
protected:
    void SetUp() override
    {
        GatewayWindowFixture::SetUp();
        MatchGatewayAccounts();
        Rows = std::make_unique<apptest::WaybillRows>(DatabasePath());
    }
    void TearDown() override
    {
        Rows.reset();
        GatewayWindowFixture::TearDown();
    }

    long long AddPrinted(int serial, std::map<std::string, std::string> fields = {})
    {
        std::map<std::string, std::string> row = {
            {"tracking_number", Number(serial)}, {"account_id", "8012345678"},
            {"waybill_type", "1"},               {"create_time", "2024-03-15 09:00:00"},
            {"print_time", "2024-03-15 09:10:00"}};
        for (auto &[name, value] : fields)
            row[name] = value;
        return Rows->Insert(row);
    }

    std::string State(long long id)
    {
        const std::string where = " FROM waybill WHERE id=" + std::to_string(id);
        return Rows->Scalar("SELECT transfer_time IS NOT NULL" + where) + "/" +
               Rows->Scalar("SELECT last_error" + where);
    }

    // One tick as the upload thread hands it over, suspended (as the window
    // makes it, and as it suspends itself on a tick). The thread is held
    // again afterwards, so it fires no tick of its own during the test.
    bool Tick(TMainForm &form)
    {
        EXPECT_TRUE(form.UploadThread->Suspended());
        bool flag = true;
        form.UploadTimerTick(form.UploadThread, flag);
        const bool armed = !form.UploadThread->Suspended();
        if (armed)
            form.UploadThread->Suspend();
        return armed;
    }

    std::string StatusText(TMainForm &form) { return form.StatusTextPanel->text().toStdString(); }

    std::unique_ptr<apptest::WaybillRows> Rows;
};

TEST_F(UploadWindowTest, TickSendsOneWaybillShowsItAndArmsTheThread)
{
    const long long first = AddPrinted(1);
    const long long second = AddPrinted(2);
    auto form = MakeRecordedForm();

    EXPECT_TRUE(Tick(*form));
    EXPECT_EQ(State(first), "1/1");
    EXPECT_EQ(State(second), "0/0");
    EXPECT_EQ(StatusText(*form),
              "託運單 " + Number(1) + " 已經在 10:30:00 傳送完成，還有 1 筆託運單等待傳送");
    ASSERT_EQ(Sim->requests("transfer_waybill").size(), 1u);
    EXPECT_NE(Sim->requests("transfer_waybill")[0].body.find("&customer_id=8012345678&"),
              std::string::npos);

    ASSERT_TRUE(Sim->setMode("transfer_waybill", "refuse", "停用"));
    EXPECT_TRUE(Tick(*form));
    EXPECT_EQ(State(second), "1/2");
    EXPECT_EQ(StatusText(*form), "10:30:00 傳送託運單 " + Number(2) + " 時發生錯誤");
    ASSERT_EQ(LogLines("2442").size(), 1u);
    EXPECT_EQ(apptest::LineText(LogLines("2442")[0]), "停用");
    ASSERT_EQ(LogLines("3040").size(), 1u);
    EXPECT_EQ(apptest::LineText(LogLines("3040")[0]), "傳送託運單 " + Number(2) + " 時發生錯誤");

    ASSERT_TRUE(Sim->setMode("transfer_waybill", "normal"));
    EXPECT_TRUE(Tick(*form));
    EXPECT_EQ(State(second), "1/1");
    EXPECT_EQ(StatusText(*form), "託運單 " + Number(2) + " 已經在 10:30:00 重新傳送成功");

    EXPECT_TRUE(Tick(*form));
    EXPECT_EQ(StatusText(*form), "下一次的託運單傳送將在 10:30:10 開始進行");
}

TEST_F(UploadWindowTest, BusyFlagsAndNoAutoUploadLeaveRowsAndThreadAlone)
{
    const struct {
        const char *name;
        bool TMainForm::*flag;
        std::vector<std::string> options;
    } cases[] = {
        {"-t", nullptr, {"-t"}},
        {"scan-print mode", &TMainForm::IsScanMode, {}},
        {"printing", &TMainForm::IsPrinting, {}},
        {"import", &TMainForm::IsImporting, {}},
        {"reports", &TMainForm::IsReporting, {}},
    };
    const long long id = AddPrinted(1);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto form = MakeRecordedForm(c.options);
        if (c.flag)
            (*form).*c.flag = true;
        const QString before = form->StatusTextPanel->text();
        EXPECT_FALSE(Tick(*form));
        EXPECT_EQ(State(id), "0/0");
        EXPECT_EQ(form->StatusTextPanel->text(), before);
        EXPECT_TRUE(Sim->requests("transfer_waybill").empty());
    }
}

TEST_F(UploadWindowTest, WithoutAnAccountNothingIsReadAndTheThreadWaits)
{
    MatchGatewayAccounts("");
    const long long id = AddPrinted(1);
    auto form = MakeRecordedForm();
    const QString before = form->StatusTextPanel->text();
    EXPECT_TRUE(Tick(*form));
    EXPECT_EQ(State(id), "0/0");
    EXPECT_EQ(form->StatusTextPanel->text(), before);
    EXPECT_TRUE(Sim->requests("transfer_waybill").empty());
}

TEST_F(UploadWindowTest, ATickDuringARequestDoesNothing)
{
    const long long first = AddPrinted(1);
    const long long second = AddPrinted(2);
    auto form = MakeRecordedForm();
    ASSERT_TRUE(Sim->setMode("transfer_waybill", "late", "", 600));
    bool nestedArmed = true;
    bool nestedRan = false;
    QTimer::singleShot(150, form.get(), [&] {
        nestedRan = true;
        bool flag = true;
        form->UploadTimerTick(form->UploadThread, flag);
        nestedArmed = !form->UploadThread->Suspended();
    });

    EXPECT_TRUE(Tick(*form));
    ASSERT_TRUE(nestedRan);
    EXPECT_FALSE(nestedArmed);
    EXPECT_EQ(Sim->requests("transfer_waybill").size(), 1u);
    EXPECT_TRUE(LogLines("3040").empty());
    EXPECT_EQ(State(first), "1/1");
    EXPECT_EQ(State(second), "0/0");
}

TEST_F(UploadWindowTest, ThreadEndIsLoggedWithItsId)
{
    auto form = MakeRecordedForm();
    const std::uint32_t id = form->UploadThread->ThreadID();
    form->UploadThreadTerminate(form->UploadThread);
    ASSERT_EQ(LogLines("3116").size(), 1u);
    EXPECT_EQ(apptest::LineLevel(LogLines("3116")[0]), "INFO");
    EXPECT_EQ(apptest::LineText(LogLines("3116")[0]), "Thread ID=" + std::to_string(id) + " 終止");
}

// ---- Re-send of failed uploads ----------------------------------------------------

class ResendTest : public UploadWindowTest {
protected:
    long long AddFailed(const std::string &createTime, int lastError = 3,
                        const std::string &pcName = "PC-A")
    {
        return AddPrinted(++m_serial, {{"create_time", createTime},
                                       {"last_error", std::to_string(lastError)},
                                       {"transfer_time", "2024-03-10 08:00:00"},
                                       {"modify_time", "2024-03-10 08:00:01"},
                                       {"pc_name", pcName}});
    }

    void Pick(TMainForm &form, QDate start, QDate end)
    {
        form.ReVeskDatePicker_S->setMaximumDate(QDate(2100, 1, 1));
        form.ReVeskDatePicker_E->setMaximumDate(QDate(2100, 1, 1));
        form.ReVeskDatePicker_S->setDate(start);
        form.ReVeskDatePicker_E->setDate(end);
    }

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
    auto form = MakeRecordedForm();
    Messages.clear();
    Pick(*form, QDate(2024, 3, 10), QDate(2024, 3, 12));

    form->ReVeskButton->click();

    ASSERT_EQ(Messages.size(), 2u);
    EXPECT_EQ(Messages[0].text, "確定要重送 3 筆託運單資料?");
    EXPECT_EQ(Messages[0].defaultButton, platform::MsgAnswer::Cancel) << "Enter must not send them again";
    EXPECT_EQ(Messages[0].caption, "設定");
    EXPECT_EQ(Messages[0].icon, platform::MsgIcon::Warning);
    EXPECT_EQ(Messages[0].buttons, platform::MsgButtons::OkCancel);
    EXPECT_EQ(Messages[1].text, "開始重送託運單資料!!");
    EXPECT_EQ(Messages[1].icon, platform::MsgIcon::Information);
    ASSERT_EQ(LogLines("11390").size(), 1u);
    EXPECT_EQ(apptest::LineText(LogLines("11390")[0]), "正在從資料庫重設重送vesk 3 筆託運單");
    for (long long id : {atStart, atEnd, otherPc, failedOnce})
        EXPECT_EQ(State(id), "1/2") << id;
    for (long long id : {before, after, cancelled})
        EXPECT_EQ(State(id), "1/3") << id;
    EXPECT_EQ(State(accepted), "1/1");
    // Only the state changes; the stamps stay as they were.
    EXPECT_EQ(Rows->Scalar("SELECT COUNT(*) FROM waybill WHERE transfer_time='2024-03-10 08:00:00' "
                           "AND (modify_time IS NULL OR modify_time='2024-03-10 08:00:01')"),
              "8");
    EXPECT_TRUE(Sim->requests("transfer_waybill").empty());
}

TEST_F(ResendTest, CountInTheQuestionAndLogHasThousandsSeparators)
{
    Rows->Begin();
    for (int i = 0; i < 1234; ++i)
        AddFailed("2024-03-11 12:00:00");
    Rows->Commit();
    auto form = MakeRecordedForm();
    Messages.clear();
    Pick(*form, QDate(2024, 3, 11), QDate(2024, 3, 11));
    form->ReVeskButtonClick(form->ReVeskButton);
    ASSERT_FALSE(Messages.empty());
    EXPECT_EQ(Messages[0].text, "確定要重送 1,234 筆託運單資料?");
    EXPECT_EQ(apptest::LineText(LogLines("11390").at(0)), "正在從資料庫重設重送vesk 1,234 筆託運單");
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
    const long long id = AddFailed("2024-03-11 12:00:00");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.refuseUpdate)
            Rows->Exec("CREATE TRIGGER refuse BEFORE UPDATE ON waybill BEGIN SELECT RAISE(ABORT, 'no'); END");
        auto form = MakeRecordedForm();
        Messages.clear();
        const std::size_t loggedBefore = LogLines("11390").size();
        Answer = [&c](const platform::MessageRequest &) { return c.answer; };
        Pick(*form, c.start, c.end);
        form->ReVeskButtonClick(form->ReVeskButton);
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
    auto form = MakeRecordedForm();
    Messages.clear();
    Rows->Exec("ALTER TABLE waybill RENAME TO waybill_moved");
    Pick(*form, QDate(2024, 3, 10), QDate(2024, 3, 12));
    form->ReVeskButtonClick(form->ReVeskButton);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].text, "資料庫發生問題。");
    EXPECT_EQ(Messages[0].icon, platform::MsgIcon::Error);
    EXPECT_EQ(Messages[0].caption, "設定");
}
