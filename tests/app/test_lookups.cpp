// Tracking-number ranges, the stock box and the look-ups the main window
// lends the print preparation, against the gateway stand-in.
#include "test_show_fixture.h"

#include "foundation/Iniconfig.h"
#include "gateway/Kestrin_api_a.h"
#include "print/PrintServices.h"
#include "print/PrintWaybillFrm.h"

namespace {

using Lines = std::vector<std::string>;

const std::string kLink = "無法取得 kestrin 連線資訊，請聯絡技術人員協助處理 ";

} // namespace

class LookupsTest : public GatewayWindowFixture {
protected:
    std::unique_ptr<TMainForm> MakeLoadedForm()
    {
        auto form = MakeRecordedForm();
        Lines accounts;
        EXPECT_TRUE(form->LoadGatewayCustomers(&accounts, form->ContractFlags.get()));
        form->CurrentSection->WriteString("account_id", "8012345678");
        return form;
    }
    std::size_t Sent(const std::string &cmd) { return Sim->requests(cmd).size(); }
};

// ---- Ranges --------------------------------------------------------------------------

TEST_F(LookupsTest, RangeApplicationPerKindWithItsChecks)
{
    const struct {
        const char *name;
        const char *account;
        int count;
        const char *kind;
        bool ok;
        const char *message;
        std::size_t rangeRequests;
    } cases[] = {
        {"normal_current_account", "0", 1000, "A", true, "契客代號 8012345678 成功申請 1,000 個一般單單號", 1},
        {"collect_halvex", "8034567890", 3, "B", true, "契客代號 8034567890 成功申請 3 個代收單單號", 1},
        {"collect_not_halvex", "8023456789", 3, "B", false,
         "8023456789 不是Halvex簽約契客，無法申請代收單號!", 0},
        {"collect_unknown_account", "8099999999", 3, "I", false, "系統沒有契客代號 8099999999 的資訊", 0},
        {"lower_case_collect", "8023456789", 3, "b", false,
         "8023456789 不是Halvex簽約契客，無法申請代收單號!", 0},
        {"declared_limited_goes_on", "8012345678", 2, "G", true, "契客代號 8012345678 成功申請 2 個報值單單號", 1},
        {"declared_not_dispatched", "8023456789", 2, "G", false,
         "8023456789 沒有簽約報值服務，無法申請報值單號!", 0},
        {"more_than_the_stock", "8012345678", 6000, "A", false, "契客代號 8012345678 申請一般單單號發生錯誤", 1},
        {"not_an_account_code", "80123'5678", 1, "A", false, "系統沒有契客代號 80123'5678 的資訊", 0},
    };
    auto form = MakeLoadedForm();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Sim->reset());
        Lines numbers{"stale"};
        std::string message;
        EXPECT_EQ(form->ApplyWaybillIdRange(c.account, c.count, c.kind, numbers, message), c.ok);
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(Sent("query_waybill_id_range"), c.rangeRequests);
        EXPECT_EQ(numbers.size(), c.ok ? static_cast<std::size_t>(c.count) : 0u);
        for (const auto &number : numbers)
            EXPECT_TRUE(IsValidTrackingNumber(number)) << number;
    }
    EXPECT_EQ(apptest::LineText(LogLines("616").front()),
              "契客代號 8012345678 成功申請 1,000 個一般單單號");
    EXPECT_EQ(apptest::LineText(LogLines("576").front()),
              "8023456789 不是Halvex簽約契客，無法申請代收單號!");
    EXPECT_EQ(apptest::LineText(LogLines("596").front()),
              "8023456789 沒有簽約報值服務，無法申請報值單號!");
}

TEST_F(LookupsTest, ARangeThatIsNotWhatWasAskedIsRefusedWhole)
{
    const struct {
        const char *name;
        const char *body;
    } cases[] = {
        {"one_short", "status=OK&message=&waybill_id=1234567893,1234567890"},
        {"one_too_many", "status=OK&message=&waybill_id=1234567893,1234567893,1234567893,1234567893"},
        {"bad_check_digit", "status=OK&message=&waybill_id=1234567893,1234567890,1234567893"},
        {"not_digits", "status=OK&message=&waybill_id=1234567893,12345678;3,1234567893"},
        {"refused", "status=ERROR&message=busy"},
    };
    auto form = MakeLoadedForm();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Sim->setRaw("query_waybill_id_range", c.body));
        Lines numbers;
        std::string message;
        EXPECT_FALSE(form->ApplyWaybillIdRange("0", 3, "A", numbers, message));
        EXPECT_EQ(message, "契客代號 8012345678 申請一般單單號發生錯誤");
        EXPECT_TRUE(numbers.empty()) << "no number of a refused range is used";
    }
    EXPECT_FALSE(LogLines("622").empty());
}

