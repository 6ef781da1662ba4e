#include "Cp950Line.h"

#include "platform/Cp950.h"

TCp950Line::TCp950Line(char separator)
{
    for (int c = 0x01; c <= 0x20; ++c)
        m_kinds[std::size_t(c)] = Quoted;
    m_kinds['"'] = Quoted;
    m_kinds[static_cast<unsigned char>(separator)] = Quoted;
    for (int c = 0x80; c <= 0xFF; ++c)
        m_kinds[std::size_t(c)] = Wide;
    m_bytes.reserve(1024);
}

void TCp950Line::Field(std::string_view value, std::string_view prefix)
{
    unsigned char kinds = 0;
    for (const char c : prefix)
        kinds |= m_kinds[static_cast<unsigned char>(c)];
    for (const char c : value)
        kinds |= m_kinds[static_cast<unsigned char>(c)];
    if (kinds & Quoted)
        m_bytes += '"';
    append(prefix, kinds);
    append(value, kinds);
    if (kinds & Quoted)
        m_bytes += '"';
}

// A character never spans a double quote (no byte of a multi-byte character
// is ASCII), so converting the pieces between quotes gives the whole's bytes.
void TCp950Line::append(std::string_view text, unsigned char kinds)
{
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
