// Orlit: brings a target ini file up to date with a comparison ini file.
// Every section and key the comparison has and the target lacks is added
// with the comparison's value; nothing the target holds is changed.

#include "CompareIni.h"
#include "FileBytes.h"
#include "ProfileFile.h"
#include "ToolFolder.h"

#include <cstdio>
#include <string>

namespace {
constexpr int ExitOk = 0;
constexpr int ExitUsage = -1;
constexpr int ExitFileError = 1;

// Collects the output lines; they are printed only once the target is saved,
// so a failed write never reports keys as added.
class TAddedKeys {
public:
    void Add(std::string_view section, std::string_view key, std::string_view value)
    {
        text_ += "[";
        text_ += section;
        text_ += "] ";
        text_ += key;
        text_ += "=";
        text_ += value;
        text_ += "\n";
    }
    void Print() const { std::fwrite(text_.data(), 1, text_.size(), stdout); }

private:
    std::string text_;
};

void addMissingKeys(const TCompareSection &lines, const std::string &section,
                    TProfileFile &target, TAddedKeys &added)
{
    for (const auto &line : lines.lines) {
        const std::string &key = line.named ? line.name : line.whole;
        if (target.HasKey(section, key))
            continue;
        const std::string value = line.named ? TCompareIni::Value(lines, key) : std::string();
        target.WriteKey(section, key, value);
        added.Add(section, key, value);
    }
}

void addSection(const TCompareSection &lines, const std::string &section,
                TProfileFile &target, TAddedKeys &added)
{
    for (const auto &line : lines.lines) {
        const std::string &key = line.named ? line.name : line.whole;
        const std::string &value = line.named ? line.value : std::string();
        target.WriteKey(section, key, value);
        added.Add(section, key, value);
    }
}

void merge(const TCompareIni &comparison, TProfileFile &target, TAddedKeys &added)
{
    for (const auto &section : comparison.Sections()) {
        // A repeated section brings the lines of its first occurrence again.
        const TCompareSection &lines = *comparison.FindSection(section.name);
        if (target.HasSection(section.name))
            addMissingKeys(lines, section.name, target, added);
        else
            addSection(lines, section.name, target, added);
    }
}

int migrate(const std::string &comparisonPath, const std::string &targetPath)
{
    const TCompareIni comparison = TCompareIni::Load(comparisonPath);
    if (comparison.Sections().empty())
        return ExitOk;
    TProfileFile target(targetPath);
    TAddedKeys added;
    merge(comparison, target, added);
    if (target.Modified())
        target.Save();
    added.Print();
    return ExitOk;
}
} // namespace

int main(int argc, char *argv[])
{
    std::fputs("File Migration Utility for ini files.\n", stdout);
    const TToolFolder tool = TToolFolder::OfRunningExe(argc > 0 ? argv[0] : nullptr);
    if (argc != 3) {
        std::printf("命令列參數錯誤 : %s 比對檔案.ini 目的檔案.ini\n", tool.exeName.c_str());
        return ExitUsage;
    }
    try {
        return migrate(tool.folder + argv[1], tool.folder + argv[2]);
    } catch (const TFileError &error) {
        std::fflush(stdout);
        std::fprintf(stderr, "orlit: %s\n", error.what());
        return ExitFileError;
    }
}
