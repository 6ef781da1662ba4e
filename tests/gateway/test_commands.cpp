// Every command against the gateway stand-in: the body it sends, byte for
// byte, and what it makes of each kind of answer.
#include "GatewayFixture.h"

#include <functional>

using Lines = std::vector<std::string>;

namespace {

enum class Outcome { Ok, Refused, RefusedSilently, NoStatus, Http500, TimedOut };

struct CommandCase {
    const char *cmd;
    std::function<bool(TKestrinApi &)> call;
    std::string body;
    // What the method returns for: OK, refused with a message, refused
    // without one, an answer without status, a failed exchange.
    bool onOk, onRefused, onSilent, onNoStatus, onFailure;
};

// Computed once at static initialisation; the expected transfer_waybill body ends with it as
// client_ip.
const std::string kIp = TKestrinApi::GetLocalAddress();

// The expected transfer_waybill body keeps these fields in this order after customer_id. It sends
// "a b/c" as "a%20bc": the space is encoded and the slash dropped. The name goes out
// percent-encoded, and "empty=" goes out as an empty value rather than being skipped.
const Lines kRecord = {"order_type=1", "tracking_number=1234567893", "comment=a b/c",
                       "receiver_name=王小明", "empty="};

std::vector<CommandCase> Cases()
{
    static Lines codes;
    // Six codes with empty and blank entries. query_base sends four of them: the leading and
    // trailing empties are dropped, the middle empty stays as "tovrel5_2=", and the blank stays as
    // "%20". test_delivery_timezone sends the middle empty as "00000" instead.
    auto codeList = [] {
        return Lines{"", "10001", "", " ", "10002", ""};
    };
    const std::string plain = "true";
    // Each list entry builds a CommandCase. The five booleans at the end of each entry are the
    // return values for OK, refused with a message, refused silently, no status, and a failed
    // exchange.
    return {
        {"query_kestrin_info", [](TKestrinApi &a) { return a.QueryKestrinInfo(); },
         "cmd=query_kestrin_info", true, true, true, true, false},
        {"transfer_waybill", [](TKestrinApi &a) { return a.TransferWaybill(kRecord); },
         "cmd=transfer_waybill&customer_id=C000000001&order_type=1&tracking_number=1234567893"
         "&comment=a%20bc&receiver_name=%E7%8E%8B%E5%B0%8F%E6%98%8E&empty="
         "&upload_type=PellixWaybill&client_version=P2.1.0&client_ip=" + kIp,
         true, true, true, true, false},
        {"query_address_version", [](TKestrinApi &a) { return a.QueryAddressVersion(); },
         "cmd=query_address_version", true, true, true, true, false},
        {"query_address_version_server",
         [](TKestrinApi &a) { return a.QueryAddressVersionServer(); },
         "cmd=query_address_version_server", true, true, true, true, false},
        {"query_pellix_version",
         [](TKestrinApi &a) {
             // The four outputs are discarded; only the return value and the API's status fields
             // are checked.
             std::string x, y, z, u;
             return a.QueryPellixVersion(x, y, z, u);
         },
         "cmd=query_pellix_version", true, true, true, true, false},
        {"pellix_connections", [](TKestrinApi &a) { return a.PellixConnections(); },
         "cmd=pellix_connections&customer_id=C000000001&product_name=pellix"
         "&browser=%E4%B8\x80%E8%88%AC%E7%89%88&major_version=2&minor_version=1&tiny_version=0"
         "&product_number=pellix-00AABBCCDDEE",
         true, true, true, true, false},
        {"specialzip", [](TKestrinApi &a) { Lines l; return a.QuerySpecialZip(l); },
         "cmd=specialzip", true, true, true, true, false},
        {"query_offdate", [](TKestrinApi &a) { Lines l; return a.QueryOffDate(l); },
         "cmd=query_offdate", true, true, true, true, false},
        {"subbase", [](TKestrinApi &a) { Lines l; return a.QuerySubBase(l); }, "cmd=subbase",
         true, true, true, true, false},
        {"product_name", [](TKestrinApi &a) { Lines l; return a.QueryProductName(l); },
         "cmd=product_name", true, false, true, true, false},
        {"query_tovrel5",
         [](TKestrinApi &a) {
             Lines out;
             // The address is sent trimmed of its surrounding spaces and "a/b" loses its slash,
             // giving address_2=ab.
             return a.QueryTovrel5({" 台北市中正區 ", "a/b"}, out);
         },
         "cmd=query_tovrel5&address_1=%E5%8F%B0%E5%8C%97%E5%B8%82%E4%B8%AD%E6%AD%A3%E5%8D\x80"
         "&address_2=ab",
         true, true, true, true, false},
        {"query_tovrel5_undispatch_tempcodev2",
         [](TKestrinApi &a) {
             Lines out;
             // Addresses and tempcodes are trimmed before sending: " A2" becomes A2 and "0001 "
             // becomes 0001.
             return a.QueryTovrel5UndispatchTempcodeV2({"A1", " A2"}, {"0001 ", "0002"}, out);
         },
         "cmd=query_tovrel5_undispatch_tempcodev2&address_1=A1&tempcode_1=0001&address_2=A2"
         "&tempcode_2=0002",
         true, true, true, true, false},
        {"query_tovrel5_utf8_undispatch_tempcodev3",
         [](TKestrinApi &a) {
             Lines c, d, n, f;
             return a.QueryTovrel5Utf8UndispatchTempcodeV3({"A1", "A2"}, {"0001", "0002"},
                                                           {" C1", "C2 "}, c, d, n, f);
         },
         "cmd=query_tovrel5_utf8_undispatch_tempcodev3&address_1=A1&tempcode_1=0001&customer_1=C1"
         "&address_2=A2&tempcode_2=0002&customer_2=C2",
         true, true, true, true, false},
        {"query_base",
         [codeList](TKestrinApi &a) {
             Lines in = codeList(), out;
             return a.QueryBase(in, out);
         },
         "cmd=query_base&tovrel5_1=10001&tovrel5_2=&tovrel5_3=%20&tovrel5_4=10002", true, true,
         true, true, false},
        {"test_delivery_timezone",
         [codeList](TKestrinApi &a) {
             Lines in = codeList(), out;
             return a.TestDeliveryTimezone(-2, in, out);
         },
         "cmd=test_delivery_timezone&service_type=-2&tovrel5_1=10001&tovrel5_2=00000"
         "&tovrel5_3=%20&tovrel5_4=10002",
         true, true, true, true, false},
        {"is4h", [](TKestrinApi &a) { return a.QueryIs4h("10001 ", "10002"); },
         "cmd=is4h&postcode1=10001%20&postcode2=10002", false, false, false, false, false},
        {"query_customers", [](TKestrinApi &a) { return a.QueryCustomers(); },
         "cmd=query_customers", true, true, true, true, false},
        {"query_customers_server",
         [](TKestrinApi &a) {
             Lines out;
             // The list is sent trimmed, with every id followed by "|": {" C1 ", "C2"} becomes
             // "C1|C2|".
             return a.QueryCustomersServer({" C1 ", "C2"}, out);
         },
         "cmd=query_customers_server&customer_id=C000000001&qry_customer_id=C1|C2|", true, true,
         true, true, false},
        {"query_customers_server", [](TKestrinApi &a) { return a.QueryIsVisa(" C1"); },
         "cmd=query_customers_server&customer_id=C000000001&qry_customer_id=%20C1", false, false,
         false, false, false},
        {"query_customers_ispay_server",
         [](TKestrinApi &a) {
             Lines out;
             // An empty list still sends the key, with an empty value.
             return a.QueryCustomersIsPayServer({}, out);
         },
         "cmd=query_customers_ispay_server&customer_id=C000000001&qry_customer_id=", true, true,
         true, true, false},
        {"query_customers_ispay_server", [](TKestrinApi &a) { return a.QueryIsPay("C1"); },
         "cmd=query_customers_ispay_server&customer_id=C000000001&qry_customer_id=C1", false,
         false, false, false, false},
        {"dispatchinfo",
         [](TKestrinApi &a) {
             std::string state;
             // dispatchinfo is the one command whose silent refusal the test expects to carry a
             // message and result 0.
             return a.QueryDispatchInfo("G", state);
         },
         "cmd=dispatchinfo&customer_id=C000000001&code=G", true, true, true, true, false},
        {"internetonline", [](TKestrinApi &a) { return a.QueryIsOfflineMode(); },
         "cmd=internetonline", true, true, true, true, true},
        {"veskonline", [](TKestrinApi &a) { return a.QueryIsVeskEnabled(); }, "cmd=veskonline",
         false, false, false, false, false},
        {"query_waybill_id_range",
         [](TKestrinApi &a) {
             Lines out;
             return a.QueryWaybillIdRange("A", 5, out);
         },
         "cmd=query_waybill_id_range&customer_id=C000000001&waybill_type=A&count=5", true, true,
         true, true, false},
        {"query_waybill_id_remain",
         [](TKestrinApi &a) {
             int remain = -1;
             return a.QueryWaybillIdRemain("B", remain);
         },
         "cmd=query_waybill_id_remain&customer_id=C000000001&waybill_type=B", true, true, true,
         true, false},
        {"query_billstatus",
         [](TKestrinApi &a) {
             Lines out;
             // This call passes its own customer id, C9, in place of C000000001. Bills are
             // trimmed, and "&" inside a value is sent as %26.
             return a.QueryBillStatus("C9", {" 1234567893 ", "x&y"}, out);
         },
         "cmd=query_billstatus&customer_id=C9&BILL_1=1234567893&BILL_2=x%26y", true, true, true,
         true, false},
    };
}

// Gives readable parameter names for test output and test names.
const char *OutcomeName(Outcome o)
{
    switch (o) {
    case Outcome::Ok: return "Ok";
    case Outcome::Refused: return "Refused";
    case Outcome::RefusedSilently: return "RefusedSilently";
    case Outcome::NoStatus: return "NoStatus";
    case Outcome::Http500: return "Http500";
    case Outcome::TimedOut: return "TimedOut";
    }
    return "";
}

// googletest finds this overload and prints an Outcome parameter by its name.
void PrintTo(Outcome o, std::ostream *os) { *os << OutcomeName(o); }

class CommandTest : public GatewayFixture,
                    public testing::WithParamInterface<std::tuple<std::size_t, Outcome>> {
protected:
    // Cases() builds a fresh vector on each call; the first tuple element indexes into it.
    CommandCase command() const { return Cases()[std::get<0>(GetParam())]; }
    Outcome outcome() const { return std::get<1>(GetParam()); }

    void arrange(const CommandCase &c)
    {
        switch (outcome()) {
        case Outcome::Ok: ASSERT_TRUE(sim->setRaw(c.cmd, "status=ok")); break;
        case Outcome::Refused: ASSERT_TRUE(sim->setMode(c.cmd, "refuse", "系統忙碌")); break;
        case Outcome::RefusedSilently: ASSERT_TRUE(sim->setMode(c.cmd, "refuse_silent")); break;
        case Outcome::NoStatus: ASSERT_TRUE(sim->setMode(c.cmd, "garbage")); break;
        case Outcome::Http500: ASSERT_TRUE(sim->setMode(c.cmd, "http500")); break;
        case Outcome::TimedOut:
            ASSERT_TRUE(sim->setMode(c.cmd, "late", "", 3000));
            api->read_timeout_ms = 300;
            break;
        }
    }
};

TEST_P(CommandTest, SendsItsBodyAndReadsTheAnswer)
{
    const CommandCase c = command();
    arrange(c);
    // Seeded so that the NoStatus and failure branches can check that the call left status
    // untouched.
    api->status = "earlier";
    const bool returned = c.call(*api);

    const auto sent = bodies(c.cmd);
    // Exactly one request per call: no retry and no extra command.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], c.body);
    EXPECT_EQ(api->request, c.body);
    EXPECT_EQ(api->url, sim->host() + ":" + std::to_string(sim->port()) + "/kestrin");

    // dispatchinfo gets its own expectations for a silent refusal.
    const bool dispatch = std::string(c.cmd) == "dispatchinfo";
    switch (outcome()) {
    case Outcome::Ok:
        EXPECT_EQ(returned, c.onOk);
        EXPECT_EQ(api->result, 1);
        EXPECT_EQ(api->status, "ok");
        EXPECT_EQ(api->message, "");
        break;
    case Outcome::Refused:
        EXPECT_EQ(returned, c.onRefused);
        EXPECT_EQ(api->result, 0);
        EXPECT_EQ(api->status, "ERROR");
        EXPECT_EQ(api->message, "系統忙碌");
        break;
    case Outcome::RefusedSilently:
        EXPECT_EQ(returned, c.onSilent);
        // Under a silent refusal, dispatchinfo sets result 0 and a fixed message, while every
        // other command sets -1 with an empty message.
        EXPECT_EQ(api->result, dispatch ? 0 : -1);
        EXPECT_EQ(api->status, "ERROR");
        EXPECT_EQ(api->message, dispatch ? "不可配號" : "");
        break;
    case Outcome::NoStatus:
        EXPECT_EQ(returned, c.onNoStatus);
        EXPECT_EQ(api->result, -1);
        // An answer without a status line sets result to -1 but keeps the earlier status and
        // records no exception.
        EXPECT_EQ(api->status, "earlier");
        EXPECT_EQ(api->exception_text, "");
        break;
    case Outcome::Http500:
    case Outcome::TimedOut:
        EXPECT_EQ(returned, c.onFailure);
        EXPECT_EQ(api->result, -1);
        EXPECT_EQ(api->status, "earlier");
        EXPECT_FALSE(api->exception_text.empty());
        // The exception text must stay on one line.
        EXPECT_EQ(api->exception_text.find('\n'), std::string::npos);
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    All, CommandTest,
    testing::Combine(testing::Range<std::size_t>(0, Cases().size()),
                     testing::Values(Outcome::Ok, Outcome::Refused, Outcome::RefusedSilently,
                                     Outcome::NoStatus, Outcome::Http500, Outcome::TimedOut)),
    [](const auto &info) {
        const std::size_t i = std::get<0>(info.param);
        // The index keeps repeated command names apart, e.g. 17_query_customers_server_Ok and
        // 18_query_customers_server_Ok.
        return std::to_string(i) + "_" + Cases()[i].cmd + "_" + OutcomeName(std::get<1>(info.param));
    });

} // namespace
