// The collect split of a waybill into pieces, one label each, with its log
// lines in a folder of the test's own.
#include "print/CollectSplit.h"

#include "LogLines.h"

#include "foundation/Logger.h"
#include "store/Waybill.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>
#include <vector>

// Each test gets its own QTemporaryDir, removed when the fixture is destroyed. The logger writes
// under its "log" subfolder, so log lines never mix between tests.
class PrintSplitTest : public ::testing::Test {
protected:
    std::string LogFolder() const { return m_dir.path().toStdString() + "/log"; }

    // The lines with the tag, in file order.
    std::vector<std::string> LogLines(const std::string &tag) const
    {
        return testlog::TaggedLines(LogFolder(), tag);
    }

    static std::string LineText(const std::string &line) { return testlog::LineText(line); }

    QTemporaryDir m_dir;
    const std::string PcName = "PC-01";
};

TEST_F(PrintSplitTest, ExampleOfThreePiecesAndPrePrintedPaper)
{
    // Without the temporary folder, the logger and the line readers would point at a path that
    // does not exist.
    ASSERT_TRUE(m_dir.isValid());
    TLogger logger(LogFolder());
    // split is const, so what changes from one piece to the next travels through the arguments of
    // Set.
    const TSplitPieces split(100000, PcName, logger, 7);
    for (const bool keepWhole : {false, true}) {
        SCOPED_TRACE(keepWhole ? "pre-printed" : "plain");
        TWaybill waybill;
        // With 250000 to collect and 100000 given to the split, the three plain pieces come out as
        // 100000, 100000 and 50000, numbered 1/3 to 3/3.
        std::uint32_t remaining = 250000, count = 3, index = 1;
        std::vector<std::string> pieces;
        for (int j = 0; j < 3; ++j) {
            split.Set(keepWhole, remaining, waybill, count, index);
            pieces.push_back(waybill.Get("piece_count") + "/" + waybill.Get("piece_index") + "/" +
                             waybill.Get("product_price"));
            EXPECT_EQ(waybill.Get("pc_name"), PcName);
        }
        // Pre-printed paper keeps the waybill whole: piece count and index stay 0, and each call
        // carries the full amount.
        if (keepWhole)
            EXPECT_EQ(pieces, (std::vector<std::string>{"0/0/250000", "0/0/250000", "0/0/250000"}));
        else
            EXPECT_EQ(pieces, (std::vector<std::string>{"3/1/100000", "3/2/100000", "3/3/50000"}));
    }
    // Six Set calls give only three tagged lines, so only the plain split logs. Each line names
    // the piece and its amount with thousands separators.
    const auto lines = LogLines("8077");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(LineText(lines[0]), "Halvex拆單1之3,金額:100,000");
    EXPECT_EQ(LineText(lines[2]), "Halvex拆單3之3,金額:50,000");
}
