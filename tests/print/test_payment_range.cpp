// The payment flag printed on a label: permission, the waybill's own wish
// and the amount ranges of the settings page.
#include "print/PaymentRange.h"

#include <gtest/gtest.h>

namespace {

// One call to PrintedPaymentFlag: permission, the waybill's wish, the range mode with its two
// bounds, the amount, and the expected flag.
struct PaymentCase {
    const char *name;
    const char *permission, *wish, *mode, *above, *below, *amount;
    const char *printed;
};

// Permission 0 prints 0, and an empty permission is kept as given. A wish of n refuses, and Y
// prints regardless of the ranges. With ranges on, an amount prints at or above the upper bound or
// at or below the lower one, so 2001 between 2000 and 5001 is refused. 1500.9 is cut to 1500, and
// a non-number is refused.
const PaymentCase kCases[] = {
    {"no_permission", "0", "Y", "1", "5001", "2000", "100", "0"},
    {"no_answer_kept_as_given", "", "", "1", "5001", "", "100", ""},
    {"wish_n_refuses", "1", "n", "1", "", "", "0", "0"},
    {"wish_y_ignores_ranges", "1", "Y", "1", "5001", "2000", "3000", "1"},
    {"ranges_off", "1", "", "0", "5001", "2000", "3000", "1"},
    {"between_is_refused", "1", "", "1", "5001", "2000", "2001", "0"},
    {"lower_range_end", "1", "", "1", "5001", "2000", "2000", "1"},
    {"upper_range_start", "1", "", "1", "5001", "2000", "5001", "1"},
    {"only_above_at_bound", "1", "", "1", "5001", "", "5001", "1"},
    {"only_above_below_bound", "1", "", "1", "5001", "", "5000", "0"},
    {"only_below_within", "1", "", "1", "", "1000", "1000", "1"},
    {"only_below_over", "1", "", "1", "", "1000", "1001", "0"},
    {"fraction_is_cut", "1", "", "1", "", "1500", "1500.9", "1"},
    {"amount_not_a_number", "1", "", "1", "5001", "", "abc", "0"},
    {"neither_bound", "1", "", "1", "", "", "99999", "1"},
};

class PaymentRangeTest : public ::testing::TestWithParam<PaymentCase> {};

TEST_P(PaymentRangeTest, PrintedFlag)
{
    const PaymentCase &c = GetParam();
    EXPECT_EQ(PrintedPaymentFlag(c.permission, c.wish, {c.mode, c.above, c.below}, c.amount),
              c.printed);
}

INSTANTIATE_TEST_SUITE_P(Cases, PaymentRangeTest, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
