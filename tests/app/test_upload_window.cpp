// The main window's upload tick, against the gateway stand-in and the
// window's own database.
#include "UploadRows.h"
#include "test_show_fixture.h"

#include "foundation/TimerThread.h"
#include "gateway/WaybillUpload.h"
#include "gateway/mainform/UploadPage.h"
#include "WindowDriver.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

std::string Number(int serial) { return uploadtest::TrackingNumber(serial); }

} // namespace

class UploadWindowTest : public GatewayWindowFixture, protected UploadRows {
protected:
    void SetUp() override
    {
        GatewayWindowFixture::SetUp();
        MatchGatewayAccounts();
        OpenRows(DatabasePath());
    }
    void TearDown() override
    {
        CloseRows();
        GatewayWindowFixture::TearDown();
    }

    // One tick as the upload thread hands it over, suspended (as the window
    // makes it, and as it suspends itself on a tick). The thread is held
    // again afterwards, so it fires no tick of its own during the test.
    bool Tick(TMainFormCore &form)
    {
        EXPECT_TRUE(form.UploadWorker()->Suspended());
        bool flag = true;
        form.UploadPage().UploadTimerTick(form.UploadWorker(), flag);
        const bool armed = !form.UploadWorker()->Suspended();
        if (armed)
            form.UploadWorker()->Suspend();
        return armed;
    }

    std::string StatusText(TMainFormCore &form)
    {
        return driver::Text(form, "StatusTextPanel").toStdString();
    }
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
        bool TBusyState::*flag;
        std::vector<std::string> options;
    } cases[] = {
        {"-t", nullptr, {"-t"}},
        {"scan-print mode", &TBusyState::IsScanMode, {}},
        {"printing", &TBusyState::IsPrinting, {}},
        {"import", &TBusyState::IsImporting, {}},
        {"reports", &TBusyState::IsReporting, {}},
    };
    const long long id = AddPrinted(1);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto form = MakeRecordedForm(c.options);
        if (c.flag)
            form->BusyState().*c.flag = true;
        const QString before = driver::Text(*form, "StatusTextPanel");
        EXPECT_FALSE(Tick(*form));
        EXPECT_EQ(State(id), "0/0");
        EXPECT_EQ(driver::Text(*form, "StatusTextPanel"), before);
        EXPECT_TRUE(Sim->requests("transfer_waybill").empty());
    }
}

TEST_F(UploadWindowTest, WithoutAnAccountNothingIsReadAndTheThreadWaits)
{
    MatchGatewayAccounts("");
    const long long id = AddPrinted(1);
    auto form = MakeRecordedForm();
    const QString before = driver::Text(*form, "StatusTextPanel");
    EXPECT_TRUE(Tick(*form));
    EXPECT_EQ(State(id), "0/0");
    EXPECT_EQ(driver::Text(*form, "StatusTextPanel"), before);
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
        form->UploadPage().UploadTimerTick(form->UploadWorker(), flag);
        nestedArmed = !form->UploadWorker()->Suspended();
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
    const std::uint32_t id = form->UploadWorker()->ThreadID();
    form->UploadPage().UploadThreadTerminate(form->UploadWorker());
    ASSERT_EQ(LogLines("3116").size(), 1u);
    EXPECT_EQ(apptest::LineLevel(LogLines("3116")[0]), "INFO");
    EXPECT_EQ(apptest::LineText(LogLines("3116")[0]), "Thread ID=" + std::to_string(id) + " 終止");
}