TEST_F(LookupsTest, RangeWithoutAConnection)
{
    auto form = MakeLoadedForm();
    ASSERT_TRUE(Sim->setMode("query_waybill_id_range", "http500"));
    Lines numbers;
    std::string message;
    EXPECT_FALSE(form->ApplyWaybillIdRange("0", 1, "A", numbers, message));
    EXPECT_EQ(message, kLink + "(query_waybill_id_range)");

    ASSERT_TRUE(Sim->setMode("dispatchinfo", "http500"));
    EXPECT_FALSE(form->ApplyWaybillIdRange("0", 1, "G", numbers, message));
    EXPECT_EQ(message, kLink + "(QueryDispatchInfo)");
    EXPECT_EQ(apptest::LineText(LogLines("602").back()), kLink + "(QueryDispatchInfo)");
}

TEST_F(LookupsTest, KindNames)
{
    auto form = MakeRecordedForm();
    EXPECT_EQ(form->WaybillTypeName("A"), "一般單");
    EXPECT_EQ(form->WaybillTypeName("N"), "到付單");
    EXPECT_EQ(form->WaybillTypeName("a"), "[不明單種!]");
    EXPECT_EQ(form->WaybillTypeName(""), "[不明單種!]");
}

TEST_F(LookupsTest, StockBoxWritesLargeCountsInFull)
{
    ASSERT_TRUE(Sim->loadData("[account 8012345678]\nname=測試商店\nhalvex=1\nstock_A=1234567\n"
                              "dispatch_G=limited\n"));
    auto form = MakeRecordedForm();
    form->CurrentSection->WriteString("account_id", "8012345678");
    form->IsGatewayIdle = true;
    Messages.clear();
    form->QueryWaybillRemainToolButtonClick(nullptr);
    EXPECT_TRUE(form->IsGatewayIdle);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].caption, "設定");
    EXPECT_TRUE(showtest::Contains(Messages[0].text,
                                   "契客代號 : 8012345678\n\n一般託運單號存量 : 1,234,567\n\n"));
    EXPECT_TRUE(showtest::Contains(Messages[0].text, "\n\n------------------------------\n\n"));
    EXPECT_EQ(apptest::LineText(LogLines("6399").back()),
              "契客代號:8012345678 一般託運單號存量:1,234,567");

    ASSERT_TRUE(Sim->setMode("query_waybill_id_remain", "http500"));
    Messages.clear();
    const auto before = LogLines("6399").size();
    form->QueryWaybillRemainToolButtonClick(nullptr);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].text, "無法取得 kestrin 連線資訊，請聯絡技術人員協助處理。");
    EXPECT_EQ(LogLines("6399").size(), before);
    EXPECT_TRUE(form->IsGatewayIdle);
}

// ---- Single look-ups -------------------------------------------------------------------

TEST_F(LookupsTest, SingleRoutingLookUpTrimsAndReadsItsAnswer)
{
    ASSERT_TRUE(Sim->loadData("[routing]\n台北市中正區重慶南路一段122號=10048\n[department]\n"
                              "10048=D100,台北營業所,N\n[base]\n10048=AB\n"));
    auto form = MakeRecordedForm();
    std::string code = "x", id = "x", name = "x", closed = "x", message;
    ASSERT_TRUE(form->ResolveTovrel5V3("  台北市中正區重慶南路一段122號 ", "0001", "8012345678",
                                       code, id, name, closed, message));
    EXPECT_EQ(message, "順利完成");
    EXPECT_EQ((Lines{code, id, name, closed}), (Lines{"10048", "D100", "台北營業所", "N"}));
    EXPECT_TRUE(showtest::Contains(Sim->requests("query_tovrel5_utf8_undispatch_tempcodev3")
                                       .back()
                                       .body,
                                   "address_1=%E5%8F%B0"));

    std::string base;
    ASSERT_TRUE(form->QueryBaseOne(" 10048 ", base, message));
    EXPECT_EQ(base, "AB");

    ASSERT_TRUE(Sim->setMode("*", "refuse"));
    ASSERT_TRUE(form->ResolveTovrel5V3("台北市中正區重慶南路一段122號", "0001", "8012345678", code,
                                       id, name, closed, message));
    EXPECT_EQ(message, "順利完成");
    EXPECT_EQ((Lines{code, id, name, closed}), (Lines{"", "", "", ""}));

    ASSERT_TRUE(Sim->setMode("*", "http500"));
    code = id = name = closed = "kept";
    EXPECT_FALSE(form->ResolveTovrel5V3("台北市", "0001", "8012345678", code, id, name, closed,
                                        message));
    EXPECT_EQ(message, kLink + "(query_tovrel5)");
    EXPECT_EQ((Lines{code, id, name, closed}), (Lines{"kept", "kept", "kept", "kept"}));
    base = "kept";
    EXPECT_FALSE(form->QueryBaseOne("10048", base, message));
    EXPECT_EQ(message, kLink + "(query_base)");
    EXPECT_EQ(base, "kept");
}

