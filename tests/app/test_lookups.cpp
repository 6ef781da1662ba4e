// The stock box and the look-ups the main window lends the print
// preparation, against the gateway stand-in.
#include "test_gateway_services_fixture.h"
#include "gui/shell/MainFormCore.h"

#include "foundation/Iniconfig.h"
#include "print/PrintServices.h"
#include "gui/print/PrintWaybillFrm.h"
#include "WindowDriver.h"

// Adds no members; each test works through the gateway fixture's simulator (Sim), its captured
// boxes (Messages), its configuration and its log lookups.
class LookupsTest : public GatewayServicesFixture {};

TEST_F(LookupsTest, StockBoxWritesLargeCountsInFull)
{
    // The account holds a stock of 1234567, so both the box and the log line must show it in full,
    // grouped by thousands as 1,234,567.
    ASSERT_TRUE(Sim->loadData("[account 8012345678]\nname=測試商店\nhalvex=1\nstock_A=1234567\n"
                              "dispatch_G=limited\n"));
    auto sheet = MakeAccountSheet();
    Config().CurrentSection->WriteString("account_id", "8012345678");
    // The gateway is marked ready before the click so the query can run; GatewayIdle afterwards
    // shows the click released it again.
    Services().Work.SetGatewayReady();
    Messages.clear();
    sheet->QueryWaybillRemainButtonClick();
    EXPECT_TRUE(Services().Work.GatewayIdle());
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].caption, "設定");
    EXPECT_TRUE(showtest::Contains(Messages[0].text,
                                   "契客代號 : 8012345678\n\n一般託運單號存量 : 1,234,567\n\n"));
    EXPECT_TRUE(showtest::Contains(Messages[0].text, "\n\n------------------------------\n\n"));
    EXPECT_EQ(apptest::LineText(LogLines("6399").back()),
              "契客代號:8012345678 一般託運單號存量:1,234,567");

    // With the simulated query answering HTTP 500, the click must show only the connection error,
    // append no log line and still free the gateway.
    ASSERT_TRUE(Sim->setMode("query_waybill_id_remain", "http500"));
    Messages.clear();
    // The count is taken before the failing click so the later check proves nothing was appended.
    const auto before = LogLines("6399").size();
    sheet->QueryWaybillRemainButtonClick();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].text, "無法取得 kestrin 連線資訊，請聯絡技術人員協助處理。");
    EXPECT_EQ(LogLines("6399").size(), before);
    EXPECT_TRUE(Services().Work.GatewayIdle());
}

TEST_F(LookupsTest, ConstructionBindsEveryPrintService)
{
    auto form = MakeRecordedForm();
    ASSERT_NE(form->Session().PrintServices(), nullptr);
    const TPrintServices &s = *form->Session().PrintServices();
    // Each member is a callable, and the test fails if any one was left unbound when the window
    // was built.
    EXPECT_TRUE(s.ApplyWaybillIdRange && s.GetAddressDbVersion && s.ResolveTovrel5V2 &&
                s.ResolveTovrel5V3 && s.ResolveTovrel5Batch && s.QueryVisaBatch &&
                s.ResolveOrderBatch && s.QueryBaseOne && s.QueryBaseBatch &&
                s.FormatWaybillDates && s.ApplyWaybillNumberDefaults && s.ApplyWaybillPrintVars &&
                s.CheckDeliveryTimezones && s.DisconnectGateway && s.WritePrintLog);
    // The print form is found by name, and its own Services must have ResolveOrderBatch bound, so
    // the services reach the form itself.
    ASSERT_NE(driver::Find<TPrintWaybillForm>(*form, "PrintWaybillForm"), nullptr);
    EXPECT_TRUE(
        driver::Find<TPrintWaybillForm>(*form, "PrintWaybillForm")->Services.ResolveOrderBatch);
    // The bound WritePrintLog writes its text as the newest line tagged 545.
    s.WritePrintLog("列印批次");
    EXPECT_EQ(apptest::LineText(LogLines("545").back()), "列印批次");
}
