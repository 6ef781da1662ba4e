// The name comparison: both rules are equivalences, the list rule agrees with
// its key, the byte rule implies the list rule, ASCII case never matters, and
// text that is not UTF-8 equals only itself up to ASCII case.
#include "FuzzCheck.h"
#include "platform/Cp950.h"
#include "platform/TextCompare.h"

#include <fuzzer/FuzzedDataProvider.h>
#include <string>

namespace {

// The text with the case of each ASCII letter flipped where the mask says.
std::string flipped(std::string text, FuzzedDataProvider &in)
{
    for (char &c : text) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (letter && in.ConsumeBool())
            c = char(c ^ 0x20);
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const std::string a = in.ConsumeRandomLengthString(64);
    const std::string b = in.ConsumeRandomLengthString(64);
    const std::string c = in.ConsumeRandomLengthString(64);
    const std::string a2 = flipped(a, in);

    FuzzCheck(SameTextList(a, a) && SameTextBytes(a, a), "reflexive");
    FuzzCheck(SameTextList(a, b) == SameTextList(b, a), "list rule symmetric");
    FuzzCheck(SameTextBytes(a, b) == SameTextBytes(b, a), "byte rule symmetric");
    FuzzCheck(SameTextList(a, b) == (FoldTextList(a) == FoldTextList(b)), "list rule agrees with its key");
    FuzzCheck(SameTextList(b, c) == (FoldTextList(b) == FoldTextList(c)), "list rule agrees with its key");
    FuzzCheck(!SameTextBytes(a, b) || SameTextList(a, b), "byte rule implies list rule");
    FuzzCheck(!(SameTextList(a, b) && SameTextList(b, c)) || SameTextList(a, c), "list rule transitive");
    FuzzCheck(!(SameTextBytes(a, b) && SameTextBytes(b, c)) || SameTextBytes(a, c), "byte rule transitive");
    FuzzCheck(SameTextBytes(a, a2) && SameTextList(a, a2), "ASCII case never matters");
    FuzzCheck(FoldTextList(FoldTextList(a)) == FoldTextList(a), "folding twice changes nothing");
    FuzzCheck(SameTextList(a, FoldTextList(a)), "a text equals its key");
    if (!IsValidUtf8(a) || !IsValidUtf8(b))
        FuzzCheck(SameTextList(a, b) == SameTextBytes(a, b), "text not UTF-8 folds ASCII letters only");
    return 0;
}
