// Tracking-number ranges: check digits, order, stock and the refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "AnswerItems.h"
#include "SimProcess.h"

namespace {

// The carrier's rule, written here on its own: the last digit is the sum of
// the others' values modulo 7.
bool PassesCheckDigit(const std::string &number)
{
    // Only ten- or twelve-digit numbers are considered.
    if (number.size() != 10 && number.size() != 12) return false;
    int sum = 0;
    // i + 1 < size leaves out the last digit, which is the check digit itself.
    for (size_t i = 0; i + 1 < number.size(); ++i) {
        // The cast to unsigned char keeps isdigit defined for bytes above 0x7F.
        if (!isdigit(static_cast<unsigned char>(number[i]))) return false;
        sum += number[i] - '0';
    }
    // For example, 1234567893 has digits summing to 45, and 45 mod 7 is 3, so it passes.
    return number.back() - '0' == sum % 7;
}

std::vector<std::string> Split(const std::string &text)
{
    std::vector<std::string> items;
    std::istringstream in(text);
    // Empty text gives no items. A trailing comma adds no empty item, but ",," between values
    // does.
    for (std::string item; std::getline(in, item, ',');) items.push_back(item);
    return items;
}

class Ranges : public ::testing::Test {
protected:
    std::map<std::string, std::string> draw(const std::string &account, const std::string &kind, int count)
    {
        return AnswerItems(sim_.post("cmd=query_waybill_id_range&customer_id=" + account + "&waybill_type=" + kind +
                                     "&count=" + std::to_string(count)));
    }
    long remain(const std::string &account, const std::string &kind)
    {
        const auto items = AnswerItems(
            sim_.post("cmd=query_waybill_id_remain&customer_id=" + account + "&waybill_type=" + kind));
        // A refusal is reported as -1, so a check of remain against a stock count fails visibly
        // rather than throwing.
        return items.at("status") == "OK" ? std::stol(items.at("waybill_id_remain")) : -1;
    }
    SimProcess sim_{GATEWAY_SIM_BINARY};
};

TEST_F(Ranges, EveryKindHandsOutValidDistinctNumbersAndStockGoesDown)
{
    std::set<std::string> seen;
    for (const char *kind : {"A", "B", "C", "E", "G", "H", "I", "N"}) {
        SCOPED_TRACE(kind);
        const long before = remain("8012345678", kind);
        // At least 25 are needed because 2 rounds of 12 are drawn for each kind.
        ASSERT_GE(before, 25);
        for (int round = 0; round < 2; ++round) {
            const auto items = draw("8012345678", kind, 12);
            ASSERT_EQ(items.at("status"), "OK");
            const auto numbers = Split(items.at("waybill_id"));
            ASSERT_EQ(numbers.size(), 12u);
            for (const auto &n : numbers) {
                EXPECT_TRUE(PassesCheckDigit(n)) << n;
                // seen spans all kinds, so a number must not repeat even between different kinds.
                EXPECT_TRUE(seen.insert(n).second) << "handed out twice: " << n;
            }
            // consecutive serials, ascending
            for (size_t i = 1; i < numbers.size(); ++i)
                EXPECT_EQ(std::stoll(numbers[i].substr(0, 9)), std::stoll(numbers[i - 1].substr(0, 9)) + 1);
        }
        EXPECT_EQ(remain("8012345678", kind), before - 24);
    }
}

TEST_F(Ranges, AccountsDrawFromSeparateRanges)
{
    const auto a = Split(draw("8012345678", "A", 5).at("waybill_id"));
    const auto b = Split(draw("8034567890", "A", 5).at("waybill_id"));
    ASSERT_EQ(a.size(), 5u);
    ASSERT_EQ(b.size(), 5u);
    // The same kind drawn by two accounts must give disjoint numbers.
    for (const auto &n : b) EXPECT_EQ(std::count(a.begin(), a.end(), n), 0) << n;
}

TEST_F(Ranges, MoreThanTheStockIsRefusedAndTakesNothing)
{
    // A stock of 4 for kind A makes the limit easy to reach.
    ASSERT_TRUE(sim_.loadData("[account 8012345678]\nstock_A=4\n[account 8023456789]\n"));
    // A draw larger than the stock is refused as a whole.
    EXPECT_EQ(draw("8012345678", "A", 5).at("status"), "ERROR");
    // The refused draw took nothing, so the stock is still 4.
    EXPECT_EQ(remain("8012345678", "A"), 4);
    EXPECT_EQ(Split(draw("8012345678", "A", 4).at("waybill_id")).size(), 4u);
    EXPECT_EQ(remain("8012345678", "A"), 0);
    EXPECT_EQ(draw("8012345678", "A", 1).at("status"), "ERROR");
}

struct Refusal {
    const char *name, *account, *kind;
    int count;
};

void PrintTo(const Refusal &r, std::ostream *os) { *os << r.name; }

class RangeRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(RangeRefusal, IsRefusedWithAMessage)
{
    SimProcess sim(GATEWAY_SIM_BINARY);
    const auto items = AnswerItems(sim.post(std::string("cmd=query_waybill_id_range&customer_id=") +
                                            GetParam().account + "&waybill_type=" + GetParam().kind +
                                            "&count=" + std::to_string(GetParam().count)));
    EXPECT_EQ(items.at("status"), "ERROR");
    EXPECT_FALSE(items.at("message").empty());
    EXPECT_EQ(items.count("waybill_id"), 0u);
}

// Each case differs from a valid draw in one thing: the account, its flags, the kind, or a count
// of zero.
INSTANTIATE_TEST_SUITE_P(Cases, RangeRefusal,
                         ::testing::Values(Refusal{"unknown_account", "0000000000", "A", 1},
                                           Refusal{"not_authorised", "8045678901", "A", 1},
                                           Refusal{"cod_without_halvex", "8023456789", "B", 1},
                                           Refusal{"fast_cod_without_halvex", "8023456789", "I", 1},
                                           Refusal{"declared_value_not_dispatched", "8023456789", "G", 1},
                                           Refusal{"unknown_kind", "8012345678", "Z", 1},
                                           Refusal{"zero_count", "8012345678", "A", 0}),
                         [](const auto &info) { return std::string(info.param.name); });

// For this account, kind G answers OK without a dispatchflag item, unlike account 8012345678 in
// test_commands.cpp.
TEST(Dispatch, NotDispatchedKindAnswersOkWithoutFlag)
{
    SimProcess sim(GATEWAY_SIM_BINARY);
    const auto items = AnswerItems(sim.post("cmd=dispatchinfo&customer_id=8023456789&code=G"));
    EXPECT_EQ(items.at("status"), "OK");
    EXPECT_EQ(items.count("dispatchflag"), 0u);
}

}  // namespace
