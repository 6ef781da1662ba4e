#include "Cp950Line.h"

#include "platform/Cp950.h"

#include <cstdint>
#include <cstring>

TCp950Line::TCp950Line(char separator) : m_separator(static_cast<unsigned char>(separator))
{
    for (int c = 0x01; c <= 0x20; ++c)
        m_kinds[std::size_t(c)] = Quoted;
    m_kinds['"'] = Quoted;
    m_kinds[static_cast<unsigned char>(separator)] = Quoted;
    for (int c = 0x80; c <= 0xFF; ++c)
        m_kinds[std::size_t(c)] = Wide;
    m_bytes.reserve(1024);
}

namespace {

constexpr std::uint64_t Ones = 0x0101010101010101ull, Highs = 0x8080808080808080ull;

// Whether a byte of the word is below n (n at most 0x80).
inline bool anyBelow(std::uint64_t word, unsigned n) { return ((word - Ones * n) & ~word & Highs) != 0; }
inline bool anyEqual(std::uint64_t word, unsigned char byte) { return anyBelow(word ^ (Ones * byte), 1); }

} // namespace

unsigned char TCp950Line::kindsOf(std::string_view text) const
{
    // Eight bytes a step (the last word overlapping the one before) while no
    // byte asks for a closer look (a byte below 0x21 may be a NUL, which
    // needs no quotes); short texts byte by byte.
    const std::size_t size = text.size();
    if (size >= 8) {
        std::uint64_t seen = 0;
        for (std::size_t at = 0;; at += 8) {
            if (at + 8 > size)
                at = size - 8;
            std::uint64_t word = 0;
            std::memcpy(&word, text.data() + at, 8);
            if (anyBelow(word, 0x21) || anyEqual(word, '"') || anyEqual(word, m_separator))
                break;
            seen |= word;
            if (at + 8 == size)
                return (seen & Highs) ? Wide : 0;
        }
    }
    unsigned char kinds = 0;
    for (const char c : text)
        kinds |= m_kinds[static_cast<unsigned char>(c)];
    return kinds;
}

void TCp950Line::Field(std::string_view value, std::string_view prefix)
{
    if (value.empty() && prefix.empty())
        return;
    const unsigned char kinds = (prefix.empty() ? 0 : kindsOf(prefix)) | kindsOf(value);
    if (!(kinds & Quoted)) { // most fields: no quotes, no doubled quote
        if (!prefix.empty())
            append(prefix, kinds);
        if (kinds & Wide)
            m_lost += AppendCp950(value, m_bytes);
        else
            m_bytes.append(value);
        return;
    }
    m_bytes += '"';
    append(prefix, kinds);
    append(value, kinds);
    m_bytes += '"';
}

// A character never spans a double quote (no byte of a multi-byte character
// is ASCII), so converting the pieces between quotes gives the whole's bytes.
void TCp950Line::append(std::string_view text, unsigned char kinds)
{
    if (text.empty())
        return;
    const auto put = [&](std::string_view piece) {
        if (kinds & Wide)
            m_lost += AppendCp950(piece, m_bytes);
        else
            m_bytes.append(piece);
    };
    if (kinds & Quoted) {
        for (std::size_t quote; (quote = text.find('"')) != std::string_view::npos;) {
            put(text.substr(0, quote + 1));
            m_bytes += '"';
            text.remove_prefix(quote + 1);
        }
    }
    put(text);
}