TEST_F(LookupsTest, VersionComesFromTheLastInformationAnswer)
{
    auto form = MakeRecordedForm();
    std::string version = "x";
    EXPECT_TRUE(form->GetAddressDbVersion(version));
    EXPECT_EQ(version, "");
    ASSERT_TRUE(form->KestrinApi->QueryKestrinInfo());
    EXPECT_TRUE(form->GetAddressDbVersion(version));
    EXPECT_FALSE(version.empty());
}

// ---- Batch look-ups ----------------------------------------------------------------------

TEST_F(LookupsTest, OrderBatchRunsItsThreeLookUpsInOrder)
{
    const struct {
        const char *name;
        const char *failing;  // command that misbehaves, or ""
        const char *mode;
        bool ok;
        const char *message;
        std::size_t visaRequests, payRequests;
    } cases[] = {
        {"all_complete", "", "", true, "順利完成", 1, 1},
        // A refused answer carries no routing or permission: the print must not
        // go on without them.
        {"all_refused", "*", "refuse", false, "(query_tovrel5)", 0, 0},
        {"routing_refused", "query_tovrel5_utf8_undispatch_tempcodev3", "refuse_silent", false,
         "(query_tovrel5)", 0, 0},
        {"card_refused", "query_customers_server", "refuse", false, "(QueryIsVisa)", 1, 1},
        {"mobile_refused", "query_customers_ispay_server", "refuse", false, "(QueryIsPay)", 1, 1},
        {"mobile_without_status", "query_customers_ispay_server", "garbage", false,
         "(QueryIsPay)", 1, 1},
        {"routing_fails", "query_tovrel5_utf8_undispatch_tempcodev3", "http500", false,
         "(query_tovrel5)", 0, 0},
        {"card_fails", "query_customers_server", "http500", false, "(QueryIsVisa)", 1, 1},
        {"mobile_fails", "query_customers_ispay_server", "http500", false, "(QueryIsPay)", 1, 1},
    };
    auto form = MakeRecordedForm();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Sim->reset());
        if (*c.failing) {
            ASSERT_TRUE(Sim->setMode(c.failing, c.mode));
        }
        Lines codes, visa, pay, ids, names, closed;
        std::string message;
        const auto startLines = LogLines("780").size();
        EXPECT_EQ(form->ResolveOrderBatch({"台北市中正區重慶南路一段122號", "無地址"},
                                          {"0001", "無溫層"}, codes, {"8012345678", "8012345678"},
                                          visa, pay, ids, names, closed, message),
                  c.ok);
        EXPECT_EQ(message, c.ok ? std::string(c.message) : kLink + c.message);
        EXPECT_EQ(Sent("query_customers_server"), c.visaRequests);
        EXPECT_EQ(Sent("query_customers_ispay_server"), c.payRequests);
        EXPECT_EQ(LogLines("780").size() - startLines, c.visaRequests);
    }
    EXPECT_EQ(apptest::LineText(LogLines("761").back()), "開始解析五碼郵號 2 筆");
}

