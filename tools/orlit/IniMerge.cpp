#include "IniMerge.h"

#include "CompareIni.h"
#include "ProfileFile.h"

namespace {
void addMissingKeys(const TCompareSection &lines, const std::string &section,
                    TProfileFile &target, TMergeReport &report)
{
    for (const auto &line : lines.lines) {
        const std::string &key = line.named ? line.name : line.whole;
        // Also true for a later line of a name this loop has just written.
        if (target.HasKey(section, key))
            continue;
        const std::string value = line.named ? TCompareIni::Value(lines, key) : std::string();
        if (!TProfileFile::CanHold(key, value)) {
            report.Refused(section, key, value);
            continue;
        }
        target.WriteKey(section, key, value);
        report.Added(section, key, value);
    }
}
} // namespace

void TMergeReport::Added(std::string_view section, std::string_view key, std::string_view value)
{
    added_ += "[";
    added_ += section;
    added_ += "] ";
    added_ += key;
    added_ += "=";
    added_ += value;
    added_ += "\n";
}

void TMergeReport::Refused(std::string_view section, std::string_view key, std::string_view value)
{
    refused_ += "orlit: [";
    refused_ += section;
    refused_ += "] ";
    refused_ += key;
    refused_ += "=";
    refused_ += value;
    refused_ += ": not written, it would read back as a section or a comment\n";
}

void MergeIni(const TCompareIni &comparison, TProfileFile &target, TMergeReport &report)
{
    for (const auto &section : comparison.Sections()) {
        // A repeated section brings the lines of its first occurrence again.
        // A section the target lacks holds no key yet, so the same rule adds
        // all of its lines.
        addMissingKeys(*comparison.FindSection(section.name), section.name, target, report);
    }
}
