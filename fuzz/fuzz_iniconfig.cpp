// The section view: every lookup answers as a plain search over the section's
// lines does, name=value split at the first "=", a line without "=" having an
// empty name that no lookup finds.
#include "FuzzIniFile.h"
#include "foundation/Iniconfig.h"
#include "platform/TextCompare.h"
#include "platform/AppFolder.h"

#include <fuzzer/FuzzedDataProvider.h>

namespace {

// One line of the section as the reference splits it; separator false marks a line without "=",
// whose name and value stay empty.
struct Line {
    std::string name, value;
    bool separator = false;
};

// The lookups written straight from their definitions, one pass each.
class Reference {
public:
    // Splits each line at its first "=", so "a=b=c" gives name "a" and value "b=c", and "=x" gives
    // an empty name that still has a separator.
    explicit Reference(const std::vector<std::string> &lines)
    {
        for (const std::string &text : lines) {
            const std::size_t eq = text.find('=');
            Line l;
            if (eq != std::string::npos)
                l = {text.substr(0, eq), text.substr(eq + 1), true};
            m_lines.push_back(l);
        }
    }
    // Returns the first line with "=" whose name matches under the list rule; a line without "="
    // is skipped, so even an empty probe does not find it.
    std::int32_t indexOfName(std::string_view name) const
    {
        for (std::size_t i = 0; i < m_lines.size(); ++i)
            if (m_lines[i].separator && SameTextList(m_lines[i].name, name))
                return std::int32_t(i);
        return -1;
    }
    std::string values(std::string_view name) const
    {
        const std::int32_t i = indexOfName(name);
        return i < 0 ? std::string() : m_lines[std::size_t(i)].value;
    }
    // Gives the value of the first line bearing this line's name, not this line's own: with "k=1"
    // then "K=2", the second line's value is "1".
    std::string valueAt(std::size_t i) const
    {
        return m_lines[i].separator ? values(m_lines[i].name) : std::string();
    }
    // Uses the byte rule over every line, with or without "="; a matched line without "=" gives an
    // empty value, as a miss does.
    std::string valueOfName(std::string_view name) const
    {
        for (const Line &l : m_lines)
            if (SameTextBytes(l.name, name))
                return l.value;
        return {};
    }
    // Compares by valueAt, so lines that share a name all carry the first one's value, and the
    // lowest such index wins.
    std::int32_t indexOfValue(std::string_view value) const
    {
        for (std::size_t i = 0; i < m_lines.size(); ++i)
            if (SameTextBytes(valueAt(i), value))
                return std::int32_t(i);
        return -1;
    }
    // Takes the part of a value before the first separator; a value without it counts as an empty
    // prefix, which an empty probe matches. With ":" and "x:y", the prefix is "x".
    std::string nameOfValuePrefix(std::string_view value, std::string_view separator) const
    {
        for (std::size_t i = 0; i < m_lines.size(); ++i) {
            const std::string v = valueAt(i);
            const std::size_t at = v.find(separator);
            if (SameTextBytes(at == std::string::npos ? std::string() : v.substr(0, at), value))
                return m_lines[i].name;
        }
        return {};
    }
    const std::vector<Line> &lines() const { return m_lines; }

private:
    std::vector<Line> m_lines;
};

// Checks each line's accessors and its own name and value as lookups, then each lookup with the
// probe; a miss must be -1 or empty on both sides.
void compare(const TIniConfig &view, const Reference &ref, const std::string &probe,
             const std::string &separator)
{
    FuzzCheck(std::size_t(view.Count()) == ref.lines().size(), "Count");
    for (std::size_t i = 0; i < ref.lines().size(); ++i) {
        const auto at = std::int32_t(i);
        FuzzCheck(view.Names(at) == ref.lines()[i].name, "Names");
        FuzzCheck(view.NameAt(at) == ref.lines()[i].name, "NameAt");
        FuzzCheck(view.ValueAt(at) == ref.valueAt(i), "ValueAt");
        FuzzCheck(view.IndexOfValue(ref.valueAt(i)) == ref.indexOfValue(ref.valueAt(i)), "IndexOfValue of a line");
        FuzzCheck(view.IndexOfName(ref.lines()[i].name) == ref.indexOfName(ref.lines()[i].name), "IndexOfName of a line");
    }
    FuzzCheck(view.NameAt(view.Count()).empty() && view.ValueAt(view.Count()).empty(), "past the end");
    FuzzCheck(view.Values(probe) == ref.values(probe), "Values");
    FuzzCheck(view.IndexOfName(probe) == ref.indexOfName(probe), "IndexOfName");
    FuzzCheck(view.ValueOfName(probe) == ref.valueOfName(probe), "ValueOfName");
    const std::int32_t found = ref.indexOfValue(probe);
    FuzzCheck(view.IndexOfValue(probe) == found, "IndexOfValue");
    // NameOfValue must give the name at the index IndexOfValue finds, or empty when there is none.
    FuzzCheck(view.NameOfValue(probe) == (found < 0 ? std::string() : ref.lines()[std::size_t(found)].name),
              "NameOfValue");
    FuzzCheck(view.NameOfValuePrefix(probe, separator) == ref.nameOfValuePrefix(probe, separator),
              "NameOfValuePrefix");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Refused writes are logged; a folder that cannot exist keeps a long run
    // from filling the disk with log lines.
    platform::SetAppFolder("/dev/null/");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider in(data, size);
    // The short strings are taken first; all remaining bytes become the ini file's text.
    const std::string section = in.ConsumeRandomLengthString(8);
    const std::string probe = in.ConsumeRandomLengthString(8);
    const std::string separator = in.ConsumeRandomLengthString(2);
    const std::string key = in.ConsumeRandomLengthString(8);
    const std::string value = in.ConsumeRandomLengthString(8);
    TIniFile ini(fuzzini::WriteInput(in.ConsumeRemainingBytesAsString()));
    TIniConfig view(&ini, section);
    compare(view, Reference(ini.ReadSectionValues(section)), probe, separator);

    // A write reaches the key reads at once and the lookups after Reload.
    if (view.WriteString(key, value)) {
        FuzzCheck(view.ReadStringDef(key, "\x01missing") == value, "a write reads back");
        // The lookups are checked only after Reload, so they need not see the write before it;
        // ReadStringDef must see it at once.
        view.Reload();
        compare(view, Reference(ini.ReadSectionValues(section)), probe, separator);
        FuzzCheck(view.IndexOfName(key) >= 0, "a written key is found after Reload");
    }
    return 0;
}
