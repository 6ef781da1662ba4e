/*
 * Reads the comparison ini into sections of lines and looks them up by name without regard to
 * case. Parse drops blank lines, lines starting with ';' and any line before the first header;
 * each later line is stored under the last header seen, split at its first '=' when it has one.
 * FindSection and Value both answer with the first match.
 */
#include "CompareIni.h"

#include "FileBytes.h"
#include "IniText.h"

namespace {
bool opensSection(std::string_view line)
{
    return line.size() >= 2 && line.front() == '[' && line.back() == ']';
}

TCompareLine storedLine(std::string_view line)
{
    TCompareLine stored;
    const size_t eq = line.find('=');
    // A line without '=' keeps its trimmed text whole and stays unnamed, so Value never matches
    // it.
    if (eq == std::string_view::npos) {
        stored.whole = std::string(line);
        return stored;
    }
    stored.named = true;
    stored.name = std::string(TrimIni(line.substr(0, eq)));
    // Only the first '=' splits: "a = b=c" gives name "a", value "b=c" and whole "a=b=c".
    stored.value = std::string(TrimIni(line.substr(eq + 1)));
    stored.whole = stored.name + "=" + stored.value;
    return stored;
}
} // namespace

TCompareIni TCompareIni::Load(const std::string &path)
{
    const auto bytes = ReadFileBytes(path);
    // A missing file gives an ini without sections; a read error throws from ReadFileBytes.
    return bytes ? Parse(*bytes) : TCompareIni{};
}

TCompareIni TCompareIni::Parse(std::string_view text)
{
    TCompareIni ini;
    text = WithoutByteOrderMark(text);
    while (!text.empty()) {
        // Splits on CR and LF alike; a CR LF pair leaves an empty line between them, which the
        // check below skips.
        const size_t end = text.find_first_of("\r\n");
        const std::string_view line = TrimIni(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);

        if (line.empty() || line.front() == ';')
            continue;
        // A header needs '[' first and ']' last after trimming; the name between them is trimmed
        // too, and "[]" opens a section with an empty name.
        if (opensSection(line))
            ini.sections_.push_back({std::string(TrimIni(line.substr(1, line.size() - 2))), {}});
        else if (!ini.sections_.empty())
            ini.sections_.back().lines.push_back(storedLine(line));
    }
    return ini;
}

const TCompareSection *TCompareIni::FindSection(std::string_view name) const
{
    for (const auto &section : sections_)
        if (SameIniText(section.name, name))
            return &section;
    return nullptr;
}

std::string TCompareIni::Value(const TCompareSection &section, std::string_view name)
{
    for (const auto &line : section.lines)
        if (line.named && SameIniText(line.name, name))
            return line.value;
    return {};
}
