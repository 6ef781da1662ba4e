// Tracking-number ranges and the look-ups the print preparation asks for,
// on the look-up service with its own client, settings and log, against the
// gateway stand-in.
#include "LogLines.h"
#include "LookupsFixture.h"

#include "gateway/GatewayLists.h"
#include "gateway/TrackingNumber.h"

namespace {

using Lines = std::vector<std::string>;

const std::string kLink = "無法取得 kestrin 連線資訊，請聯絡技術人員協助處理 ";

// True when part occurs anywhere in text. An empty part always matches.
bool Contains(const std::string &text, const std::string &part)
{
    return text.find(part) != std::string::npos;
}

using testlog::LineText;

} // namespace

// The service as the program builds it: the kinds' names, the "current"
// settings of an installation and the contract flags the gateway reports.
class LookupsTest : public LookupsFixture {
protected:
    // Uses the program's own kind table, where "N" has a name, unlike a hand-written table.
    LookupsTest() : LookupsFixture("log") { kinds = WaybillKindNames(); }

    // The accounts and their contract flags as the start-up loads them.
    void LoadAccounts()
    {
        Lines accounts;
        EXPECT_TRUE(TGatewayLists(*api, *logger, 77).QueryAccounts(accounts, &flags));
        current->WriteString("account_id", "8012345678");
    }

    std::size_t Sent(const std::string &cmd) { return sim->requests(cmd).size(); }

    // The service's log lines with the tag, in file order.
    Lines LogLines(const std::string &tag) const { return testlog::TaggedLines(folder() + "log", tag); }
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
    // Flags are loaded once before the loop, so the reset inside the loop does not touch them.
    LoadAccounts();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(sim->reset());
        Lines numbers{"stale"};
        std::string message;
        // The cases show several rules. A count of 1,000 is formatted "1,000". The lower-case "b"
        // gets the same refusal as "B". A request of 6,000 sends one request and still fails. The
        // account with a quote sends nothing.
        EXPECT_EQ(lookups->ApplyWaybillIdRange(c.account, c.count, c.kind, numbers, message), c.ok);
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(Sent("query_waybill_id_range"), c.rangeRequests);
        EXPECT_EQ(numbers.size(), c.ok ? static_cast<std::size_t>(c.count) : 0u);
        for (const auto &number : numbers)
            EXPECT_TRUE(IsValidTrackingNumber(number)) << number;
    }
    // front() returns a tag's first line, which comes from the first case that wrote it. For 616,
    // that is the 1,000-number request.
    EXPECT_EQ(LineText(LogLines("616").front()),
              "契客代號 8012345678 成功申請 1,000 個一般單單號");
    EXPECT_EQ(LineText(LogLines("576").front()),
              "8023456789 不是Halvex簽約契客，無法申請代收單號!");
    EXPECT_EQ(LineText(LogLines("596").front()),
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
    LoadAccounts();
    // Each answer must match the request exactly. A count of two or four for three asked, a bad
    // number, a non-digit or an ERROR status all give the same message and leave numbers empty.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(sim->setRaw("query_waybill_id_range", c.body));
        Lines numbers;
        std::string message;
        EXPECT_FALSE(lookups->ApplyWaybillIdRange("0", 3, "A", numbers, message));
        EXPECT_EQ(message, "契客代號 8012345678 申請一般單單號發生錯誤");
        EXPECT_TRUE(numbers.empty()) << "no number of a refused range is used";
    }
    // Each refused range writes at least one line under 622.
    EXPECT_FALSE(LogLines("622").empty());
}

TEST_F(LookupsTest, RangeWithoutAConnection)
{
    LoadAccounts();
    ASSERT_TRUE(sim->setMode("query_waybill_id_range", "http500"));
    Lines numbers;
    std::string message;
    EXPECT_FALSE(lookups->ApplyWaybillIdRange("0", 1, "A", numbers, message));
    EXPECT_EQ(message, kLink + "(query_waybill_id_range)");

    // Kind G first asks for the dispatch information, so when only that command fails, the message
    // names QueryDispatchInfo and is logged under 602.
    ASSERT_TRUE(sim->setMode("dispatchinfo", "http500"));
    EXPECT_FALSE(lookups->ApplyWaybillIdRange("0", 1, "G", numbers, message));
    EXPECT_EQ(message, kLink + "(QueryDispatchInfo)");
    EXPECT_EQ(LineText(LogLines("602").back()), kLink + "(QueryDispatchInfo)");
}

