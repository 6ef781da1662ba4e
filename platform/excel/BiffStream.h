// BIFF8 record streams built record by record, for writing .xls files.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace excel {

// The bytes of a BIFF8 record stream, built record by record.
class BiffStream {
public:
    // Longest record data BIFF8 allows; longer data goes on in CONTINUE records.
    static constexpr std::size_t MaxData = 8224;

    void Record(std::uint16_t type, std::string_view data);
    std::size_t Size() const { return m_bytes.size(); }
    const std::string &Bytes() const { return m_bytes; }
    void Append(const std::string &bytes) { m_bytes += bytes; }

private:
    std::string m_bytes;
};

// Little-endian record data.
class BiffData {
public:
    BiffData &U8(std::uint8_t v);
    BiffData &U16(std::uint16_t v);
    BiffData &U32(std::uint32_t v);
    BiffData &F64(double v);
    BiffData &Raw(std::string_view bytes);
    // A string of 16-bit characters with an 8-bit (short) or 16-bit count and
    // the width flag 1, from UTF-8.
    BiffData &ShortString(std::u16string_view text);
    BiffData &LongString(std::u16string_view text);
    const std::string &Bytes() const { return m_bytes; }
    std::size_t Size() const { return m_bytes.size(); }

private:
    std::string m_bytes;
};

std::u16string Utf16(std::string_view utf8);

} // namespace excel
