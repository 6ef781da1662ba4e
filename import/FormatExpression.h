// The evaluation of an import format's cell expressions (%B%) on the current row.
#pragma once
#include <string>

class TMyRegExpr;
class TXlsParser;

// The pattern that cuts a cell expression into cell references (%B%) and
// literal runs; a "%" that opens no complete reference is dropped.
inline constexpr const char *FormatExpressionPattern = "(%[^%]+%)|[^%]+";

// Evaluates a cell expression on the parser's current row, token by token,
// as the format-expression matcher hands the tokens over.
class TFormatExpression {
public:
    // Starts an evaluation: the next token empties the accumulator.
    void Begin()
    {
        m_atStart = true;
        m_unreadable.clear();
    }
    // One token: a reference reads its cell on the current row of the active
    // sheet; the parser's match, cell reference and cell value follow it.
    // The result holds the evaluation so far.
    void Token(TXlsParser &parser, const std::string &token, std::string &result);
    // The first cell of the evaluation whose value could not be read (it
    // gave the empty text); empty when every cell was read.
    const std::string &UnreadableCell() const { return m_unreadable; }

private:
    std::string m_accumulator;
    bool m_atStart = true;
    std::string m_unreadable;
};

// Runs the matcher over the expression into the parser's value; false when
// the expression yields no token (the value is then left as it was). The
// matcher's handler must hand its tokens to the evaluator.
bool EvaluateExpression(TMyRegExpr &matcher, TFormatExpression &evaluator, TXlsParser &parser,
                        const std::string &expression);
// Binds the matcher's handler straight to the evaluator.
void BindFormatMatcher(TMyRegExpr &matcher, TFormatExpression &evaluator);
