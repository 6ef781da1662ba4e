/*
 * Converts text between UTF-8 and the CP950 code page through iconv, writing "?" for each
 * character the target lacks, and measures or cuts UTF-8 text by the bytes it would take in CP950.
 * Each thread keeps one Converter per direction for its lifetime. A length function for the source
 * encoding tells that Converter how far to skip past a character iconv rejects.
 */
#include "Cp950.h"
#include <cerrno>
#include <iconv.h>

namespace {

// Owns one iconv descriptor; if iconv_open fails, it holds (iconv_t)-1 and convert hands the input
// back unconverted.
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
        // Resets the shift state left by an earlier call on this thread-local descriptor.
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        // Room for twice the input plus a little; on E2BIG the buffer doubles and the loop carries
        // on from where iconv stopped.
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
            // Clears any half-read state before iconv resumes after the skipped bytes.
            iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        }
        out.resize(done);
        return out;
    }

private:
    iconv_t m_cd;
};

// Expected length from the lead byte; a continuation byte or an invalid lead counts as one byte,
// so it is skipped alone.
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

// A Big5 lead byte takes its trail byte with it, unless it is the last byte of the text.
std::size_t big5CharLength(std::string_view text, std::size_t pos)
{
    const auto lead = static_cast<unsigned char>(text[pos]);
    return (lead >= 0x81 && lead <= 0xFE && pos + 1 < text.size()) ? 2 : 1;
}

} // namespace

std::string Utf8ToCp950(std::string_view utf8)
{
    thread_local Converter converter("CP950", "UTF-8");
    return converter.convert(utf8, utf8CharLength);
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
        // Rejects a stray continuation byte (want is 1), the overlong leads C0 and C1, leads past
        // F4, and a sequence cut off by the end of the text.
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
    // Single bytes, ASCII or broken, count as one byte without converting.
    if (len == 1)
        return 1;
    // Characters CP950 lacks are written as "?", one byte.
    return Utf8ToCp950(utf8.substr(pos, len)).size();
}

std::size_t Cp950Length(std::string_view utf8)
{
    return Utf8ToCp950(utf8).size();
}

std::string Cp950Cut(std::string_view utf8, std::size_t maxBytes)
{
    std::size_t bytes = 0;
    std::size_t pos = 0;
    // Adds whole characters while they fit: with maxBytes 3, "AB" takes two bytes, and a following
    // CJK character that CP950 holds in two bytes would make four, so only "AB" is returned.
    for (std::size_t len = 0; pos < utf8.size(); pos += len) {
        const std::size_t width = Cp950CharWidth(utf8, pos, len);
        if (bytes + width > maxBytes)
            break;
        bytes += width;
    }
    return std::string(utf8.substr(0, pos));
}
