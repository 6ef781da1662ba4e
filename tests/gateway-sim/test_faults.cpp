// Fault injection, request recording, reset, data files and the process's life.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "AnswerItems.h"
#include "SimProcess.h"
#include "TestFolder.h"

namespace {

// One fault mode and what its answer must look like. "refuse" gives HTTP 200 with status=ERROR and
// the message. "refuse_silent" gives status=ERROR with no message. "http500" and "garbage" carry
// no status item at all.
struct FaultCase {
    const char *mode;
    int httpStatus;
    bool hasStatusItem;
    bool hasMessage;
};

void PrintTo(const FaultCase &c, std::ostream *os) { *os << c.mode; }

// The command a request body names: "cmd=subbase&..." gives "subbase".
std::string CommandOf(const std::string &body)
{
    // Assumes the body starts with "cmd=". With no '&', find gives npos, and npos minus 4 still
    // takes the rest of the string.
    return body.substr(4, body.find('&') - 4);
}

class FaultMode : public ::testing::TestWithParam<std::tuple<FaultCase, std::string>> {};

TEST_P(FaultMode, AnswersAsToldAndLeavesOtherCommandsAlone)
{
    const auto &[fault, body] = GetParam();
    SimProcess sim(GATEWAY_SIM_BINARY);
    const std::string cmd = CommandOf(body);
    // The message contains a blank, so the check below also shows it comes back whole.
    ASSERT_TRUE(sim.setMode(cmd, fault.mode, "暫停服務 稍後再試"));

    httplib::Client client("127.0.0.1", sim.port());
    auto res = client.Post("/kestrin", body, "application/x-www-form-urlencoded");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, fault.httpStatus);
    const auto items = AnswerItems(res->body);
    EXPECT_EQ(items.count("status") == 1, fault.hasStatusItem) << res->body;
    if (fault.hasStatusItem) {
        EXPECT_EQ(items.at("status"), "ERROR");
    }
    EXPECT_EQ(items.count("message") == 1, fault.hasMessage) << res->body;
    if (fault.hasMessage) {
        EXPECT_EQ(items.at("message"), "暫停服務 稍後再試");
    }

    // A fault set for one command must leave other commands answering OK.
    EXPECT_EQ(AnswerItems(sim.post("cmd=veskonline")).at("status"), "OK");
    // Setting "normal" again clears the fault, and the same body is then answered OK.
    ASSERT_TRUE(sim.setMode(cmd, "normal"));
    EXPECT_EQ(AnswerItems(sim.post(body)).at("status"), "OK");
}

const FaultCase kFaults[] = {
    {"refuse", 200, true, true},
    {"refuse_silent", 200, true, false},
    {"http500", 500, false, false},
    {"garbage", 200, false, false},
};

// Combine crosses the 4 modes with the 3 bodies into 12 tests, named like
// "http500_query_customers" from the mode and the body's command.
INSTANTIATE_TEST_SUITE_P(
    Modes, FaultMode,
    ::testing::Combine(::testing::ValuesIn(kFaults),
                       ::testing::Values("cmd=query_customers&x=", "cmd=query_waybill_id_range&customer_id=8012345678"
                                                                   "&waybill_type=A&count=1",
                                         "cmd=transfer_waybill&customer_id=8012345678&tracking_number=1234567893")),
    [](const auto &info) {
        return std::string(std::get<0>(info.param).mode) + "_" + CommandOf(std::get<1>(info.param));
    });

TEST(Faults, LateAnswersAfterTheDelay)
{
    SimProcess sim(GATEWAY_SIM_BINARY);
    // In "late" mode the fourth argument is a delay in milliseconds; the answer still comes, and
    // it is OK.
    ASSERT_TRUE(sim.setMode("query_base", "late", "", 300));
    const auto start = std::chrono::steady_clock::now();
    const auto items = AnswerItems(sim.post("cmd=query_base&tovrel5_1=10045"));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
    EXPECT_EQ(items.at("status"), "OK");
}

TEST(Faults, LateAnswerMissesAShortClientTimeout)
{
    SimProcess sim(GATEWAY_SIM_BINARY);
    ASSERT_TRUE(sim.setMode("subbase", "late", "", 3000));
    httplib::Client client("127.0.0.1", sim.port());
    // A read timeout of 0 s and 200000 µs is 200 ms, far below the 3000 ms delay. The Post
    // therefore yields a failed, falsy result.
    client.set_read_timeout(0, 200000);
    EXPECT_FALSE(client.Post("/kestrin", "cmd=subbase", "application/x-www-form-urlencoded"));
}

