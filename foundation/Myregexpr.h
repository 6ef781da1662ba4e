// Perl-compatible matching that hands every match of a text to a callback.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

// The engine's refusal of an expression.
class ERegExpr : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Runs a Perl-compatible expression over a text and hands every match, in
// order, to OnMatch.
class TMyRegExpr {
public:
    // position: 1-based byte position of the match in input; length in bytes.
    // userArg and output are passed through from Exec unchanged.
    using TMatchEvent = std::function<void(std::int32_t position, std::int32_t length,
                                           void *userArg, void *output,
                                           const std::string &input, const std::string &match)>;

    TMyRegExpr();
    virtual ~TMyRegExpr();
    TMyRegExpr(const TMyRegExpr &) = delete;
    TMyRegExpr &operator=(const TMyRegExpr &) = delete;

    // True when the expression matched at least once. Throws ERegExpr when
    // the expression does not compile; an exception of OnMatch passes through.
    bool Exec(const std::string &input, void *userArg, void *output);

    std::string Expression;
    TMatchEvent OnMatch;

private:
    class Engine;
    std::unique_ptr<Engine> m_engine;
};
