// Whether the labels of a waybill carry its whole collect amount.
#include "print/CollectSplit.h"

#include <gtest/gtest.h>

TEST(CollectSplit, LabelsCarryTheWholeAmountOrTheWaybillIsRefused)
{
    // The labels expected are the quantity clipped at zero; the whole amount is carried when the
    // amount is at most labels × limit, when keepWhole is set, or when no label is printed.
    const struct {
        const char *name;
        std::int64_t quantity, amount, limit;
        bool keepWhole;
        std::int64_t labels;
        bool whole;
    } cases[] = {
        {"one_under_limit", 1, 500, 100000, false, 1, true},
        {"one_at_limit", 1, 100000, 100000, false, 1, true},
        {"one_over_limit", 1, 100001, 100000, false, 1, false},
        {"three_for_two_and_a_half", 3, 250000, 100000, false, 3, true},
        {"two_for_two_and_a_half", 2, 250000, 100000, false, 2, false},
        {"pre_printed_paper_keeps_whole", 2, 250000, 100000, true, 2, true},
        {"no_quantity_no_label", 0, 250000, 100000, false, 0, true},
        {"negative_quantity_no_label", -2, 250000, 100000, false, 0, true},
        {"no_collect", 5, 0, 100000, false, 5, true},
        {"zero_limit_refuses_collect", 1, 1, 0, false, 1, false},
    };
    // SCOPED_TRACE puts the case's name on every failure inside the loop.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Three labels at a 100000 limit cover 300000, which is enough for 250000, while two
        // labels cover only 200000, so that waybill is refused unless keepWhole is set.
        const TCollectSplit split(c.quantity, c.amount, c.limit, c.keepWhole);
        EXPECT_EQ(split.Labels(), c.labels);
        EXPECT_EQ(split.CarriesWholeAmount(), c.whole);
    }
}
