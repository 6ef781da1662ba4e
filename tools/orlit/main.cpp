// Orlit: brings a target ini file up to date with a comparison ini file.
// Every section and key the comparison has and the target lacks is added
// with the comparison's value; nothing the target holds is changed.

#include "CompareIni.h"
#include "FileBytes.h"
#include "IniMerge.h"
#include "ProfileFile.h"
#include "ToolFolder.h"

#include <cstdio>
#include <string>

namespace {
constexpr int ExitOk = 0;
constexpr int ExitUsage = -1;
constexpr int ExitFileError = 1;

int migrate(const std::string &comparisonPath, const std::string &targetPath)
{
    const TCompareIni comparison = TCompareIni::Load(comparisonPath);
    if (comparison.Sections().empty())
        return ExitOk;
    TProfileFile target(targetPath);
    TMergeReport report;
    MergeIni(comparison, target, report);
    const std::string &refused = report.RefusedLines();
    std::fwrite(refused.data(), 1, refused.size(), stderr);
    // Printed only once the target is saved, so a failed write never
    // reports keys as added.
    if (target.Modified())
        target.Save();
    const std::string &added = report.AddedLines();
    std::fwrite(added.data(), 1, added.size(), stdout);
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
