/*
 * Evaluates a cell expression by letting a regex matcher cut it into tokens and feed each token to
 * TFormatExpression. EvaluateExpression resets the evaluator, then runs the matcher with the
 * parser as sender and the parser's Value as output, so each token's running result lands in that
 * Value. BindFormatMatcher must be called first so the matcher's handler reaches the evaluator.
 */
#include "FormatExpression.h"

#include "XlsParser.h"

#include "foundation/Myregexpr.h"
#include "platform/excel/CellText.h"

void TFormatExpression::Token(TXlsParser &parser, const std::string &token, std::string &result)
{
    // The first token after Begin discards what the last evaluation accumulated.
    if (m_atStart) {
        m_accumulator.clear();
        m_atStart = false;
    }
    parser.Match = token;
    if (!token.empty() && token.front() == '%') {
        // Strips the two percent signs and appends the current row: "%B%" on row 7 gives "B7".
        parser.CellReference = token.substr(1, token.size() - 2) + std::to_string(parser.CurrentRow);
        const excel::TOleVariant sheet = parser.GetActiveSheet();
        parser.CellValue = parser.GetRangeValue(parser.CellReference, sheet);
        std::int32_t row = 0, column = 0;
        // Only the first unreadable cell is kept; a reference that does not parse is not checked.
        if (m_unreadable.empty() && excel::ParseCellReference(parser.CellReference, row, column) &&
            !parser.IsCellReadable(column, row, sheet))
            m_unreadable = parser.CellReference;
        m_accumulator += parser.CellValue;
    } else {
        m_accumulator += token;
    }
    // The whole accumulation so far is written out each time, so the last token leaves the full
    // text.
    result = m_accumulator;
}

bool EvaluateExpression(TMyRegExpr &matcher, TFormatExpression &evaluator, TXlsParser &parser,
                        const std::string &expression)
{
    evaluator.Begin();
    return matcher.Exec(expression, &parser, &parser.Value);
}

void BindFormatMatcher(TMyRegExpr &matcher, TFormatExpression &evaluator)
{
    matcher.Expression = FormatExpressionPattern;
    // The lambda holds the evaluator by reference; the evaluator must outlive the matcher's use of
    // it.
    matcher.OnMatch = [&evaluator](std::int32_t, std::int32_t, void *sender, void *output,
                                   const std::string &, const std::string &match) {
        evaluator.Token(*static_cast<TXlsParser *>(sender), match, *static_cast<std::string *>(output));
    };
}
