/*
 * Computes SHA-1 incrementally: Update packs bytes into 64-byte blocks that Transform folds into
 * the five-word state, and Final pads the message, writes the digest and wipes the working state.
 * FormatDigest renders the digest in one of three text forms, and Sha1Hex chains all of these for
 * a CP950-converted string. The object needs Reset between messages because Final leaves the count
 * and state cleared.
 */
#include "SHA1.h"
#include "platform/Cp950.h"

#include <cstdio>
#include <cstring>

namespace {
// The shift counts used (1, 5, 30) stay within 1..31, since a shift by 32 is undefined for a
// 32-bit value.
constexpr std::uint32_t rol(std::uint32_t v, int bits) { return (v << bits) | (v >> (32 - bits)); }

std::uint32_t loadBigEndian(const std::uint8_t *p)
{
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// Wipes memory the compiler may not drop as a dead store.
void wipe(void *p, std::size_t n)
{
    volatile auto *bytes = static_cast<volatile std::uint8_t *>(p);
    while (n--)
        *bytes++ = 0;
}
} // namespace

CSHA1::CSHA1() { Reset(); }

CSHA1::~CSHA1() { Reset(); }

void CSHA1::Reset()
{
    // The five starting words of the hash state; the bit count restarts at zero with them.
    m_state[0] = 0x67452301;
    m_state[1] = 0xEFCDAB89;
    m_state[2] = 0x98BADCFE;
    m_state[3] = 0x10325476;
    m_state[4] = 0xC3D2E1F0;
    m_count[0] = m_count[1] = 0;
}

void CSHA1::Transform(std::uint32_t state[5], const std::uint8_t block[64])
{
    std::uint32_t w[80];
    // The first 16 schedule words are the block read big-endian; the other 64 each mix four
    // earlier words and rotate by one.
    for (int i = 0; i < 16; ++i)
        w[i] = loadBigEndian(block + 4 * i);
    for (int i = 16; i < 80; ++i)
        w[i] = rol(w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16], 1);

    std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3], e = state[4];
    // Eighty rounds in four groups of twenty, each group with its own mixing function and
    // constant.
    for (int i = 0; i < 80; ++i) {
        std::uint32_t f, k;
        if (i < 20) {
            f = (b & c) | (~b & d);
            k = 0x5A827999;
        } else if (i < 40) {
            f = b ^ c ^ d;
            k = 0x6ED9EBA1;
        } else if (i < 60) {
            f = (b & c) | (b & d) | (c & d);
            k = 0x8F1BBCDC;
        } else {
            f = b ^ c ^ d;
            k = 0xCA62C1D6;
        }
        const std::uint32_t t = rol(a, 5) + f + e + k + w[i];
        e = d;
        d = c;
        c = rol(b, 30);
        b = a;
        a = t;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    state[4] += e;
    wipe(w, sizeof w);
}

void CSHA1::Update(const std::uint8_t *data, std::uint32_t length)
{
    // Bytes already waiting in the buffer: the bit count divided by 8, modulo 64.
    std::uint32_t waiting = (m_count[0] >> 3) & 63;
    // The bit count is a 64-bit value in two words: a carry out of the low word adds one to the
    // high word, and length >> 29 adds the bits that length << 3 shifts out.
    const std::uint32_t low = m_count[0] + (length << 3);
    if (low < m_count[0])
        ++m_count[1];
    m_count[0] = low;
    m_count[1] += length >> 29;

    std::uint32_t i = 0;
    // For example, with 60 bytes waiting and 10 new ones, 4 bytes fill the buffer and are
    // transformed, no whole block follows, and the last 6 bytes wait at the buffer's start.
    if (waiting + length > 63) {
        i = 64 - waiting;
        std::memcpy(m_buffer + waiting, data, i);
        Transform(m_state, m_buffer);
        for (; i + 63 < length; i += 64)
            Transform(m_state, data + i);
        waiting = 0;
    }
    if (length > i)
        std::memcpy(m_buffer + waiting, data + i, length - i);
}

void CSHA1::Final()
{
    std::uint8_t length[8];
    // The bit count before padding, big-endian, high word first.
    for (int i = 0; i < 8; ++i)
        length[i] = std::uint8_t(m_count[i < 4 ? 1 : 0] >> ((3 - (i & 3)) * 8));

    const std::uint8_t pad = 0x80, zero = 0;
    Update(&pad, 1);
    // Padding ends when the byte count modulo 64 is 56, which leaves room for the 8 length bytes;
    // a 3-byte message becomes a single 64-byte block.
    while ((m_count[0] & 504) != 448)
        Update(&zero, 1);
    Update(length, 8);

    // The digest is the five state words written big-endian.
    for (int i = 0; i < 20; ++i)
        m_digest[i] = std::uint8_t(m_state[i >> 2] >> ((3 - (i & 3)) * 8));

    // Leave nothing of the message behind; the digest stays.
    wipe(m_buffer, sizeof m_buffer);
    wipe(m_state, sizeof m_state);
    wipe(m_count, sizeof m_count);
    wipe(length, sizeof length);
    Transform(m_state, m_buffer);
}

bool CSHA1::FormatDigest(char *out, int form) const
{
    if (!out)
        return false;
    const char *first, *rest;
    switch (form) {
    case DigestHexSpaced: first = "%02X"; rest = " %02X"; break;
    case DigestDecimal: first = "%u"; rest = " %u"; break;
    case DigestHex: first = "%02X"; rest = "%02X"; break;
    default: return false;
    }
    // The decimal form is the longest at 20 numbers of up to 3 digits plus 19 spaces; the spaced
    // hex form takes 59 characters and the plain one 40.
    constexpr std::size_t kBufferSize = 80; // the longest form, 79 characters, and its zero
    std::size_t used = 0;
    for (int i = 0; i < 20; ++i)
        used += std::size_t(std::snprintf(out + used, kBufferSize - used, i == 0 ? first : rest,
                                          unsigned(m_digest[i])));
    return true;
}

bool CSHA1::FormatDigestString(std::string &out, int form) const
{
    char text[84];
    if (!FormatDigest(text, form))
        return false;
    out = text;
    return true;
}

std::string Sha1Hex(std::string_view utf8Text)
{
    // The digest covers the text up to a zero byte, as a C string would.
    const std::string bytes = Utf8ToCp950(utf8Text.substr(0, utf8Text.find('\0')));
    CSHA1 sha;
    // The byte count is passed as 32 bits.
    sha.Update(reinterpret_cast<const std::uint8_t *>(bytes.data()), std::uint32_t(bytes.size()));
    sha.Final();
    std::string hex;
    sha.FormatDigestString(hex, CSHA1::DigestHex);
    return hex;
}
