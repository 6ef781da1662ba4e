/*
 * Holds the configuration read at start and the values the user may change. It hands the
 * configuration and a work state to each start-up it makes. It derives the current account's name
 * and the print offsets from configuration sections. At close it frees the code lists, then every
 * section, then every file, passing each name to a callback.
 */
#include "app/Settings.h"

#include "app/ConfigFiles.h"
#include "app/StartUp.h"
#include "foundation/IniFile.h"
#include "foundation/Iniconfig.h"
#include "foundation/StrictInt.h"

#include <algorithm>

TSettings::TSettings() = default;
TSettings::~TSettings() = default;

std::unique_ptr<TStartUp> TSettings::MakeStartUp(std::vector<std::string> parameters, TWorkState &work,
                                                 TLogger &logger, QWidget *boxParent)
{
    return std::make_unique<TStartUp>(std::move(parameters), m_configuration, work, logger, boxParent);
}

std::string TSettings::FolderSetting(const char *key, const char *fallback) const
{
    return ::FolderSetting(m_configuration, key, fallback);
}

void TSettings::SetPrintOffsets(double x, double y)
{
    m_offsetX = x;
    m_offsetY = y;
}

std::optional<std::string> TSettings::CurrentAccountName() const
{
    const TConfiguration &config = m_configuration;
    // With no current section, or an empty account_id, the result is nullopt and no account lookup
    // happens.
    const std::string account = config.CurrentSection ? config.CurrentSection->ReadString("account_id") : "";
    if (account.empty())
        return std::nullopt;
    // Looks up which key of the account section holds the id as its value.
    return config.AccountSection->NameOfValue(account);
}

void TSettings::ReadPrintOffsets()
{
    // A missing key reads as "0", and StrToIntDef turns non-numeric text into 0, so an absent or
    // bad offset ends up as 0.
    const std::string horizontal = m_configuration.PrintSection->ReadStringDef("HoriOffset", "0");
    const std::string vertical = m_configuration.PrintSection->ReadStringDef("VertOffset", "0");
    // The stored integers are tenths, so "15" becomes 1.5 and "-3" becomes -0.3.
    SetPrintOffsets(StrToIntDef(horizontal, 0) * 0.1, StrToIntDef(vertical, 0) * 0.1);
}

void TSettings::SetInsuranceRange(std::int32_t minimum, std::int32_t maximum)
{
    m_insuranceMin = minimum;
    m_insuranceMax = maximum;
}

void TSettings::SetImportFieldTable(std::span<const ImportFieldRow> rows)
{
    // Copies only min(given, table size) rows. With a table of 10 rows, 12 given rows drop the
    // last 2, while 3 given rows leave rows 4 to 10 as they were.
    std::copy_n(rows.begin(), std::min(rows.size(), m_importFieldTable.size()), m_importFieldTable.begin());
}

void TSettings::ReleaseConfiguration(const TFreed &freed)
{
    TConfiguration &c = m_configuration;
    c.CodeLists.clear();
    freed("CodeLists");

    // Pointers to the members, so each section can be reset in place.
    std::unique_ptr<TIniConfig> *sections[] = {
        &c.DirectorySection, &c.HostSection, &c.SpecialZipSection, &c.TallyBaseSection,
        &c.AccountSection, &c.TimezoneSection, &c.AsapTimezoneSection, &c.OldTimezoneSection,
        &c.TemperatureSection, &c.PackageSizeSection, &c.DistanceSection, &c.FragilenessSection,
        &c.PrecisionSection, &c.CurrentSection, &c.FactorSection, &c.PrintSection,
        &c.QuerySection, &c.BarcodeSection, &c.PaperTypeSection, &c.TemplateSection,
        &c.PaperIdSection, &c.ReportOrderBySection, &c.ReportKindSection, &c.ReportDateQuerySection,
        &c.VersionSection, &c.RangeVisaModeSection, &c.RangePayModeSection, &c.TallyBaseModeSection,
        &c.DirectPrintModeSection, &c.ProductNameSection, &c.ReplaceSection,
    };
    // Null sections are skipped and never reported, so a partly read configuration still releases
    // cleanly.
    for (std::unique_ptr<TIniConfig> *section : sections) {
        if (*section) {
            // The section's name is read before reset, because the object is gone afterwards.
            const std::string name = (*section)->Section();
            section->reset();
            // The callback gets a pointer into a temporary string that lives only for this call,
            // so it must copy the text to keep it.
            freed(("[" + name + "]").c_str());
        }
    }
    std::pair<std::unique_ptr<TIniFile> *, const char *> files[] = {
        {&c.MainIni, "MainIni"},       {&c.KestrinIni, "KestrinIni"},
        {&c.SpecialZipIni, "SpecialZipIni"}, {&c.TallyBaseIni, "TallyBaseIni"},
        {&c.DefaultIni, "DefaultIni"}, {&c.ReplaceIni, "ReplaceIni"},
        {&c.CodeIni, "CodeIni"},       {&c.PaperIni, "PaperIni"},
    };
    // Files follow all the sections. Each is named by its member rather than its path, and null
    // ones are skipped without a report.
    for (auto &[file, name] : files) {
        if (*file) {
            file->reset();
            freed(name);
        }
    }
}
