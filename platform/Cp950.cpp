#include "platform/Cp950.h"
#include <cerrno>
#include <cstdint>
#include <iconv.h>
#include <vector>

namespace {

class Converter {
public:
    Converter(const char *to, const char *from) : m_cd(iconv_open(to, from)) {}
    ~Converter()
    {
        if (m_cd != reinterpret_cast<iconv_t>(-1))
            iconv_close(m_cd);
    }
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;

    // Converts, replacing each input sequence that cannot be converted by "?".
    std::string convert(std::string_view in, std::size_t (*badLength)(std::string_view, std::size_t))
    {
        std::string out;
        if (m_cd == reinterpret_cast<iconv_t>(-1))
            return std::string(in);
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        out.resize(in.size() * 2 + 8);
        char *src = const_cast<char *>(in.data());
        std::size_t srcLeft = in.size();
        std::size_t done = 0;
        while (srcLeft > 0) {
            char *dst = out.data() + done;
            std::size_t dstLeft = out.size() - done;
            const std::size_t rc = iconv(m_cd, &src, &srcLeft, &dst, &dstLeft);
            done = out.size() - dstLeft;
            if (rc != static_cast<std::size_t>(-1))
                break;
            if (errno == E2BIG) {
                out.resize(out.size() * 2);
                continue;
            }
            // EILSEQ or EINVAL: skip one character of the input.
            const std::size_t skip = badLength(std::string_view(src, srcLeft), 0);
            src += skip;
            srcLeft -= skip;
            if (out.size() - done < 1)
                out.resize(out.size() * 2);
            out[done++] = '?';
            iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        }
        out.resize(done);
        return out;
    }

private:
    iconv_t m_cd;
};

std::size_t utf8SequenceLength(unsigned char lead)
{
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}

// Length of the (possibly broken) UTF-8 character at text[pos].
std::size_t utf8CharLength(std::string_view text, std::size_t pos)
{
    const std::size_t want = utf8SequenceLength(static_cast<unsigned char>(text[pos]));
    std::size_t len = 1;
    while (len < want && pos + len < text.size()
           && (static_cast<unsigned char>(text[pos + len]) & 0xC0) == 0x80)
        ++len;
    return len;
}

std::size_t big5CharLength(std::string_view text, std::size_t pos)
{
    const auto lead = static_cast<unsigned char>(text[pos]);
    return (lead >= 0x81 && lead <= 0xFE && pos + 1 < text.size()) ? 2 : 1;
}


// One UTF-8 character's CP950 bytes, remembered per character of the Basic
// Multilingual Plane: converting text character by character gives the bytes
// converting it whole gives, as the encoding keeps no state between characters.
class Cp950Table {
public:
    // The CP950 bytes of the character utf8[pos, pos + len) appended to out;
    // false when it became "?".
    bool append(std::string_view utf8, std::size_t pos, std::size_t len, std::string &out)
    {
        const std::uint32_t code = bmpCode(utf8, pos, len);
        if (code == kNone)
            return convert(utf8.substr(pos, len), out);
        const std::uint32_t known = lookUp(utf8, pos, len, code);
        out += char(known >> 8 & 0xFF);
        if ((known >> 16 & 0xFF) > 1)
            out += char(known & 0xFF);
        return (known & kLost) == 0;
    }

    // What each BMP character has become so far, 0 for one not met yet (see
    // lookUp: the first byte in bits 8..15, the second in bits 0..7, as Width
    // and Lost read it); the table never moves.
    const std::uint32_t *Known() const { return m_known.data(); }
    // One byte or two, as append writes it.
    static std::size_t Width(std::uint32_t known) { return (known >> 16 & 0xFF) > 1 ? 2 : 1; }
    static std::size_t Lost(std::uint32_t known) { return (known & kLost) ? 1 : 0; }

    // The bytes the character takes.
    std::size_t width(std::string_view utf8, std::size_t pos, std::size_t len)
    {
        const std::uint32_t code = bmpCode(utf8, pos, len);
        if (code == kNone) {
            std::string bytes;
            convert(utf8.substr(pos, len), bytes);
            return bytes.size();
        }
        return lookUp(utf8, pos, len, code) >> 16 & 0xFF;
    }

private:
    static constexpr std::uint32_t kNone = 0xFFFFFFFF, kKnown = 1u << 31, kLost = 1u << 30;

    // The code point of a well-formed 2- or 3-byte sequence, else kNone.
    static std::uint32_t bmpCode(std::string_view utf8, std::size_t pos, std::size_t len)
    {
        const auto b = [&](std::size_t i) { return std::uint32_t(static_cast<unsigned char>(utf8[pos + i])); };
        if (len == 2 && (b(0) & 0xE0) == 0xC0 && b(0) >= 0xC2)
            return (b(0) & 0x1F) << 6 | (b(1) & 0x3F);
        if (len == 3 && (b(0) & 0xF0) == 0xE0) {
            const std::uint32_t code = (b(0) & 0x0F) << 12 | (b(1) & 0x3F) << 6 | (b(2) & 0x3F);
            if (code >= 0x800 && (code < 0xD800 || code > 0xDFFF))
                return code;
        }
        return kNone;
    }

