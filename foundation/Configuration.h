// The program's configuration files and the section views read from them.
#pragma once
#include "foundation/IniFile.h"
#include "foundation/Iniconfig.h"

#include <memory>
#include <vector>

// Opened by the window at start-up; services read their sections through it.
// Empty views until the start-up opens them.
struct TConfiguration {
    std::unique_ptr<TIniFile> MainIni, KestrinIni, DefaultIni, SpecialZipIni, TallyBaseIni,
        PaperIni, CodeIni, ReplaceIni;
    // main ini
    std::unique_ptr<TIniConfig> DirectorySection, AccountSection, CurrentSection, PrintSection,
        TemplateSection;
    // kestrin.ini, specialzip.ini, tallybase.ini
    std::unique_ptr<TIniConfig> HostSection, SpecialZipSection, TallyBaseSection;
    // default.ini
    std::unique_ptr<TIniConfig> RangeVisaModeSection, RangePayModeSection, TallyBaseModeSection,
        DirectPrintModeSection, ProductNameSection, TimezoneSection, AsapTimezoneSection,
        OldTimezoneSection, TemperatureSection, PackageSizeSection, DistanceSection,
        FragilenessSection, PrecisionSection, FactorSection, QuerySection, BarcodeSection,
        ReportOrderBySection, ReportKindSection, ReportDateQuerySection, VersionSection;
    // paper.ini, replace.ini
    std::unique_ptr<TIniConfig> PaperTypeSection, PaperIdSection, ReplaceSection;
    // code.ini: one view per code-conversion list, filled by the show sequence.
    std::vector<std::unique_ptr<TIniConfig>> CodeLists;
};
