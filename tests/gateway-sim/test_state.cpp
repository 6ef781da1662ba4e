// Next tracking numbers kept across restarts: a stand-in started again on the
// same state file, after an orderly end or a kill, never hands out a number twice.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include "AnswerItems.h"
#include "SimProcess.h"
#include "TestFolder.h"

namespace {

const std::string kAccount = "8012345678";

// Draws numbers over a connection of its own, so a thread may draw while
// another ends the stand-in.
std::vector<std::string> Draw(int port, const std::string &kind, int count)
{
    httplib::Client client("127.0.0.1", port);
    const auto res = client.Post("/kestrin",
                                 "cmd=query_waybill_id_range&customer_id=" + kAccount + "&waybill_type=" + kind +
                                     "&count=" + std::to_string(count),
                                 "application/x-www-form-urlencoded");
    std::vector<std::string> numbers;
    if (!res) return numbers;
    const auto items = AnswerItems(res->body);
    if (items.count("status") == 0 || items.at("status") != "OK") return numbers;
    std::istringstream list(items.at("waybill_id"));
    for (std::string number; std::getline(list, number, ',');) numbers.push_back(number);
    return numbers;
}

std::vector<std::string> Draw(SimProcess &sim, const std::string &kind, int count)
{
    return Draw(sim.port(), kind, count);
}

class KeptSerials : public ::testing::Test {
protected:
    std::unique_ptr<SimProcess> start()
    {
        return std::make_unique<SimProcess>(GATEWAY_SIM_BINARY, std::vector<std::string>{"--state", state});
    }
    // Adds the numbers, failing for any seen before.
    void take(const std::vector<std::string> &numbers)
    {
        for (const std::string &number : numbers) EXPECT_TRUE(seen.insert(number).second) << "handed out twice: " << number;
    }

    TestFolder folder;
    const std::string state = folder.file("serials.state");
    std::set<std::string> seen;
};

TEST_F(KeptSerials, ARestartedStandInGoesOnFromItsLastNumbers)
{
    // Two starts after each way of ending.
    for (const char *ending : {"SIGTERM", "SIGKILL"}) {
        SCOPED_TRACE(ending);
        for (int round = 0; round < 2; ++round) {
            auto sim = start();
            const auto a = Draw(*sim, "A", 5);
            ASSERT_EQ(a.size(), 5u);
            take(a);
            take(Draw(*sim, "B", 3));
            if (std::string(ending) == "SIGTERM")
                EXPECT_EQ(sim->stop(), 0);
            else
                sim->killNow();
        }
    }
    EXPECT_EQ(seen.size(), 4u * 8u);
    // Neither a reset nor data sent in takes a kept serial back.
    auto sim = start();
    ASSERT_TRUE(sim->reset());
    take(Draw(*sim, "A", 2));
    ASSERT_TRUE(sim->loadData("[account 8012345678]\nfirst_A=101000001\n"));
    take(Draw(*sim, "A", 2));
}

TEST_F(KeptSerials, AKillDuringDrawsLeavesAFileTheNextStartReads)
{
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        auto sim = start();
        std::mutex mutex;
        std::vector<std::string> drawn;
        std::atomic<size_t> count{0};
        std::atomic<bool> ended{false};
        std::thread drawer([&, port = sim->port()] {
            for (;;) {
                const auto numbers = Draw(port, "A", 1);
                if (numbers.empty()) break;  // the stand-in is gone
                std::lock_guard lock(mutex);
                drawn.insert(drawn.end(), numbers.begin(), numbers.end());
                count = drawn.size();
            }
            ended = true;
        });
        // Killed at a different point of the drawing each round.
        while (count < 20u * (round + 1) && !ended)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        EXPECT_FALSE(ended);
        sim->killNow();
        drawer.join();
        take(drawn);
    }
    auto sim = start();
    take(Draw(*sim, "A", 10));
}

TEST(KeptSerialsFile, AStateFileThatCannotBeWrittenOrReadStopsTheStart)
{
    TestFolder folder;
    TestFolder::write(folder.file("broken.state"), "8012345678 A not-a-number\n");
    for (const std::string &path : {folder.file("missing/serials.state"), folder.file("broken.state")}) {
        SCOPED_TRACE(path);
        EXPECT_THROW(SimProcess(GATEWAY_SIM_BINARY, {"--state", path}), std::runtime_error);
    }
}

TEST(KeptSerialsFile, WithoutAStateFileEachStartBeginsAtTheFirstSerial)
{
    for (int start = 0; start < 2; ++start) {
        SimProcess sim(GATEWAY_SIM_BINARY);
        EXPECT_EQ(Draw(sim, "A", 1), std::vector<std::string>{"1010000013"});
    }
}

}  // namespace
