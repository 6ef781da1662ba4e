#pragma once
// The import's services on an application folder without a window: the
// program's start with the default format and the code lists, the gateway
// client's look-ups and the import's busy flags.
#include "ProgramBoxes.h"
#include "ServiceKit.h"

#include "entry/WaybillDefaults.h"
#include "foundation/Iniconfig.h"
#include "foundation/Myregexpr.h"
#include "foundation/TypedList.h"
#include "gateway/GatewayLookups.h"
#include "import/FormatExpression.h"
#include "import/FolderImportCommand.h"
#include "import/FormatCommands.h"
#include "import/FormatFiles.h"
#include "import/OrderFileImport.h"
#include "platform/Clock.h"
#include "store/Waybill.h"

#include <memory>
#include <string>
#include <vector>

// What the window's start-up makes for the import, made by the program's
// start from the files of the application folder as they are now.
class ImportServices : public ServiceKit {
public:
    ImportServices() : ServiceKit({}, Start::WithDefaultFormat)
    {
        StartUp().LoadCodeLists();
        Lookups = std::make_unique<TGatewayLookups>(Client, *Config.CurrentSection, ContractFlags,
                                                    WaybillTypeMap, MainLogger(), ProcessId());
        BindFormatMatcher(Matcher, Evaluator);
        Matcher.Expression = FormatExpressionPattern;
    }

    // The file import as the window binds it, on the busy flags here.
    TOrderFileImport FileImport()
    {
        TOrderFileImportSources sources{Config, Format, Matcher, Evaluator, Waybills, DatabaseFile(),
                                        "PC", MainLogger(), ProcessId(), ProgramBoxes()};
        TOrderFileImportModes modes{Work, Busy.IsAccountAgent, {}};
        modes.rules.offDates = &OffDates;
        TOrderFileImportLinks links;
        links.lookups.resolveTovrel5 = std::bind_front(&TGatewayLookups::ResolveTovrel5V3, Lookups.get());
        links.lookups.queryBase = std::bind_front(&TGatewayLookups::QueryBaseOne, Lookups.get());
        links.lookups.isAsapArea = &IsAsapDeliveryArea;
        links.lookups.fillDefaults = [this](TWaybill &waybill) {
            FillWaybillDefaults(waybill,
                                {*Config.CurrentSection, *Config.AsapTimezoneSection, OffDates, CutOverDate},
                                platform::Now());
        };
        return TOrderFileImport(std::move(sources), std::move(modes), std::move(links));
    }

    // The folder import as the window binds it, with the file import above.
    TFolderImportCommand FolderImport()
    {
        TFolderImportSources sources{Config, TemplateFolder(), Format, [this](bool on) { FirstRowHeader = on; },
                                     Busy.IsSenderReady, DatabaseFile(), MainLogger(), ProcessId(),
                                     ProgramBoxes()};
        TFolderImportLinks links;
        links.convert = [this](const std::string &path, bool header, TImportLedger &ledger) {
            return FileImport().Convert(path, header, false, &ledger);
        };
        return TFolderImportCommand(std::move(sources), std::move(links));
    }

    // The format page's file commands.
    TFormatCommands Formats() const
    {
        return TFormatCommands(Config, TemplateFolder(), MainLogger(), ProcessId(), ProgramBoxes());
    }

    TKestrinApi &Client = Gateway();
    std::vector<std::string> ContractFlags;
    std::unique_ptr<TGatewayLookups> Lookups;
    // What the window's session keeps of the import.
    bool FirstRowHeader = false;
    TImportFieldTable FieldTable = ImportFieldTableAtStart();
    std::vector<std::string> OffDates;
    TMyRegExpr Matcher;
    TFormatExpression Evaluator;
    TTypedList<TWaybill> Waybills{true};
};
