// The gateway client's reading of an answer: percent-decoding, splitting into
// items, and the helpers that take items and lines apart. Input: the raw
// answer body; its first byte also serves as the delimiter of a second split.
#include "platform/Cp950.h"
#include "gateway/KestrinWire.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {
void require(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

bool blank(char c) { return static_cast<unsigned char>(c) <= 0x20; }
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace kestrin;
    const std::string_view raw(reinterpret_cast<const char *>(data), size);

    const std::string decoded = DecodeAnswer(raw);
    require(decoded.empty() || IsValidUtf8(decoded), "a decoded answer is UTF-8 or empty");

    // A raw NUL ends the answer: no item holds one.
    const auto items = SplitDelimited(decoded, '&');
    const TKestrinAnswer answer(items);
    for (const std::string &item : items) {
        require(item.find('\0') == std::string::npos, "an item holds no NUL");
        const size_t eq = item.find('=');
        if (eq == std::string::npos)
            continue;
        const std::string name = item.substr(0, eq);
        require(answer.Has(name), "every named item is found");
        require(ValueOfLine(items, name) == answer.Value(name), "lines and items agree");
    }

    if (!raw.empty())
        SplitDelimited(raw.substr(1), raw.front());

    const std::string trimmed = Trim(decoded);
    require(trimmed.empty() || (!blank(trimmed.front()) && !blank(trimmed.back())),
            "trimmed text has no blank at either end");
    for (const std::string &line : SplitLines(decoded))
        require(line.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos,
                "a line holds no line break");
    require(OneLine(decoded).find("\r\n") == std::string::npos, "one line holds no CR LF");
    return 0;
}