TEST(Faults, TimesLimitsTheFaultAndStarCoversEveryCommand)
{
    SimProcess sim(GATEWAY_SIM_BINARY);
    // The fifth argument, 1, limits the fault to one answer; the second request is OK again.
    ASSERT_TRUE(sim.setMode("veskonline", "refuse", "once", 0, 1));
    EXPECT_EQ(AnswerItems(sim.post("cmd=veskonline")).at("message"), "once");
    EXPECT_EQ(AnswerItems(sim.post("cmd=veskonline")).at("status"), "OK");

    // "*" faults every command. The subbase setting on the next line takes precedence over it for
    // subbase alone.
    ASSERT_TRUE(sim.setMode("*", "refuse_silent"));
    ASSERT_TRUE(sim.setMode("subbase", "refuse", "own"));
    EXPECT_EQ(AnswerItems(sim.post("cmd=internetonline")).at("status"), "ERROR");
    EXPECT_EQ(AnswerItems(sim.post("cmd=subbase")).at("message"), "own");
}

TEST(Faults, RawAnswerIsSentByteForByte)
{
    SimProcess sim(GATEWAY_SIM_BINARY);
    const std::string body = std::string("status=ok&message=a\r\nb&x=\xC3\x28", 28);
    ASSERT_TRUE(sim.setRaw("query_kestrin_info", body));
    EXPECT_EQ(sim.post("cmd=query_kestrin_info"), body);
}

TEST(Faults, QrCommandCanFailToo)
{
    SimProcess sim(GATEWAY_SIM_BINARY);
    ASSERT_TRUE(sim.setMode("gen_qrcode", "http500"));
    httplib::Client client("127.0.0.1", sim.port());
    auto res = client.Get("/kestrin?cmd=gen_qrcode&customer_id=8012345678&tracking_number=1234567893");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 500);
}

TEST(Faults, ControlRejectsUnknownModesAndCommands)
{
    SimProcess sim(GATEWAY_SIM_BINARY);
    EXPECT_FALSE(sim.setMode("query_base", "explode"));
    // Both an unknown mode and an unknown command make setMode report failure.
    EXPECT_FALSE(sim.setMode("query_everything", "refuse"));
}

TEST(Recording, KeepsRawBodiesAndTargetsInOrder)
{
    SimProcess sim(GATEWAY_SIM_BINARY);
    // Holds a valid escape, '+', an escaped '+', %00, the malformed %ZZ, and raw 0x01 and 0xFF
    // bytes. The recording must keep them undecoded.
    const std::string first = "cmd=query_base&tovrel5_1=%E5%8F%B0+a%2B%00%ZZ&tovrel5_2=" + std::string("\x01\xFF", 2);
    sim.post(first);
    httplib::Client client("127.0.0.1", sim.port());
    client.Get("/kestrin?cmd=gen_qrcode&customer_id=8012345678&tracking_number=1234567893");
    sim.post("cmd=subbase");

    const auto all = sim.requests();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].method, "POST");
    EXPECT_EQ(all[0].target, "/kestrin");
    EXPECT_EQ(all[0].body, first);
    EXPECT_EQ(all[1].method, "GET");
    EXPECT_EQ(all[1].target, "/kestrin?cmd=gen_qrcode&customer_id=8012345678&tracking_number=1234567893");
    EXPECT_EQ(all[1].body, "");
    // seq counts every request from 1 in arrival order.
    EXPECT_EQ(all[2].seq, 3);

    const auto bases = sim.requests("query_base");
    ASSERT_EQ(bases.size(), 1u);
    // Filtering by command keeps each request's global seq, so the query_base request is still 1.
    EXPECT_EQ(bases[0].seq, 1);

    ASSERT_TRUE(sim.reset());
    EXPECT_TRUE(sim.requests().empty());
}

TEST(Recording, FaultyAnswersAreRecordedToo)
{
    SimProcess sim(GATEWAY_SIM_BINARY);
    // The result is not asserted; the point is only that a request answered with HTTP 500 still
    // appears in the recording.
    sim.setMode("veskonline", "http500");
    sim.post("cmd=veskonline");
    EXPECT_EQ(sim.requests("veskonline").size(), 1u);
}

TEST(Reset, RestoresStockFaultsAndData)
{
    SimProcess sim(GATEWAY_SIM_BINARY);
    const std::string remain = "cmd=query_waybill_id_remain&customer_id=8012345678&waybill_type=A";
    const std::string before = AnswerItems(sim.post(remain)).at("waybill_id_remain");
    // Drawing 10 numbers lowers the stock that reset must restore.
    sim.post("cmd=query_waybill_id_range&customer_id=8012345678&waybill_type=A&count=10");
    sim.setMode("subbase", "garbage");
    // loadData takes the same INI text as a --data file and applies it to the running process.
    ASSERT_TRUE(sim.loadData("[gateway]\nveskonline=0\n"));
    EXPECT_EQ(AnswerItems(sim.post("cmd=veskonline")).at("online"), "0");

    ASSERT_TRUE(sim.reset());
    EXPECT_EQ(AnswerItems(sim.post(remain)).at("waybill_id_remain"), before);
    EXPECT_EQ(AnswerItems(sim.post("cmd=subbase")).at("status"), "OK");
    EXPECT_EQ(AnswerItems(sim.post("cmd=veskonline")).at("online"), "1");
}

