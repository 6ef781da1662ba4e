// The collect split of a waybill into pieces, one label each.
#include "AppFolderFixture.h"

#include "store/Waybill.h"

class PrintSplitTest : public AppFolderFixture {};

// With CollectLimit 100000, a collect amount of 250000 in three pieces splits into 100000, 100000
// and the remaining 50000, with piece_count 3 and piece_index 1 to 3. With keepWhole, every piece
// gets 0/0 and the whole 250000.
TEST_F(PrintSplitTest, ExampleOfThreePiecesAndPrePrintedPaper)
{
    auto form = MakeMainForm();
    form->CollectLimit = 100000;
    for (const bool keepWhole : {false, true}) {
        SCOPED_TRACE(keepWhole ? "pre-printed" : "plain");
        TWaybill waybill;
        // The three calls of each run share remaining, count and index. The pieces differ between
        // calls, so SetSplitPiece carries the split forward from one call to the next.
        std::uint32_t remaining = 250000, count = 3, index = 1;
        std::vector<std::string> pieces;
        for (int j = 0; j < 3; ++j) {
            form->SetSplitPiece(keepWhole, remaining, &waybill, count, index);
            pieces.push_back(waybill.Get("piece_count") + "/" + waybill.Get("piece_index") + "/" +
                             waybill.Get("product_price"));
            EXPECT_EQ(waybill.Get("pc_name"), form->PcName);
        }
        if (keepWhole)
            EXPECT_EQ(pieces, (std::vector<std::string>{"0/0/250000", "0/0/250000", "0/0/250000"}));
        else
            EXPECT_EQ(pieces, (std::vector<std::string>{"3/1/100000", "3/2/100000", "3/3/50000"}));
    }
    // Six calls leave three lines under tag 8077, and these carry the plain run's pieces 1 and 3
    // of 3. Their amounts are printed with thousands separators, 100,000 and 50,000.
    const auto lines = LogLines("8077");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(apptest::LineText(lines[0]), "Halvex拆單1之3,金額:100,000");
    EXPECT_EQ(apptest::LineText(lines[2]), "Halvex拆單3之3,金額:50,000");
}
