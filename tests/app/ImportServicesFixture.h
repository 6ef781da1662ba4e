#pragma once
// The import's services on an application folder without a window: the
// configuration opened as the window opens it, a gateway client and its
// look-ups, the default format and the import's busy flags.
#include "app/BusyState.h"
#include "app/MainUnit.h"

#include "entry/WaybillDefaults.h"
#include "foundation/Configuration.h"
#include "foundation/IniFile.h"
#include "foundation/Iniconfig.h"
#include "foundation/Myregexpr.h"
#include "foundation/TypedList.h"
#include "gateway/GatewayLookups.h"
#include "gateway/Kestrin_api_a.h"
#include "import/FormatExpression.h"
#include "import/FolderImportCommand.h"
#include "import/FormatCommands.h"
#include "import/FormatFiles.h"
#include "import/OrderFileImport.h"
#include "import/WaybillEx.h"
#include "platform/AppFolder.h"
#include "platform/Clock.h"
#include "store/Waybill.h"

#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

// What the window's start-up makes for the import, made from the files of the
// application folder as they are now.
class ImportServices {
public:
    ImportServices()
    {
        const std::string folder = platform::AppFolder();
        auto open = [](const std::string &path) { return std::make_unique<TIniFile>(path); };
        auto view = [](const std::unique_ptr<TIniFile> &ini, const char *section) {
            return std::make_unique<TIniConfig>(ini.get(), section);
        };
        Config.MainIni = open(folder + platform::ExeBaseName() + ".ini");
        Config.DirectorySection = view(Config.MainIni, "directory");
        Config.AccountSection = view(Config.MainIni, "account_id");
        Config.CurrentSection = view(Config.MainIni, "current");
        Config.TemplateSection = view(Config.MainIni, "template");
        Config.KestrinIni = open(folder + KestrinIniName);
        Config.DefaultIni = open(folder + DefaultIniName);
        Config.SpecialZipIni = open(folder + SpecialZipIniName);
        Config.CodeIni = open(folder + CodeIniName);
        Config.ReplaceIni = open(folder + ReplaceIniName);
        Config.HostSection = view(Config.KestrinIni, "host");
        Config.SpecialZipSection = view(Config.SpecialZipIni, "special_zip");
        Config.TallyBaseModeSection = view(Config.DefaultIni, "tallybase_mode");
        Config.ProductNameSection = view(Config.DefaultIni, "product_name");
        Config.AsapTimezoneSection = view(Config.DefaultIni, "asap_delivery_timezone");
        Config.TemperatureSection = view(Config.DefaultIni, "temperature");
        Config.PackageSizeSection = view(Config.DefaultIni, "package_size");
        Config.FactorSection = view(Config.DefaultIni, "factor");
        Config.ReplaceSection = view(Config.ReplaceIni, "replace");
        for (std::int32_t i = 0; i < Config.FactorSection->Count(); ++i)
            Config.CodeLists.push_back(
                std::make_unique<TIniConfig>(Config.CodeIni.get(), Config.FactorSection->ValueAt(i)));

        Client.host = Config.HostSection->ReadString("Ip");
        Client.port = Config.HostSection->ReadInteger("Port");
        Lookups = std::make_unique<TGatewayLookups>(Client, *Config.CurrentSection, ContractFlags,
                                                    WaybillTypeMap, MainLogger(), ProcessId);
        // The start-up's check of the sender defaults.
        const TIniConfig &current = *Config.CurrentSection;
        Busy.IsSenderReady = !current.ReadString("sender_name").empty() &&
                             !current.ReadString("sender_address").empty() &&
                             (!current.ReadString("sender_phone").empty() ||
                              !current.ReadString("sender_mobile").empty());
        BindFormatMatcher(Matcher, Evaluator);
        Matcher.Expression = FormatExpressionPattern;
        const std::string name = Config.CurrentSection->ReadString("template");
        const std::string path =
            FormatFilePath(folder + "template/", Config.TemplateSection->ReadString(name));
        if (!name.empty() && QFileInfo(QString::fromStdString(path)).isFile())
            Format.LoadFromIni(TIniFile(path));
    }

    // The file import as the window binds it, on the busy flags here.
    TOrderFileImport FileImport()
    {
        TOrderFileImportSources sources{Config, Format, Matcher, Evaluator, Waybills,
                                        platform::AppFolder() + "db/" + platform::ExeBaseName() + ".sqlite",
                                        "PC", MainLogger(), ProcessId, nullptr};
        TOrderFileImportModes modes{Busy.IsImporting, Busy.IsGatewayIdle, Busy.IsAccountAgent, {}};
        modes.rules.offDates = &OffDates;
        TOrderFileImportLinks links;
        links.resolveTovrel5 = std::bind_front(&TGatewayLookups::ResolveTovrel5V3, Lookups.get());
        links.queryBase = std::bind_front(&TGatewayLookups::QueryBaseOne, Lookups.get());
        links.isAsapArea = &IsAsapDeliveryArea;
        links.fillDefaults = [this](TWaybill &waybill) {
            FillWaybillDefaults(waybill,
                                {*Config.CurrentSection, *Config.AsapTimezoneSection, OffDates, CutOverDate},
                                platform::Now());
        };
        return TOrderFileImport(std::move(sources), std::move(modes), std::move(links));
    }

    // The folder import as the window binds it, with the file import above.
    TFolderImportCommand FolderImport()
    {
        TFolderImportSources sources{Config, platform::AppFolder() + "template/", Format, FirstRowHeader,
                                     Busy.IsSenderReady,
                                     platform::AppFolder() + "db/" + platform::ExeBaseName() + ".sqlite",
                                     MainLogger(), ProcessId, nullptr};
        TFolderImportLinks links;
        links.convert = [this](const std::string &path, bool header, TImportLedger &ledger) {
            return FileImport().Convert(path, header, false, &ledger);
        };
        return TFolderImportCommand(std::move(sources), std::move(links));
    }

    // The format page's file commands.
    TFormatCommands Formats() const
    {
        return TFormatCommands(Config, platform::AppFolder() + "template/", MainLogger(), ProcessId);
    }

    TConfiguration Config;
    TBusyState Busy;
    std::uint32_t ProcessId = std::uint32_t(::getpid());
    TKestrinApi Client{std::int32_t(::getpid())};
    std::vector<std::string> ContractFlags;
    std::unique_ptr<TGatewayLookups> Lookups;
    TWaybillEx Format;
    bool FirstRowHeader = false;
    TMyRegExpr Matcher;
    TFormatExpression Evaluator;
    TTypedList<TWaybill> Waybills{true};
};
