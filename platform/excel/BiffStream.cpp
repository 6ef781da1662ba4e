/*
 * Builds BIFF8 record streams in memory. BiffData gathers one record's little-endian fields and
 * strings, and BiffStream::Record adds the four-byte type and length header in front of that data.
 */
#include "BiffStream.h"

#include <QString>

#include <cstring>

namespace excel {

void BiffStream::Record(std::uint16_t type, std::string_view data)
{
    BiffData header;
    // The length is cut to 16 bits, so data over MaxData must be split into CONTINUE records
    // before this call.
    header.U16(type).U16(std::uint16_t(data.size()));
    m_bytes += header.Bytes();
    m_bytes += data;
}

BiffData &BiffData::U8(std::uint8_t v)
{
    m_bytes += char(v);
    return *this;
}

BiffData &BiffData::U16(std::uint16_t v)
{
    m_bytes += char(v & 0xFF);
    m_bytes += char(v >> 8);
    return *this;
}

BiffData &BiffData::U32(std::uint32_t v)
{
    return U16(std::uint16_t(v & 0xFFFF)).U16(std::uint16_t(v >> 16));
}

BiffData &BiffData::F64(double v)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return U32(std::uint32_t(bits)).U32(std::uint32_t(bits >> 32));
}

BiffData &BiffData::Raw(std::string_view bytes)
{
    m_bytes += bytes;
    return *this;
}

BiffData &BiffData::ShortString(std::u16string_view text)
{
    // The count is in UTF-16 units and must fit in 8 bits, at most 255; flag 1 marks 16-bit
    // characters with no rich text or phonetic data.
    U8(std::uint8_t(text.size())).U8(1);
    for (char16_t c : text)
        U16(std::uint16_t(c));
    return *this;
}

BiffData &BiffData::LongString(std::u16string_view text)
{
    U16(std::uint16_t(text.size())).U8(1);
    for (char16_t c : text)
        U16(std::uint16_t(c));
    return *this;
}

std::u16string Utf16(std::string_view utf8)
{
    const QString text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    return std::u16string(reinterpret_cast<const char16_t *>(text.utf16()), std::size_t(text.size()));
}

} // namespace excel
