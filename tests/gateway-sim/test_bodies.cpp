// Request bodies well past the HTTP library's own 8 KB cap on form bodies reach
// the stand-in whole, on every path that takes one.
#include <gtest/gtest.h>

#include "AnswerItems.h"
#include "SimProcess.h"

namespace {

// 64 KB, far past the 8 KB form cap, is the size every body here must exceed.
constexpr size_t k64K = 64 * 1024;
const std::string kFormType = "application/x-www-form-urlencoded";

// A bill-status query of `count` numbers whose last number carries a status.
std::string BillQuery(int count)
{
    std::string body = "cmd=query_billstatus&customer_id=8012345678";
    for (int i = 1; i < count; ++i)
        body += "&BILL_" + std::to_string(i) + "=1000000000";
    // Every number but the last is 1000000000; only the last, 1234567893, appears in the loaded
    // data.
    return body + "&BILL_" + std::to_string(count) + "=1234567893";
}

struct ContentType {
    const char *name;
    std::string type;
};

void PrintTo(const ContentType &c, std::ostream *os) { *os << c.type; }

class LargeBody : public ::testing::TestWithParam<ContentType> {};

TEST_P(LargeBody, IsRecordedByteForByteAndAnswered)
{
    SimProcess sim(GATEWAY_SIM_BINARY);
    ASSERT_TRUE(sim.loadData("[bills]\n1234567893=Y\n"));
    // 3855 numbers at 18 to 21 bytes each keep the body above 64 KB, which the next assertion
    // checks.
    const int count = int(k64K / 17);
    // Bytes a form decoder would mangle, to show the record is the raw body.
    const std::string body = BillQuery(count) + "&x=%ZZ+%00" + std::string("\x00\xFF\r\n", 4);
    ASSERT_GT(body.size(), k64K);

    httplib::Client client("127.0.0.1", sim.port());
    auto res = client.Post("/kestrin", body, GetParam().type);
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200);
    // Numbers absent from the loaded data answer N and the listed one answers Y, so result_1 is N
    // and the last result is Y.
    const auto items = AnswerItems(res->body);
    EXPECT_EQ(items.at("status"), "OK");
    EXPECT_EQ(items.at("result_1"), "N");
    EXPECT_EQ(items.at("result_" + std::to_string(count)), "Y");

    const auto sent = sim.requests("query_billstatus");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body.size(), body.size());
    EXPECT_TRUE(sent[0].body == body);  // no 64 KB dump on failure
}

// The form type is the one the library caps; the others show nothing depends on it.
INSTANTIATE_TEST_SUITE_P(ContentTypes, LargeBody,
                         ::testing::Values(ContentType{"Form", kFormType},
                                           ContentType{"FormWithCharset", kFormType + "; charset=UTF-8"},
                                           ContentType{"PlainText", "text/plain"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(LargeBodies, ReachTheControlChannel)
{
    SimProcess sim(GATEWAY_SIM_BINARY);
    std::string answer = "status=OK";
    // Grows a raw answer past 64 KB to check that large answers also come back whole.
    for (int i = 1; answer.size() < k64K; ++i)
        answer += "&result_" + std::to_string(i) + "=Y";
    ASSERT_TRUE(sim.setRaw("query_billstatus", answer));
    // With times 0 the raw answer has no count limit, and post returns it byte for byte.
    EXPECT_TRUE(sim.post("cmd=query_billstatus") == answer);

    std::string data = "[bills]\n";
    long serial = 100000000;
    // Each line is a ten-digit number ending in 0 and marked N, added until the data passes 64 KB;
    // the single Y line comes last.
    while (data.size() < k64K)
        data += std::to_string(serial++) + "0=N\n";
    data += "1234567893=Y\n";
    httplib::Client client("127.0.0.1", sim.port());
    auto res = client.Post("/_data", data, kFormType);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200) << res->body;
    // Switching back to normal drops the raw answer, so the query is answered from the loaded
    // data.
    EXPECT_TRUE(sim.setMode("query_billstatus", "normal"));
    EXPECT_EQ(AnswerItems(sim.post("cmd=query_billstatus&BILL_1=1234567893")).at("result_1"), "Y");

    // Reset still succeeds with a 64 KB form body, and it clears the recorded requests.
    res = client.Post("/_reset", std::string(k64K, 'r'), kFormType);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_TRUE(sim.requests().empty());
}

TEST(LargeBodies, PostToAnotherPathIsRecordedWithItsBody)
{
    SimProcess sim(GATEWAY_SIM_BINARY);
    const std::string body = "cmd=subbase&pad=" + std::string(k64K, 'p');
    httplib::Client client("127.0.0.1", sim.port());
    // Only /kestrin answers. Other paths get 404 but are still recorded with method, full target
    // and body, while control paths such as /_nothing are not recorded.
    auto res = client.Post("/gateway?x=1", body, kFormType);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 404);
    res = client.Get("/elsewhere");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 404);
    res = client.Post("/_nothing", "cmd=subbase", kFormType);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 404);

    const auto all = sim.requests();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].method, "POST");
    EXPECT_EQ(all[0].target, "/gateway?x=1");
    EXPECT_TRUE(all[0].body == body);
    EXPECT_EQ(all[1].method, "GET");
    EXPECT_EQ(all[1].target, "/elsewhere");
    EXPECT_EQ(all[1].body, "");
}

}  // namespace