TEST_F(LookupsTest, BatchWrappersLogTheirCounts)
{
    auto form = MakeRecordedForm();
    Lines addresses(1200, "台北市信義區市府路1號"), codes;
    std::string message;
    ASSERT_TRUE(form->ResolveTovrel5Batch(addresses, codes, message));
    EXPECT_EQ(message, "順利完成");
    EXPECT_EQ(apptest::LineText(LogLines("662").back()), "開始解析五碼郵號 1,200 筆");
    EXPECT_EQ(apptest::LineText(LogLines("666").back()), "完成解析五碼郵號 1,200 筆");

    Lines bases, routing{"10048", "10049"};
    ASSERT_TRUE(form->QueryBaseBatch(routing, bases, message));
    EXPECT_EQ(apptest::LineText(LogLines("820").back()), "完成查詢轉運單名稱 2 筆");
    // A refused base answer names no station: a failure, not empty stations.
    for (const char *mode : {"refuse", "refuse_silent", "garbage"}) {
        SCOPED_TRACE(mode);
        ASSERT_TRUE(Sim->setMode("query_base", mode, "", 0, 1));
        const auto endLines = LogLines("820").size();
        message.clear();
        EXPECT_FALSE(form->QueryBaseBatch(routing, bases, message));
        EXPECT_EQ(message, kLink + "(query_base)");
        EXPECT_EQ(LogLines("820").size(), endLines);
    }

    ASSERT_TRUE(Sim->setMode("*", "http500"));
    const auto ends = LogLines("742").size();
    Lines permissions;
    EXPECT_FALSE(form->QueryVisaBatch({"8012345678"}, permissions, message));
    EXPECT_EQ(message, kLink + "(QueryIsVisa)");
    EXPECT_EQ(LogLines("742").size(), ends);
}

// ---- Time slots ------------------------------------------------------------------------

TEST_F(LookupsTest, DeliveryTimezoneCheck)
{
    const struct {
        const char *name;
        const char *code;
        const char *answer;  // raw answer, or "" for the stand-in's own
        bool ok;
        const char *firstSlot;
        bool logs870;
        const char *message;
    } cases[] = {
        {"granted_as_asked", "10048", "status=OK&message=&delivery_timezone_1=5", true, "10048=5",
         false, "順利完成"},
        {"blank_code_travels_as_zeros", "     ", "status=OK&message=&delivery_timezone_1=3", true,
         "     =3", true, "順利完成"},
        {"other_slot_granted", "10048", "status=OK&message=&delivery_timezone_1=4", true, "10048=4",
         true, "順利完成"},
        {"empty_code_nothing_back", "", "", false, "",
         false, "配達時段檢查錯誤:五碼郵號('') 配達時段('')"},
    };
    auto form = MakeRecordedForm();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Sim->reset());
        if (*c.answer) {
            ASSERT_TRUE(Sim->setRaw("test_delivery_timezone", c.answer));
        }
        Lines codes{c.code}, timezones;
        std::string message;
        const auto before = LogLines("870").size();
        EXPECT_EQ(form->CheckDeliveryTimezones(5, codes, timezones, message), c.ok);
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(timezones.empty() ? std::string() : timezones.front(), c.firstSlot);
        EXPECT_EQ(LogLines("870").size() - before, c.logs870 ? 1u : 0u);
        if (std::string(c.code) == "     ") {
            EXPECT_EQ(codes.front(), "00000");
            EXPECT_TRUE(showtest::Contains(Sim->requests("test_delivery_timezone").back().body,
                                           "tovrel5_1=00000"));
        }
    }
    EXPECT_EQ(apptest::LineText(LogLines("870").front()), "五碼郵號 00000 不支援配達時段=5");
}

TEST_F(LookupsTest, ConstructionBindsEveryPrintService)
{
    auto form = MakeRecordedForm();
    ASSERT_NE(form->PrintServices, nullptr);
    const TPrintServices &s = *form->PrintServices;
    EXPECT_TRUE(s.ApplyWaybillIdRange && s.GetAddressDbVersion && s.ResolveTovrel5V2 &&
                s.ResolveTovrel5V3 && s.ResolveTovrel5Batch && s.QueryVisaBatch &&
                s.ResolveOrderBatch && s.QueryBaseOne && s.QueryBaseBatch &&
                s.FormatWaybillDates && s.ApplyWaybillNumberDefaults && s.ApplyWaybillPrintVars &&
                s.CheckDeliveryTimezones && s.DisconnectGateway && s.WritePrintLog);
    ASSERT_NE(form->PrintWaybillForm, nullptr);
    EXPECT_TRUE(form->PrintWaybillForm->Services.ResolveOrderBatch);
    s.WritePrintLog("列印批次");
    EXPECT_EQ(apptest::LineText(LogLines("545").back()), "列印批次");
}
