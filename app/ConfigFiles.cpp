/*
 * Opens each configuration file through one helper that sends its write failures to a log line and
 * to a box shown once per file. It then builds the section views that the rest of the program
 * reads. OpenMain, OpenOptions and OpenPaperCodeReplace each replace their files and views in the
 * shared TConfiguration, and OpenOptions also fills in missing option defaults. LoadCodeLists
 * reads [factor] and code.ini, so OpenOptions and OpenPaperCodeReplace must have run before it.
 */
#include "app/ConfigFiles.h"

#include "app/MainUnit.h"
#include "app/ProgramBox.h"
#include "foundation/Logger.h"
#include "platform/AppFolder.h"

namespace {

// The view gets the file's raw pointer while the unique_ptr in TConfiguration keeps owning the
// file.
std::unique_ptr<TIniConfig> View(const std::unique_ptr<TIniFile> &ini, const char *section)
{
    return std::make_unique<TIniConfig>(ini.get(), section);
}

struct DefaultKey {
    const char *key;
    const char *value;
};

struct OptionDefaults {
    // Points to the TConfiguration member that holds this option's section view.
    std::unique_ptr<TIniConfig> TConfiguration::*section;
    // When this key has a non-empty value, the section counts as already set up and is left alone.
    const char *keyRead;
    std::vector<DefaultKey> keys;
};

} // namespace

TConfigFiles::TConfigFiles(TConfiguration &config, TLogger &logger, std::uint32_t processId,
                           QWidget *boxParent)
    : m_config(config), m_logger(logger), m_processId(processId), m_boxParent(boxParent)
{
}

std::unique_ptr<TIniFile> TConfigFiles::Open(const std::string &path)
{
    auto ini = std::make_unique<TIniFile>(path);
    ini->OnWriteError = [this](const std::string &file, const std::string &reason) {
        WriteFailed(file, reason);
    };
    return ini;
}

void TConfigFiles::WriteFailed(const std::string &file, const std::string &reason)
{
    m_logger.Write("ERROR", m_processId, "3301", "無法寫入設定檔案: " + file + ", " + reason);
    // insert reports true only the first time a file fails. Every failure is logged, but each file
    // shows only one box.
    if (m_unwritable.insert(file).second)
        ShowProgramBox(m_boxParent,
                       "無法寫入設定檔案: " + file + "\n\n原因: " + reason +
                           "\n\n這次的變更只保留到系統結束。",
                       platform::MsgIcon::Error);
}

void TConfigFiles::OpenMain(const std::string &path)
{
    m_config.MainIni = Open(path);
    m_config.DirectorySection = View(m_config.MainIni, "directory");
    m_config.AccountSection = View(m_config.MainIni, "account_id");
    m_config.CurrentSection = View(m_config.MainIni, "current");
    m_config.PrintSection = View(m_config.MainIni, "print");
    m_config.TemplateSection = View(m_config.MainIni, "template");
}

void TConfigFiles::OpenOptions()
{
    TConfiguration &config = m_config;
    config.KestrinIni = Open(platform::AppFolder() + KestrinIniName);
    config.DefaultIni = Open(platform::AppFolder() + DefaultIniName);
    config.SpecialZipIni = Open(platform::AppFolder() + SpecialZipIniName);
    config.TallyBaseIni = Open(platform::AppFolder() + TallyBaseIniName);

    config.HostSection = View(config.KestrinIni, "host");
    config.SpecialZipSection = View(config.SpecialZipIni, "special_zip");
    config.TallyBaseSection = View(config.TallyBaseIni, "tally_base");
    config.RangeVisaModeSection = View(config.DefaultIni, "rangevisa_mode");
    config.RangePayModeSection = View(config.DefaultIni, "rangepay_mode");
    config.TallyBaseModeSection = View(config.DefaultIni, "tallybase_mode");
    config.DirectPrintModeSection = View(config.DefaultIni, "directprint_mode");
    config.ProductNameSection = View(config.DefaultIni, "product_name");
    config.TimezoneSection = View(config.DefaultIni, "delivery_timezone");
    config.AsapTimezoneSection = View(config.DefaultIni, "asap_delivery_timezone");
    config.OldTimezoneSection = View(config.DefaultIni, "old_delivery_timezone");
    config.TemperatureSection = View(config.DefaultIni, "temperature");
    config.PackageSizeSection = View(config.DefaultIni, "package_size");
    config.DistanceSection = View(config.DefaultIni, "distance");
    config.FragilenessSection = View(config.DefaultIni, "fragileness");
    config.PrecisionSection = View(config.DefaultIni, "precision");
    config.FactorSection = View(config.DefaultIni, "factor");
    config.QuerySection = View(config.DefaultIni, "query");
    config.BarcodeSection = View(config.DefaultIni, "barcode");
    config.ReportOrderBySection = View(config.DefaultIni, "report_order_by");
    config.ReportKindSection = View(config.DefaultIni, "report_kind");
    config.ReportDateQuerySection = View(config.DefaultIni, "report_date_query");
    config.VersionSection = View(config.DefaultIni, "version");
    // Runs after the views are built, because it reads and writes through them.
    WriteOptionDefaults();
}

