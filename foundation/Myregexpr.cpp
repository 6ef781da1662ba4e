#include "Myregexpr.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <unordered_map>
#include <utility>
#include <vector>

namespace {
struct CodeFree {
    void operator()(pcre2_code *code) const { pcre2_code_free(code); }
};
struct MatchDataFree {
    void operator()(pcre2_match_data *data) const { pcre2_match_data_free(data); }
};

std::string errorText(int code)
{
    PCRE2_UCHAR buffer[256];
    pcre2_get_error_message(code, buffer, sizeof buffer);
    return reinterpret_cast<const char *>(buffer);
}
} // namespace

// The compiled expression; compiled again only when the expression changes,
// since the import runs the same one over every cell.
class TMyRegExpr::Engine {
public:
    void compile(const std::string &expression)
    {
        if (m_code && expression == m_expression)
            return;
        m_code.reset();
        m_data.reset();
        m_known.clear();
        ++m_generation;
        int error = 0;
        PCRE2_SIZE offset = 0;
        // Text is UTF-8: match whole characters, yet tolerate stray bytes.
        m_code.reset(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(expression.data()),
                                   expression.size(), PCRE2_UTF | PCRE2_MATCH_INVALID_UTF, &error,
                                   &offset, nullptr));
        if (!m_code)
            throw ERegExpr(errorText(error) + " (at offset " + std::to_string(offset) + ")");
        m_data.reset(pcre2_match_data_create_from_pattern(m_code.get(), nullptr));
        m_expression = expression;
    }

    // Searches from offset; false when nothing more matches.
    bool search(const std::string &input, std::size_t offset, std::size_t &start, std::size_t &end)
    {
        const int rc = pcre2_match(m_code.get(), reinterpret_cast<PCRE2_SPTR>(input.data()),
                                   input.size(), offset, 0, m_data.get(), nullptr);
        if (rc == PCRE2_ERROR_NOMATCH)
            return false;
        if (rc < 0)
            throw ERegExpr(errorText(rc));
        const PCRE2_SIZE *ovector = pcre2_get_ovector_pointer(m_data.get());
        start = ovector[0];
        end = ovector[1];
        return true;
    }

    // The matches (start, end) of an input the expression ran over before:
    // the import runs the same few cell expressions on every row.
    using Matches = std::vector<std::pair<std::size_t, std::size_t>>;
    const Matches *known(const std::string &input) const
    {
        const auto hit = m_known.find(input);
        return hit == m_known.end() ? nullptr : &hit->second;
    }
    // Compiled again since: a handler ran the matcher with another expression.
    std::uint64_t generation() const { return m_generation; }
    void remember(const std::string &input, Matches matches, std::uint64_t since)
    {
        if (since != m_generation)
            return;
        if (m_known.size() >= kKnownLimit)
            m_known.clear();
        m_known.emplace(input, std::move(matches));
    }

private:
    static constexpr std::size_t kKnownLimit = 256;
    std::unordered_map<std::string, Matches> m_known;
    std::uint64_t m_generation = 0;
    std::string m_expression;
    std::unique_ptr<pcre2_code, CodeFree> m_code;
    std::unique_ptr<pcre2_match_data, MatchDataFree> m_data;
};

TMyRegExpr::TMyRegExpr() : m_engine(std::make_unique<Engine>()) {}

TMyRegExpr::~TMyRegExpr() { OnMatch = nullptr; }

bool TMyRegExpr::Exec(const std::string &input, void *userArg, void *output)
{
    m_engine->compile(Expression);
    if (const Engine::Matches *matches = m_engine->known(input)) {
        // A copy: a handler may run the matcher again.
        const Engine::Matches replay = *matches;
        for (const auto &[start, end] : replay)
            if (OnMatch)
                OnMatch(std::int32_t(start + 1), std::int32_t(end - start), userArg, output, input,
                        input.substr(start, end - start));
        return !replay.empty();
    }
    Engine::Matches matches;
    const std::uint64_t generation = m_engine->generation();
    std::size_t start = 0, end = 0;
    if (!m_engine->search(input, 0, start, end)) {
        m_engine->remember(input, {}, generation);
        return false;
    }
    for (;;) {
        matches.emplace_back(start, end);
        if (OnMatch)
            OnMatch(std::int32_t(start + 1), std::int32_t(end - start), userArg, output, input,
                    input.substr(start, end - start));
        // Behind the match; an empty match moves on by one character.
        std::size_t next = end;
        if (end == start) {
            if (next >= input.size())
                break;
            ++next;
            while (next < input.size() && (static_cast<unsigned char>(input[next]) & 0xC0) == 0x80)
                ++next;
        }
        if (next > input.size() || !m_engine->search(input, next, start, end))
            break;
    }
    m_engine->remember(input, std::move(matches), generation);
    return true;
}
