/*
 * Tests the expression evaluator through a fixture that writes a twelve-row workbook, opens it
 * with TXlsParser and binds the matcher to the evaluator once. Each test sets the parser's current
 * row and evaluates an expression. It then checks three results left behind: the parser's Value,
 * the last CellReference read, and the message boxes the recorder caught. A %X% token takes its
 * row from the parser, and text outside tokens is copied as it stands.
 */
#include "OrderSheet.h"
#include "WorkbookFixtures.h"

#include "import/FormatExpression.h"
#include "import/XlsParser.h"

#include "foundation/Myregexpr.h"

#include <gtest/gtest.h>

namespace {

// Rows 1 to 12 with "B<row>", "C<row>", "D<row>" in columns B to D; AB7 too.
class FormatExpressionTest : public testing::Test {
protected:
    // Row 1 of the sheet is rows[0], so rows[6] is row 7. Resizing it to 28 cells puts index 27 in
    // column AB, and the skipped cells are left empty.
    FormatExpressionTest()
    {
        std::vector<std::vector<std::string>> rows;
        for (int r = 1; r <= 12; ++r)
            rows.push_back({"", "B" + std::to_string(r), "C" + std::to_string(r), "D" + std::to_string(r)});
        rows[6].resize(28);
        rows[6][27] = "AB7";
        path = MakeOrderWorkbook(folder, "orders.xlsx", rows);
        parser = std::make_unique<TXlsParser>(path);
        // The matcher and evaluator are bound once here, before any Evaluate call uses the pair.
        BindFormatMatcher(matcher, evaluator);
    }

    // CurrentRow must be set before evaluating because a bare column token reads from that row;
    // for example, %C% at row 12 reads C12.
    bool Evaluate(int row, const std::string &expression)
    {
        parser->CurrentRow = row;
        return EvaluateExpression(matcher, evaluator, *parser, expression);
    }

    TestFolder folder;
    // The recorder catches every message box shown during a test; a successful evaluation is
    // expected to leave it empty.
    BoxRecorder recorder;
    std::string path;
    std::unique_ptr<TXlsParser> parser;
    TMyRegExpr matcher;
    TFormatExpression evaluator;
};

struct ExpressionCase {
    const char *name;
    int row;
    const char *expression;
    const char *value;
    const char *reference; // last cell read; "" when none
};

class ExpressionTableTest : public FormatExpressionTest,
                            public testing::WithParamInterface<ExpressionCase> {};

TEST_P(ExpressionTableTest, Evaluates)
{
    const ExpressionCase &c = GetParam();
    ASSERT_TRUE(Evaluate(c.row, c.expression));
    EXPECT_EQ(parser->Value, c.value);
    EXPECT_EQ(parser->CellReference, c.reference);
    EXPECT_TRUE(recorder.boxes.empty());
}

// RowDigitsAppended shows that digits inside a token are kept and the row is still added: %B1% at
// row 1 reads B11. A trailing or leading lone % is dropped, and an empty cell adds nothing but
// still counts as the cell read.
INSTANTIATE_TEST_SUITE_P(
    Expressions, ExpressionTableTest,
    testing::Values(ExpressionCase{"CellOfTheRow", 12, "%C%", "C12", "C12"},
                    ExpressionCase{"LiteralOnly", 12, "台北市", "台北市", ""},
                    ExpressionCase{"LiteralThenCell", 5, "TEL:%D%", "TEL:D5", "D5"},
                    ExpressionCase{"TwoCellsWithHyphen", 7, "%B%-%C%", "B7-C7", "C7"},
                    ExpressionCase{"TwoLetterColumn", 7, "%AB%", "AB7", "AB7"},
                    ExpressionCase{"RowDigitsAppended", 1, "%B1%", "B11", "B11"},
                    ExpressionCase{"TrailingPercentDropped", 3, "50%", "50", ""},
                    ExpressionCase{"CellsJoined", 2, "%B%%C%", "B2C2", "C2"},
                    ExpressionCase{"StrayPercentFirst", 4, "%A", "A", ""},
                    ExpressionCase{"EmptyCell", 4, "x%A%y", "xy", "A4"}),
    [](const auto &info) { return std::string(info.param.name); });

// Both an empty expression and a bare "%%" return false and leave the earlier Value untouched.
TEST_F(FormatExpressionTest, NoTokenLeavesTheValue)
{
    parser->Value = "before";
    EXPECT_FALSE(Evaluate(3, ""));
    EXPECT_FALSE(Evaluate(3, "%%"));
    EXPECT_EQ(parser->Value, "before");
}

// The Value and Match from row 2 must not carry over into the next evaluation.
TEST_F(FormatExpressionTest, EachEvaluationStartsAfresh)
{
    ASSERT_TRUE(Evaluate(2, "%B%"));
    ASSERT_TRUE(Evaluate(3, "%A"));
    EXPECT_EQ(parser->Value, "A");
    EXPECT_EQ(parser->Match, "A");
}

// A reference that names no column still records "#?3" as the cell read. It shows one box
// captioned EOleException and adds nothing between x and y.
TEST_F(FormatExpressionTest, ABadReferenceShowsTheBoxAndAddsNothing)
{
    ASSERT_TRUE(Evaluate(3, "x%#?%y"));
    EXPECT_EQ(parser->Value, "xy");
    EXPECT_EQ(parser->CellReference, "#?3");
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].caption, "EOleException");
}

} // namespace
