// Orlit's merge on any comparison and target text: the target never loses a
// key or the value it had, every key the merge accepts can be read back, and
// a second merge adds nothing. Input: the comparison text, a NUL byte, the
// target text.
#include "CompareIni.h"
#include "IniMerge.h"
#include "IniText.h"
#include "ProfileFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {
void require(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

// Section and key names as the lines of the text suggest them; a superset of
// what the target holds is enough, its own lookup decides.
std::vector<std::pair<std::string, std::string>> candidateKeys(std::string_view text)
{
    std::vector<std::pair<std::string, std::string>> keys;
    std::string section;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = TrimIni(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        const size_t close = line.rfind(']');
        if (!line.empty() && line.front() == '[' && close != std::string_view::npos && close > 0)
            section = std::string(TrimIni(line.substr(1, close - 1)));
        else if (const size_t eq = line.find('='); eq != std::string_view::npos)
            keys.emplace_back(section, std::string(TrimIni(line.substr(0, eq))));
    }
    return keys;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    const size_t split = input.find('\0');
    const std::string_view comparisonText = input.substr(0, split);
    const std::string_view targetText =
        split == std::string_view::npos ? std::string_view() : input.substr(split + 1);

    const TCompareIni comparison = TCompareIni::Parse(comparisonText);
    const TProfileFile before("", targetText);
    TProfileFile target("", targetText);
    TMergeReport report;
    MergeIni(comparison, target, report);
    const TProfileFile after("", target.Bytes());

    require(target.Modified() != report.AddedLines().empty(), "changed exactly when it added");
    if (!target.Modified())
        require(target.Bytes() == targetText, "untouched target keeps its bytes");

    for (const auto &[section, key] : candidateKeys(WithoutByteOrderMark(targetText))) {
        const auto had = before.Value(section, key);
        if (had)
            require(after.Value(section, key) == had, "a key of the target keeps its value");
    }

    for (const auto &section : comparison.Sections()) {
        const TCompareSection &lines = *comparison.FindSection(section.name);
        for (const auto &line : lines.lines) {
            const std::string &key = line.named ? line.name : line.whole;
            const std::string value = line.named ? TCompareIni::Value(lines, key) : std::string();
            if (TProfileFile::CanHold(key, value) || before.HasKey(section.name, key))
                require(after.HasKey(section.name, key), "an accepted key reads back");
        }
    }

    TProfileFile again("", target.Bytes());
    TMergeReport second;
    MergeIni(comparison, again, second);
    require(second.AddedLines().empty(), "a second merge adds nothing");
    return 0;
}