void TConfigFiles::WriteOptionDefaults()
{
    // The defaults for each option section, in the order they are filled.
    const OptionDefaults options[] = {
        {&TConfiguration::RangeVisaModeSection, "rangevisa_mode",
         {{"rangevisa_mode", "0"}, {"rangevisa_max", ""}, {"rangevisa_min", ""}}},
        {&TConfiguration::RangePayModeSection, "rangepay_mode",
         {{"rangepay_mode", "0"}, {"rangepay_max", ""}, {"rangepay_min", ""}}},
        {&TConfiguration::TallyBaseModeSection, "tallybase_mode", {{"tallybase_mode", "0"}}},
        {&TConfiguration::DirectPrintModeSection, "directprint_mode",
         {{"directprint_mode", "0"}, {"printer_name", ""}}},
        {&TConfiguration::ProductNameSection, "product_name", {{"其它", "0001"}}},
    };
    for (const OptionDefaults &option : options) {
        // Dereferenced without a check, so every view named above must already exist.
        TIniConfig &section = *(m_config.*option.section);
        // A section whose key-read value is set is skipped as a whole, even if other keys are
        // missing. For example, rangevisa_mode=1 leaves a missing rangevisa_max missing.
        if (!section.ReadString(option.keyRead).empty())
            continue;
        // Only what is missing: a value the user set is never overwritten.
        for (const DefaultKey &entry : option.keys) {
            const bool present = section.Ini()->ValueExists(section.Section(), entry.key);
            // A key with a value is kept. A key that is present but empty is kept only if its
            // default is empty too. So an empty 其它 gets 0001, an empty rangevisa_max stays as it
            // is, and an absent rangevisa_max is written empty.
            if (!section.ReadString(entry.key).empty() || (present && !*entry.value))
                continue;
            section.WriteString(entry.key, entry.value);
        }
        // Reloaded once per section after its writes. Skipped sections are not reloaded.
        section.Reload();
    }
}

void TConfigFiles::OpenPaperCodeReplace()
{
    TConfiguration &config = m_config;
    config.PaperIni = Open(platform::AppFolder() + PaperIniName);
    config.CodeIni = Open(platform::AppFolder() + CodeIniName);
    config.ReplaceIni = Open(platform::AppFolder() + ReplaceIniName);
    config.PaperTypeSection = View(config.PaperIni, "paper_type");
    config.PaperIdSection = View(config.PaperIni, "paper_id");
    config.ReplaceSection = View(config.ReplaceIni, "replace");
    // The old lists were built on the code.ini that was just replaced, so they are dropped here.
    // LoadCodeLists builds them again.
    config.CodeLists.clear();
}

void TConfigFiles::LoadCodeLists()
{
    TConfiguration &config = m_config;
    // One list per [factor] entry, in order. Each entry's value names a section of code.ini.
    for (std::int32_t i = 0; i < config.FactorSection->Count(); ++i) {
        auto list = std::make_unique<TIniConfig>(config.CodeIni.get(), config.FactorSection->ValueAt(i));
        // Walks backward so that deleting a key does not shift the indexes still to be visited.
        for (std::int32_t line = list->Count() - 1; line >= 0; --line)
            if (list->ValueAt(line).empty())
                list->DeleteKey(list->NameAt(line));
        config.CodeLists.push_back(std::move(list));
    }
    // Writes the deletions to code.ini in one pass after all the lists are built. It is called
    // even when [factor] has no entries.
    config.CodeIni->UpdateFile();
}

std::string FolderSetting(const TConfiguration &config, const char *key, const char *fallback)
{
    // The [directory] value, or the fallback, goes through InAppFolder, which places a relative
    // setting in the application folder.
    return platform::InAppFolder(config.DirectorySection->ReadStringDef(key, fallback));
}
