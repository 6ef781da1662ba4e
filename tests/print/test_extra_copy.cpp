// The extra labels of a printed waybill: their fields and their dates.
#include "print/ExtraCopy.h"

#include "store/Waybill.h"

#include <gtest/gtest.h>

namespace {

// A fixed today, so every date in the expected values can be written out literally.
const QDate kToday(2024, 3, 15);

TEST(ExtraCopyDates, NoCopyIsSentOrDeliveredInThePast)
{
    struct Case {
        const char *send, *delivery;
        const char *wantSend, *wantSendCap, *wantDelivery, *wantDeliveryCap;
    };
    // "old" marks a caption the rule leaves alone.
    const Case cases[] = {
        {"", "", "", "", "", ""},
        {"", "2024-03-20", "", "", "2024-03-20", "old"},
        {"3/14", "2024-03-01", "2024-03-15", "2024-03-15", "2024-03-01", "old"},
        {"2024-03-14", "2024-03-14", "2024-03-15", "2024-03-15", "2024-03-16", "2024-03-16"},
        {"2024-03-10", "", "2024-03-15", "2024-03-15", "", ""},
        {"2024-03-10", "soon", "2024-03-15", "2024-03-15", "2024-03-15", "2024-03-15"},
        {"2024-03-10", "2024-03-18", "2024-03-15", "2024-03-15", "2024-03-18", "2024-03-18"},
        {"2024-03-15", "2024-03-01", "2024-03-15", "2024-03-15", "2024-03-01", "old"},
        {"2024-03-22", "2024-03-23", "2024-03-22", "2024-03-22", "2024-03-23", "old"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.send) + " / " + c.delivery);
        TWaybill copy;
        copy.Set("send_date", c.send);
        // Both captions start as "old", so a case expecting "old" shows that the caption was left
        // alone.
        copy.Set("send_date_cap", "old");
        copy.Set("delivery_date", c.delivery);
        copy.Set("delivery_date_cap", "old");
        // The dates are changed in place on the copy.
        ApplyExtraCopyDates(copy, kToday);
        EXPECT_EQ(copy.Get("send_date"), c.wantSend);
        EXPECT_EQ(copy.Get("send_date_cap"), c.wantSendCap);
        EXPECT_EQ(copy.Get("delivery_date"), c.wantDelivery);
        EXPECT_EQ(copy.Get("delivery_date_cap"), c.wantDeliveryCap);
    }
}

TEST(ExtraCopy, EachCopyIsANewPieceWithoutNumber)
{
    TWaybill checked;
    checked.Set("id", "17");
    checked.Set("tracking_number", "1010000013");
    checked.Set("print_time", "2024-03-14 10:00:00");
    checked.Set("print_count", "2");
    checked.Set("last_error", "1");
    checked.Set("product_name", "Shoes");
    checked.Set("product_price", "1500");
    checked.Set("order_no", "SO-9");
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "keeps the collect amount" : "no collect amount");
        // The request asks for 3 copies with suffix -B, and `keep` decides whether the collect
        // price stays.
        const TExtraCopyRequest request{3, "-B", keep};
        for (int i = 0; i < 3; ++i) {
            const TWaybill copy = MakeExtraCopy(checked, request, i, "PC-7", kToday);
            // Three extra copies plus the checked waybill make 4 pieces, and the copies take
            // indexes 2 to 4.
            EXPECT_EQ(copy.Get("piece_count"), "4");
            EXPECT_EQ(copy.Get("piece_index"), std::to_string(i + 2));
            EXPECT_EQ(copy.Get("product_name"), "Shoes-B");
            EXPECT_EQ(copy.Get("product_price"), keep ? "1500" : "0");
            // Id, tracking number and print time must all be empty, so their concatenation is
            // empty.
            EXPECT_EQ(copy.Get("id") + copy.Get("tracking_number") + copy.Get("print_time"), "");
            // Print count and last error must each be "0", hence "00".
            EXPECT_EQ(copy.Get("print_count") + copy.Get("last_error"), "00");
            EXPECT_EQ(copy.Get("pc_name"), "PC-7");
            EXPECT_EQ(copy.Get("order_no"), "SO-9");
        }
    }
    // Making copies leaves the checked waybill itself unchanged.
    EXPECT_EQ(checked.Get("product_name"), "Shoes");
    EXPECT_EQ(checked.Get("id"), "17");
}

} // namespace
