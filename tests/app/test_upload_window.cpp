// The upload tick as the window runs it, on the program's start without the
// window, against the gateway stand-in and the program's own database.
#include "BusyHolds.h"
#include "UploadRows.h"
#include "test_gateway_services_fixture.h"

#include "foundation/Logger.h"
#include "foundation/TimerThread.h"
#include "gateway/BackgroundUpload.h"
#include "gateway/UploadTick.h"
#include "gateway/WaybillUpload.h"
#include "platform/Event.h"
#include "store/Waybilldb.h"

#include <QTimer>
#include <optional>

namespace {

std::string Number(int serial) { return uploadtest::TrackingNumber(serial); }

} // namespace

class UploadWindowTest : public GatewayServicesFixture, protected UploadRows {
protected:
    void SetUp() override
    {
        GatewayServicesFixture::SetUp();
        MatchGatewayAccounts();
        OpenRows(DatabasePath());
    }
    void TearDown() override
    {
        CloseRows();
        GatewayServicesFixture::TearDown();
    }

    // The upload as the window makes it on its database, its upload client
    // and the main log.
    struct Upload {
        explicit Upload(UploadWindowTest &test)
            : upload(test.Services().Database(), test.Services().UploadGateway(), test.DatabasePath(),
                     kProcessId)
        {
            upload.ClientVersion = "2.1.0";
            upload.OnLog = [](const char *level, const char *tag, const std::string &text) {
                MainLogger().Write(level, kProcessId, tag, text);
            };
        }
        TWaybillUpload upload;
    };

    // The upload thread as the window makes it: suspended until armed, and
    // again on each tick.
    static std::unique_ptr<TTimerThread> MakeUploadThread()
    {
        auto thread = std::make_unique<TTimerThread>(std::make_shared<platform::Event>(), 10000);
        thread->SuspendOnTick = true;
        thread->FreeOnTerminate = false;
        return thread;
    }

    // One tick of the service, as Tick below hands one to the window.
    static bool Tick(TUploadTick &tick, TTimerThread &thread)
    {
        EXPECT_TRUE(thread.Suspended());
        tick.Run(kAccount);
        const bool armed = !thread.Suspended();
        if (armed)
            thread.Suspend();
        return armed;
    }

    // The background upload as the window makes it on the database, the
    // upload client, the settings and the flags of the program's start; its
    // status line recorded.
    std::unique_ptr<TBackgroundUpload> MakeBackground(ServiceKit &kit)
    {
        TBusyState &busy = kit.Busy;
        return std::make_unique<TBackgroundUpload>(
            TBackgroundUpload::TLink{kit.Database(), kit.UploadGateway(), kit.DatabaseFile(),
                                     *kit.Config.CurrentSection, kit.Logger(), kProcessId},
            TBackgroundUpload::THolds{busy.IsNoAutoUpload, busy.IsScanMode, kit.Work},
            StatusRecorder());
    }

    // One tick as the upload thread hands it over, suspended (as the window
    // makes it, and as it suspends itself on a tick). The thread is held
    // again afterwards, so it fires no tick of its own during the test.
    static bool Tick(TBackgroundUpload &upload, TTimerThread &thread)
    {
        EXPECT_TRUE(thread.Suspended());
        upload.Tick(&thread);
        const bool armed = !thread.Suspended();
        if (armed)
            thread.Suspend();
        return armed;
    }
};

TEST_F(UploadWindowTest, TickSendsOneWaybillShowsItAndArmsTheThread)
{
    const long long first = AddPrinted(1);
    const long long second = AddPrinted(2);
    const auto upload = MakeBackground(Services());
    const auto thread = MakeUploadThread();

    EXPECT_TRUE(Tick(*upload, *thread));
    EXPECT_EQ(State(first), "1/1");
    EXPECT_EQ(State(second), "0/0");
    EXPECT_EQ(StatusText(),
              "託運單 " + Number(1) + " 已經在 10:30:00 傳送完成，還有 1 筆託運單等待傳送");
    ASSERT_EQ(Sim->requests("transfer_waybill").size(), 1u);
    EXPECT_NE(Sim->requests("transfer_waybill")[0].body.find("&customer_id=8012345678&"),
              std::string::npos);

    ASSERT_TRUE(Sim->setMode("transfer_waybill", "refuse", "停用"));
    EXPECT_TRUE(Tick(*upload, *thread));
    EXPECT_EQ(State(second), "1/2");
    EXPECT_EQ(StatusText(), "10:30:00 傳送託運單 " + Number(2) + " 時發生錯誤");
    ASSERT_EQ(LogLines("2442").size(), 1u);
    EXPECT_EQ(apptest::LineText(LogLines("2442")[0]), "停用");
    ASSERT_EQ(LogLines("3040").size(), 1u);
    EXPECT_EQ(apptest::LineText(LogLines("3040")[0]), "傳送託運單 " + Number(2) + " 時發生錯誤");

    ASSERT_TRUE(Sim->setMode("transfer_waybill", "normal"));
    EXPECT_TRUE(Tick(*upload, *thread));
    EXPECT_EQ(State(second), "1/1");
    EXPECT_EQ(StatusText(), "託運單 " + Number(2) + " 已經在 10:30:00 重新傳送成功");

    EXPECT_TRUE(Tick(*upload, *thread));
    EXPECT_EQ(StatusText(), "下一次的託運單傳送將在 10:30:10 開始進行");
}

