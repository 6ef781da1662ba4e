// SHA-1 digests, which name stored import formats and their side files.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// SHA-1 as FIPS 180-1 defines it. Its digests name stored files (import
// formats and their side files), so they must match those of Windows
// installations byte for byte.
class CSHA1 {
public:
    enum DigestForm { DigestHexSpaced = 0, DigestDecimal = 1, DigestHex = 2 };

    CSHA1();
    ~CSHA1();
    CSHA1(const CSHA1 &) = delete;
    CSHA1 &operator=(const CSHA1 &) = delete;

    void Reset();
    void Update(const std::uint8_t *data, std::uint32_t length);
    // Completes the digest; hashing another message needs Reset first.
    void Final();
    const std::uint8_t *Digest() const { return m_digest; }

    // Writes the digest as text into out (at least 80 bytes), zero-terminated.
    // False for no buffer or an unknown form.
    bool FormatDigest(char *out, int form) const;
    // On success assigns the text to out; otherwise out is left alone.
    bool FormatDigestString(std::string &out, int form) const;

private:
    static void Transform(std::uint32_t state[5], const std::uint8_t block[64]);

    std::uint32_t m_state[5];
    std::uint32_t m_count[2]; // bit count, low word first
    std::uint8_t m_buffer[64];
    std::uint8_t m_digest[20] = {};
};

// The 40 upper-case hexadecimal digits of the SHA-1 of the text's CP950
// bytes, so that names match those that Windows installations use.
std::string Sha1Hex(std::string_view utf8Text);