TEST_F(LookupsTest, KindNames)
{
    // Names are looked up by exact letter. Lower-case and empty keys get the unknown-kind text.
    EXPECT_EQ(lookups->WaybillTypeName("A"), "一般單");
    EXPECT_EQ(lookups->WaybillTypeName("N"), "到付單");
    EXPECT_EQ(lookups->WaybillTypeName("a"), "[不明單種!]");
    EXPECT_EQ(lookups->WaybillTypeName(""), "[不明單種!]");
}

// ---- Single look-ups -------------------------------------------------------------------

TEST_F(LookupsTest, SingleRoutingLookUpTrimsAndReadsItsAnswer)
{
    ASSERT_TRUE(sim->loadData("[routing]\n台北市中正區重慶南路一段122號=10048\n[department]\n"
                              "10048=D100,台北營業所,N\n[base]\n10048=AB\n"));
    std::string code = "x", id = "x", name = "x", closed = "x", message;
    ASSERT_TRUE(lookups->ResolveTovrel5V3("  台北市中正區重慶南路一段122號 ", "0001", "8012345678",
                                       code, id, name, closed, message));
    EXPECT_EQ(message, "順利完成");
    EXPECT_EQ((Lines{code, id, name, closed}), (Lines{"10048", "D100", "台北營業所", "N"}));
    // The address travels in the request body as percent-encoded UTF-8.
    EXPECT_TRUE(Contains(sim->requests("query_tovrel5_utf8_undispatch_tempcodev3")
                                       .back()
                                       .body,
                                   "address_1=%E5%8F%B0"));

    std::string base;
    ASSERT_TRUE(lookups->QueryBaseOne(" 10048 ", base, message));
    EXPECT_EQ(base, "AB");

    // A refused single look-up still returns true with "順利完成" and clears all four outputs.
    ASSERT_TRUE(sim->setMode("*", "refuse"));
    ASSERT_TRUE(lookups->ResolveTovrel5V3("台北市中正區重慶南路一段122號", "0001", "8012345678", code,
                                       id, name, closed, message));
    EXPECT_EQ(message, "順利完成");
    EXPECT_EQ((Lines{code, id, name, closed}), (Lines{"", "", "", ""}));

    // A failed connection returns false and leaves every output as it was. The message names
    // query_tovrel5, not the full command.
    ASSERT_TRUE(sim->setMode("*", "http500"));
    code = id = name = closed = "kept";
    EXPECT_FALSE(lookups->ResolveTovrel5V3("台北市", "0001", "8012345678", code, id, name, closed,
                                        message));
    EXPECT_EQ(message, kLink + "(query_tovrel5)");
    EXPECT_EQ((Lines{code, id, name, closed}), (Lines{"kept", "kept", "kept", "kept"}));
    base = "kept";
    EXPECT_FALSE(lookups->QueryBaseOne("10048", base, message));
    EXPECT_EQ(message, kLink + "(query_base)");
    EXPECT_EQ(base, "kept");
}