TEST_F(UploadWindowTest, BusyFlagsAndNoAutoUploadLeaveRowsAndThreadAlone)
{
    const struct {
        const char *name;
        bool TBusyState::*flag;
        std::optional<TBusy> work;
        std::vector<std::string> options;
    } cases[] = {
        {"-t", nullptr, {}, {"-t"}},
        {"scan-print mode", &TBusyState::IsScanMode, {}, {}},
        {"printing", nullptr, TBusy::Printing, {}},
        {"import", nullptr, TBusy::Importing, {}},
        {"reports", nullptr, TBusy::Reporting, {}},
    };
    const long long id = AddPrinted(1);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TStartUp::TParameters parameters{ServiceKit::ProgramPath()};
        parameters.insert(parameters.end(), c.options.begin(), c.options.end());
        ServiceKit kit(parameters);
        const auto upload = MakeBackground(kit);
        const auto thread = MakeUploadThread();
        if (c.flag)
            kit.Busy.*c.flag = true;
        const TBusyHold held = HoldIf(kit.Work, c.work.value_or(TBusy::Upload), c.work.has_value());
        const std::string before = StatusText();
        EXPECT_FALSE(Tick(*upload, *thread));
        EXPECT_EQ(State(id), "0/0");
        EXPECT_EQ(StatusText(), before);
        EXPECT_TRUE(Sim->requests("transfer_waybill").empty());
    }
}

TEST_F(UploadWindowTest, WithoutAnAccountNothingIsReadAndTheThreadWaits)
{
    MatchGatewayAccounts("");
    const long long id = AddPrinted(1);
    const auto upload = MakeBackground(Services());
    const auto thread = MakeUploadThread();
    const std::string before = StatusText();
    EXPECT_TRUE(Tick(*upload, *thread));
    EXPECT_EQ(State(id), "0/0");
    EXPECT_EQ(StatusText(), before);
    EXPECT_TRUE(Sim->requests("transfer_waybill").empty());
}

TEST_F(UploadWindowTest, ATickDuringARequestDoesNothing)
{
    const long long first = AddPrinted(1);
    const long long second = AddPrinted(2);
    Upload upload(*this);
    const auto thread = MakeUploadThread();
    TUploadTick tick(upload.upload, thread.get());
    ASSERT_TRUE(Sim->setMode("transfer_waybill", "late", "", 600));
    bool nestedArmed = true;
    bool nestedRan = false;
    QTimer::singleShot(150, thread.get(), [&] {
        nestedRan = true;
        tick.Run(kAccount);
        nestedArmed = !thread->Suspended();
    });

    EXPECT_TRUE(Tick(tick, *thread));
    ASSERT_TRUE(nestedRan);
    EXPECT_FALSE(nestedArmed);
    EXPECT_EQ(Sim->requests("transfer_waybill").size(), 1u);
    EXPECT_TRUE(LogLines("3040").empty());
    EXPECT_EQ(State(first), "1/1");
    EXPECT_EQ(State(second), "0/0");
}

TEST_F(UploadWindowTest, ThreadEndIsLoggedWithItsId)
{
    const auto thread = MakeUploadThread();
    const std::uint32_t id = thread->ThreadID();
    TBackgroundUpload::LogThreadEnd(MainLogger(), kProcessId, thread.get());
    ASSERT_EQ(LogLines("3116").size(), 1u);
    EXPECT_EQ(apptest::LineLevel(LogLines("3116")[0]), "INFO");
    EXPECT_EQ(apptest::LineText(LogLines("3116")[0]), "Thread ID=" + std::to_string(id) + " 終止");
}
