// The configuration files and their section views.
#include "app/MainFrm.h"
#include "app/MainUnit.h"

#include "foundation/IniFile.h"
#include "foundation/Iniconfig.h"
#include "platform/AppFolder.h"

namespace {

// The view keeps the ini's raw pointer, so the ini must outlive it; the window holds both as
// members.
std::unique_ptr<TIniConfig> View(const std::unique_ptr<TIniFile> &ini, const char *section)
{
    return std::make_unique<TIniConfig>(ini.get(), section);
}

struct DefaultKey {
    const char *key;
    const char *value;
};

// The section is a member pointer, so one table can name any section view of the window. keyRead
// is the key whose value decides whether the section gets defaults at all.
struct OptionDefaults {
    std::unique_ptr<TIniConfig> TMainForm::*section;
    const char *keyRead;
    std::vector<DefaultKey> keys;
};

} // namespace

// Every configuration file opened here reports failed writes to ConfigWriteFailed.
std::unique_ptr<TIniFile> TMainForm::OpenIni(const std::string &path)
{
    auto ini = std::make_unique<TIniFile>(path);
    ini->OnWriteError = [this](const std::string &file, const std::string &reason) {
        ConfigWriteFailed(file, reason);
    };
    return ini;
}

// The change stays in memory and the program goes on; the user hears of each
// file once, the log of every failed save.
void TMainForm::ConfigWriteFailed(const std::string &file, const std::string &reason)
{
    Log("ERROR", "3301", "無法寫入設定檔案: " + file + ", " + reason);
    // insert's second part is true only the first time a file fails. The box therefore shows once
    // per file, while the log line is written on every failure.
    if (m_unwritableConfigs.insert(file).second)
        ShowBox("無法寫入設定檔案: " + file + "\n\n原因: " + reason +
                    "\n\n這次的變更只保留到系統結束。",
                platform::MsgIcon::Error);
}

// The main file's sections are viewed here; the option files are opened separately in
// OpenOptionConfigs.
void TMainForm::OpenMainConfig()
{
    // Always the executable's own configuration, also when "-i" names another.
    MainIni = OpenIni(MainConfigPath());
    DirectorySection = View(MainIni, "directory");
    AccountSection = View(MainIni, "account_id");
    CurrentSection = View(MainIni, "current");
    PrintSection = View(MainIni, "print");
    TemplateSection = View(MainIni, "template");
}

void TMainForm::OpenOptionConfigs()
{
    // The option files are looked up by name in the application folder.
    KestrinIni = OpenIni(platform::AppFolder() + KestrinIniName);
    DefaultIni = OpenIni(platform::AppFolder() + DefaultIniName);
    SpecialZipIni = OpenIni(platform::AppFolder() + SpecialZipIniName);
    TallyBaseIni = OpenIni(platform::AppFolder() + TallyBaseIniName);

    HostSection = View(KestrinIni, "host");
    SpecialZipSection = View(SpecialZipIni, "special_zip");
    TallyBaseSection = View(TallyBaseIni, "tally_base");
    RangeVisaModeSection = View(DefaultIni, "rangevisa_mode");
    RangePayModeSection = View(DefaultIni, "rangepay_mode");
    TallyBaseModeSection = View(DefaultIni, "tallybase_mode");
    DirectPrintModeSection = View(DefaultIni, "directprint_mode");
    ProductNameSection = View(DefaultIni, "product_name");
    TimezoneSection = View(DefaultIni, "delivery_timezone");
    AsapTimezoneSection = View(DefaultIni, "asap_delivery_timezone");
    OldTimezoneSection = View(DefaultIni, "old_delivery_timezone");
    TemperatureSection = View(DefaultIni, "temperature");
    PackageSizeSection = View(DefaultIni, "package_size");
    DistanceSection = View(DefaultIni, "distance");
    FragilenessSection = View(DefaultIni, "fragileness");
    PrecisionSection = View(DefaultIni, "precision");
    FactorSection = View(DefaultIni, "factor");
    QuerySection = View(DefaultIni, "query");
    BarcodeSection = View(DefaultIni, "barcode");
    ReportOrderBySection = View(DefaultIni, "report_order_by");
    ReportKindSection = View(DefaultIni, "report_kind");
    ReportDateQuerySection = View(DefaultIni, "report_date_query");
    VersionSection = View(DefaultIni, "version");
    // Defaults are written after the views exist, because WriteOptionDefaults works through them.
    WriteOptionDefaults();
}

void TMainForm::WriteOptionDefaults()
{
    const OptionDefaults options[] = {
        {&TMainForm::RangeVisaModeSection, "rangevisa_mode",
         {{"rangevisa_mode", "0"}, {"rangevisa_max", ""}, {"rangevisa_min", ""}}},
        {&TMainForm::RangePayModeSection, "rangepay_mode",
         {{"rangepay_mode", "0"}, {"rangepay_max", ""}, {"rangepay_min", ""}}},
        {&TMainForm::TallyBaseModeSection, "tallybase_mode", {{"tallybase_mode", "0"}}},
        {&TMainForm::DirectPrintModeSection, "directprint_mode",
         {{"directprint_mode", "0"}, {"printer_name", ""}}},
        {&TMainForm::ProductNameSection, "product_name", {{"其它", "0001"}}},
    };
    for (const OptionDefaults &option : options) {
        TIniConfig &section = *(this->*option.section);
        // A section whose keyRead already holds a value is left as it is, every key of it
        // included.
        if (!section.ReadString(option.keyRead).empty())
            continue;
        // Only what is missing: a value the user set is never overwritten.
        for (const DefaultKey &entry : option.keys) {
            const bool present = section.Ini()->ValueExists(section.Section(), entry.key);
            // A key is skipped when it already has a value, or when it exists and its default is
            // empty. A missing key with an empty default is still written, which creates it empty.
            // For example, with rangevisa_mode unset and no rangevisa_max line, rangevisa_mode is
            // written as 0 and rangevisa_max as empty.
            if (!section.ReadString(entry.key).empty() || (present && !*entry.value))
                continue;
            section.WriteString(entry.key, entry.value);
        }
        section.Reload();
    }
}

void TMainForm::OpenPaperCodeReplaceConfigs()
{
    PaperIni = OpenIni(platform::AppFolder() + PaperIniName);
    CodeIni = OpenIni(platform::AppFolder() + CodeIniName);
    ReplaceIni = OpenIni(platform::AppFolder() + ReplaceIniName);
    PaperTypeSection = View(PaperIni, "paper_type");
    PaperIdSection = View(PaperIni, "paper_id");
    ReplaceSection = View(ReplaceIni, "replace");
    // CodeLists is emptied each time these files are opened.
    CodeLists.clear();
}

std::string TMainFormCore::FolderSetting(const char *key, const char *fallback) const
{
    // The directory key's value, or the fallback when it has none, is resolved against the
    // application folder by InAppFolder.
    return platform::InAppFolder(DirectorySection->ReadStringDef(key, fallback));
}
