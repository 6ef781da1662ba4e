// The CP950 layer: lengths agree with the conversion, a cut never splits a
// character, conversions round-trip, and IsValidUtf8 agrees with a decoder
// written from the code point ranges.
#include "FuzzCheck.h"
#include "platform/Cp950.h"

#include <fuzzer/FuzzedDataProvider.h>
#include <string>

namespace {

// Decodes by arithmetic, then checks what was decoded: the shortest form,
// no surrogate, nothing above U+10FFFF.
bool referenceValid(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t n = 0;
        char32_t cp = 0;
        if (lead < 0x80) { n = 1; cp = lead; }
        else if ((lead >> 5) == 0x6) { n = 2; cp = lead & 0x1F; }
        else if ((lead >> 4) == 0xE) { n = 3; cp = lead & 0x0F; }
        else if ((lead >> 3) == 0x1E) { n = 4; cp = lead & 0x07; }
        else return false;
        if (i + n > text.size())
            return false;
        for (std::size_t k = 1; k < n; ++k) {
            const auto b = static_cast<unsigned char>(text[i + k]);
            if ((b >> 6) != 0x2)
                return false;
            cp = (cp << 6) | (b & 0x3F);
        }
        const std::size_t shortest = cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
        if (n != shortest || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
            return false;
        i += n;
    }
    return true;
}

void checkCut(const std::string &utf8, std::size_t maxBytes)
{
    const std::string cut = Cp950Cut(utf8, maxBytes);
    FuzzCheck(utf8.compare(0, cut.size(), cut) == 0, "a cut is a head of the text");
    FuzzCheck(Cp950Length(cut) <= maxBytes, "a cut fits");
    if (IsValidUtf8(utf8))
        FuzzCheck(IsValidUtf8(cut), "a cut never splits a character");
    if (cut.size() < utf8.size()) {
        std::size_t len = 0;
        const std::size_t next = Cp950CharWidth(utf8, cut.size(), len);
        FuzzCheck(Cp950Length(cut) + next > maxBytes, "a cut takes every character that fits");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const std::size_t maxBytes = in.ConsumeIntegralInRange<std::size_t>(0, 64);
    const std::string text = in.ConsumeRemainingBytesAsString();

    FuzzCheck(IsValidUtf8(text) == referenceValid(text), "IsValidUtf8 agrees with the reference");

    // As UTF-8: the length is the conversion's, and the sum of the widths.
    const std::string cp950 = Utf8ToCp950(text);
    FuzzCheck(Cp950Length(text) == cp950.size(), "length is the converted size");
    std::size_t sum = 0;
    for (std::size_t pos = 0, len = 0; pos < text.size(); pos += len)
        sum += Cp950CharWidth(text, pos, len);
    FuzzCheck(sum == cp950.size(), "widths add up to the length");
    checkCut(text, maxBytes);

    // CP950 made from text reads back to text that converts to the same bytes.
    const std::string back = Cp950ToUtf8(cp950);
    FuzzCheck(IsValidUtf8(back), "CP950 converts to valid UTF-8");
    FuzzCheck(Utf8ToCp950(back) == cp950, "CP950 round trip");

    // As CP950: any bytes convert to valid UTF-8, which converts back stably.
    const std::string fromBytes = Cp950ToUtf8(text);
    FuzzCheck(IsValidUtf8(fromBytes), "any bytes convert to valid UTF-8");
    FuzzCheck(Cp950ToUtf8(Utf8ToCp950(fromBytes)) == fromBytes, "UTF-8 from CP950 round trip");
    return 0;
}