    std::uint32_t lookUp(std::string_view utf8, std::size_t pos, std::size_t len, std::uint32_t code)
    {
        std::uint32_t &known = m_known[code];
        if (known == 0) [[unlikely]] {
            std::string bytes;
            const bool kept = convert(utf8.substr(pos, len), bytes);
            known = kKnown | (kept ? 0 : kLost) | std::uint32_t(bytes.size()) << 16 |
                    std::uint32_t(static_cast<unsigned char>(bytes[0])) << 8 |
                    (bytes.size() > 1 ? static_cast<unsigned char>(bytes[1]) : 0u);
        }
        return known;
    }

    static bool convert(std::string_view character, std::string &out)
    {
        thread_local Converter converter("CP950", "UTF-8");
        const std::string bytes = converter.convert(character, utf8CharLength);
        out += bytes;
        return !(bytes == "?" && character != "?");
    }

    std::vector<std::uint32_t> m_known = std::vector<std::uint32_t>(0x10000, 0);
};

Cp950Table &table()
{
    thread_local Cp950Table own;
    return own;
}

} // namespace

namespace {

// Converts the run of ASCII and well-formed three-byte characters met before
// at the head of in[0, size) into to, which has room for size bytes; gives
// the bytes read and adds the written count to written, the lost to lost.
std::size_t convertKnownRun(const unsigned char *in, std::size_t size, const std::uint32_t *met, char *to,
                            std::size_t &written, std::size_t &lost)
{
    std::size_t pos = 0, out = 0;
    while (pos < size) {
        const unsigned lead = in[pos];
        if (lead < 0x80) {
            to[out++] = char(lead);
            ++pos;
            continue;
        }
        if ((lead & 0xF0) != 0xE0 || pos + 2 >= size || (in[pos + 1] & 0xC0) != 0x80 || (in[pos + 2] & 0xC0) != 0x80)
            break;
        const std::uint32_t code = (lead & 0x0F) << 12 | std::uint32_t(in[pos + 1] & 0x3F) << 6 | (in[pos + 2] & 0x3F);
        const std::uint32_t bytes = code >= 0x800 ? met[code] : 0; // an overlong form is no character
        if (bytes == 0) // not met yet, or a surrogate (never met)
            break;
        to[out] = char(bytes >> 8 & 0xFF);
        to[out + 1] = char(bytes & 0xFF);
        out += Cp950Table::Width(bytes);
        lost += Cp950Table::Lost(bytes);
        pos += 3;
    }
    written += out;
    return pos;
}

} // namespace

std::size_t AppendCp950(std::string_view utf8, std::string &out)
{
    std::size_t lost = 0;
    Cp950Table &known = table();
    const auto *in = reinterpret_cast<const unsigned char *>(utf8.data());
    const std::size_t size = utf8.size();
    // Runs of characters the table knows go in place (never more bytes in
    // CP950 than in UTF-8); any other character through the table.
    for (std::size_t pos = 0; pos < size;) {
        const std::size_t start = out.size();
        std::size_t written = 0;
        out.resize(start + (size - pos));
        pos += convertKnownRun(in + pos, size - pos, known.Known(), out.data() + start, written, lost);
        out.resize(start + written);
        if (pos == size)
            break;
        const std::size_t len = utf8CharLength(utf8, pos);
        if (!known.append(utf8, pos, len, out))
            ++lost;
        pos += len;
    }
    return lost;
}

std::string Utf8ToCp950(std::string_view utf8)
{
    std::string out;
    AppendCp950(utf8, out);
    return out;
}

std::string Cp950ToUtf8(std::string_view cp950)
{
    thread_local Converter converter("UTF-8", "CP950");
    return converter.convert(cp950, big5CharLength);
}

bool IsValidUtf8(std::string_view text)
{
    // The well-formed byte sequences of Unicode: no overlong forms, no
    // surrogates (ED A0..BF), nothing above U+10FFFF (F4 90..).
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        const std::size_t want = utf8SequenceLength(lead);
        if (want == 1 || lead == 0xC0 || lead == 0xC1 || lead > 0xF4 || i + want > text.size())
            return false;
        unsigned char low = 0x80, high = 0xBF;
        if (lead == 0xE0) low = 0xA0;
        else if (lead == 0xED) high = 0x9F;
        else if (lead == 0xF0) low = 0x90;
        else if (lead == 0xF4) high = 0x8F;
        const auto second = static_cast<unsigned char>(text[i + 1]);
        if (second < low || second > high)
            return false;
        for (std::size_t k = 2; k < want; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        i += want;
    }
    return true;
}

std::size_t Cp950CharWidth(std::string_view utf8, std::size_t pos, std::size_t &len)
{
    len = utf8CharLength(utf8, pos);
    if (len == 1)
        return 1;
    // Characters CP950 lacks are written as "?", one byte.
    return table().width(utf8, pos, len);
}

std::size_t Cp950Length(std::string_view utf8)
{
    std::size_t bytes = 0;
    for (std::size_t pos = 0, len = 0; pos < utf8.size(); pos += len) {
        if (static_cast<unsigned char>(utf8[pos]) < 0x80) {
            len = 1;
            ++bytes;
        } else {
            bytes += Cp950CharWidth(utf8, pos, len);
        }
    }
    return bytes;
}

std::string Cp950Cut(std::string_view utf8, std::size_t maxBytes)
{
    std::size_t bytes = 0;
    std::size_t pos = 0;
    for (std::size_t len = 0; pos < utf8.size(); pos += len) {
        const std::size_t width = Cp950CharWidth(utf8, pos, len);
        if (bytes + width > maxBytes)
            break;
        bytes += width;
    }
    return std::string(utf8.substr(0, pos));
}