class DataFile : public ::testing::Test {
protected:
    // Written in binary mode so the INI text reaches the file byte for byte, with no line-ending
    // translation.
    std::string write(const std::string &text)
    {
        const std::string path = dir_.file("data.ini");
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    TestFolder dir_{"gateway-sim-test"};
};

TEST_F(DataFile, OverridesBuiltInData)
{
    // Uses ';' comments on their own line, after a section header and after a value. In the
    // [account] section, stock_A=3 with first_A=500000001 gives serials 500000001 to 500000003.
    // Their check digits are 6, 0 and 1 (5+0+…+1=6, 5+2=7→0, 5+3=8→1), hence the numbers expected
    // below.
    const std::string path = write("; test data\n"
                                   "[gateway]   ; the carrier's test system\nsandbox_mode=1 ; on\n"
                                   "[lists]\nspecialzip=11111,22222\n"
                                   "[account 9988776655]\nname=本地商店\nhalvex=1\nvisa=1\nstock_A=3\nfirst_A=500000001\n"
                                   "[routing]\n台北市中正區=10045\n"
                                   "[base]\n10045=ZZ\n"
                                   "[department]\n10045=D999,暫停營業所,N\n");
    SimProcess sim(GATEWAY_SIM_BINARY, {"--data", path});
    EXPECT_EQ(AnswerItems(sim.post("cmd=query_kestrin_info")).at("sandbox_mode"), "1");
    EXPECT_EQ(AnswerItems(sim.post("cmd=specialzip")).at("SpecialZip"), "11111,22222");

    const auto customers = AnswerItems(sim.post("cmd=query_customers"));
    EXPECT_EQ(customers.at("customer_1"), "9988776655,本地商店,1,1");
    EXPECT_EQ(customers.count("customer_2"), 0u);  // a file's accounts replace the built-in ones

    const auto range = AnswerItems(sim.post("cmd=query_waybill_id_range&customer_id=9988776655&waybill_type=A&count=3"));
    EXPECT_EQ(range.at("waybill_id"), "5000000016,5000000020,5000000031");

    const auto v3 = AnswerItems(sim.post("cmd=query_tovrel5_utf8_undispatch_tempcodev3&address_1="
                                         "%E5%8F%B0%E5%8C%97%E5%B8%82%E4%B8%AD%E6%AD%A3%E5%8D%80&tempcode_1=0001"
                                         "&customer_1=9988776655"));
    EXPECT_EQ(v3.at("tovrel5_1"), "10045");
    EXPECT_EQ(v3.at("dept_name_1"), "暫停營業所");
    EXPECT_EQ(v3.at("closeed_1"), "N");
    EXPECT_EQ(AnswerItems(sim.post("cmd=query_base&tovrel5_1=10045")).at("base_1"), "ZZ");
}

TEST_F(DataFile, MalformedFileStopsTheStart)
{
    const std::string path = write("[gateway]\nno_such_key=1\n");
    EXPECT_THROW(SimProcess(GATEWAY_SIM_BINARY, {"--data", path}), std::runtime_error);
}

TEST(Process, EndsCleanlyOnSigterm)
{
    SimProcess sim(GATEWAY_SIM_BINARY);
    // A 30 s delay far outlasts the test, so stop() must end the process while that answer is
    // still pending.
    ASSERT_TRUE(sim.setMode("subbase", "late", "", 30000));
    const int port = sim.port();
    std::thread waiting([port] {  // a late answer must not hold the end up
        httplib::Client client("127.0.0.1", port);
        client.Post("/kestrin", "cmd=subbase", "application/x-www-form-urlencoded");
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // An exit code of 0 means the process ended on SIGTERM by itself rather than being killed.
    EXPECT_EQ(sim.stop(), 0);
    waiting.join();
}

// A stop that came before serving had begun used to be lost; a few starts
// make that moment likely.
TEST(Process, EndsOnSigtermRightAfterItNamesItsPort)
{
    // Each start is stopped at once; five tries make it likely that a stop lands before serving
    // has begun.
    for (int i = 0; i < 5; ++i) {
        SimProcess sim(GATEWAY_SIM_BINARY);
        EXPECT_EQ(sim.stop(), 0) << "start " << i;
    }
}

TEST(Process, RefusesAHostOffLoopback)
{
    EXPECT_THROW(SimProcess(GATEWAY_SIM_BINARY, {"--host", "0.0.0.0"}), std::runtime_error);
}

}  // namespace