TEST_F(LookupsTest, VersionComesFromTheLastInformationAnswer)
{
    std::string version = "x";
    // Before any information query, the call succeeds with an empty version. After
    // QueryKestrinInfo, the version is no longer empty.
    EXPECT_TRUE(lookups->GetAddressDbVersion(version));
    EXPECT_EQ(version, "");
    ASSERT_TRUE(api->QueryKestrinInfo());
    EXPECT_TRUE(lookups->GetAddressDbVersion(version));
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
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(sim->reset());
        if (*c.failing) {
            ASSERT_TRUE(sim->setMode(c.failing, c.mode));
        }
        Lines codes, visa, pay, ids, names, closed;
        std::string message;
        // Taken before the call, so the difference below counts only this call's start lines.
        const auto startLines = LogLines("780").size();
        EXPECT_EQ(lookups->ResolveOrderBatch({"台北市中正區重慶南路一段122號", "無地址"},
                                          {"0001", "無溫層"}, codes, {"8012345678", "8012345678"},
                                          visa, pay, ids, names, closed, message),
                  c.ok);
        // A success message stands alone. A failure message is the connection prefix followed by
        // the call's name.
        EXPECT_EQ(message, c.ok ? std::string(c.message) : kLink + c.message);
        EXPECT_EQ(Sent("query_customers_server"), c.visaRequests);
        EXPECT_EQ(Sent("query_customers_ispay_server"), c.payRequests);
        // A card look-up start line is written exactly when a card request is sent.
        EXPECT_EQ(LogLines("780").size() - startLines, c.visaRequests);
    }
    // The last case still logs the start of resolving both addresses.
    EXPECT_EQ(LineText(LogLines("761").back()), "開始解析五碼郵號 2 筆");
}

TEST_F(LookupsTest, BatchWrappersLogTheirCounts)
{
    Lines addresses(1200, "台北市信義區市府路1號"), codes;
    std::string message;
    ASSERT_TRUE(lookups->ResolveTovrel5Batch(addresses, codes, message));
    EXPECT_EQ(message, "順利完成");
    EXPECT_EQ(LineText(LogLines("662").back()), "開始解析五碼郵號 1,200 筆");
    EXPECT_EQ(LineText(LogLines("666").back()), "完成解析五碼郵號 1,200 筆");

    Lines bases, routing{"10048", "10049"};
    ASSERT_TRUE(lookups->QueryBaseBatch(routing, bases, message));
    // The end line counts the two routing codes.
    EXPECT_EQ(LineText(LogLines("820").back()), "完成查詢轉運單名稱 2 筆");
    // A refused base answer names no station: a failure, not empty stations.
    for (const char *mode : {"refuse", "refuse_silent", "garbage"}) {
        SCOPED_TRACE(mode);
        ASSERT_TRUE(sim->setMode("query_base", mode, "", 0, 1));
        const auto endLines = LogLines("820").size();
        // Cleared so that the check sees the message this call writes.
        message.clear();
        EXPECT_FALSE(lookups->QueryBaseBatch(routing, bases, message));
        EXPECT_EQ(message, kLink + "(query_base)");
        // None of the three bad answers writes an end line.
        EXPECT_EQ(LogLines("820").size(), endLines);
    }

    ASSERT_TRUE(sim->setMode("*", "http500"));
    const auto ends = LogLines("742").size();
    Lines permissions;
    EXPECT_FALSE(lookups->QueryVisaBatch({"8012345678"}, permissions, message));
    EXPECT_EQ(message, kLink + "(QueryIsVisa)");
    // A failed card batch writes no end line under 742.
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
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(sim->reset());
        if (*c.answer) {
            ASSERT_TRUE(sim->setRaw("test_delivery_timezone", c.answer));
        }
        // Each case checks three things: the first slot is read as the code, an equals sign and
        // the slot granted; a slot other than the 5 asked is logged under 870; asking with an
        // empty code fails with a message that quotes both values as empty.
        Lines codes{c.code}, timezones;
        std::string message;
        const auto before = LogLines("870").size();
        EXPECT_EQ(lookups->CheckDeliveryTimezones(5, codes, timezones, message), c.ok);
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(timezones.empty() ? std::string() : timezones.front(), c.firstSlot);
        EXPECT_EQ(LogLines("870").size() - before, c.logs870 ? 1u : 0u);
        // Only the blank code is rewritten. It becomes 00000 both in codes and in the request
        // sent.
        if (std::string(c.code) == "     ") {
            EXPECT_EQ(codes.front(), "00000");
            EXPECT_TRUE(Contains(sim->requests("test_delivery_timezone").back().body,
                                           "tovrel5_1=00000"));
        }
    }
    // The first 870 line comes from the blank case and shows the zeros, not the blanks.
    EXPECT_EQ(LineText(LogLines("870").front()), "五碼郵號 00000 不支援配達時段=5");
}
