// TCp950Line: one export line of separated fields, built straight in code page 950.
#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

// Built field by field, it holds the bytes the whole UTF-8 line would give
// once converted, without that second pass. A field is quoted when it holds a
// control byte, a blank, a double quote or the separator; inner double quotes
// are doubled.
class TCp950Line {
public:
    explicit TCp950Line(char separator);

    void Clear()
    {
        m_bytes.clear();
        m_lost = 0;
    }
    // The field: prefix (ASCII) in front of value, quoted as one.
    void Field(std::string_view value, std::string_view prefix = {});
    // ASCII text as it is: separators and the line's end.
    void Text(std::string_view ascii) { m_bytes.append(ascii); }
    void Text(char ascii) { m_bytes += ascii; }

    const std::string &Bytes() const { return m_bytes; }
    // Characters written as "?" because the code page lacks them.
    std::size_t Lost() const { return m_lost; }

private:
    enum : unsigned char { Quoted = 1, Wide = 2 };
    unsigned char kindsOf(std::string_view text) const;
    void append(std::string_view text, unsigned char kinds);

    unsigned char m_separator;

    std::array<unsigned char, 256> m_kinds{};
    std::string m_bytes;
    std::size_t m_lost = 0;
};
