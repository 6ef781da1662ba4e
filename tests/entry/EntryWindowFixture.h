#pragma once
// The main window with the gateway stand-in, set up as the entry commands
// need it: the account known to the gateway and the sender filled in; and the
// entry commands on the program's start without the window.
#include "EntryTestKit.h"
#include "ProgramBoxes.h"
#include "ServiceKit.h"
#include "test_show_fixture.h"

#include "gui/widgets/WaitCursor.h"
#include "entry/CustomerOrderCommand.h"
#include "gui/entry/CustomerOrderWindow.h"
#include "gui/entry/WaybillEntryWindow.h"
#include "gui/entry/InputCustomerOrderFrm.h"
#include "gui/entry/InputOrderFrm.h"
#include "entry/WaybillEntryCommand.h"
#include "foundation/TimerThread.h"
#include "gateway/GatewayLists.h"
#include "gateway/GatewayLookups.h"
#include "gateway/GatewayTables.h"
#include "platform/Clock.h"
#include "platform/Event.h"
#include "print/WaybillPrintPreparer.h"

#include <functional>
#include <memory>

class EntryWindowFixture : public GatewayWindowFixture {
protected:
    void SetUp() override
    {
        GatewayWindowFixture::SetUp();
        MatchGatewayAccounts(entrytest::kAccount);
        SetMainIni("current", "sender_name", "寄件商店");
        SetMainIni("current", "sender_address", "台北市大安區復興南路一段1號");
        SetMainIni("current", "sender_phone", "02-87654321");
    }
};

// The entry commands without the window: the program's start on the
// application folder, the gateway tables its first showing loads, the two
// entry forms, a stand-in upload thread and the recorded boxes. The option
// lists are the sheet's as its showing fills them from the saved settings.
class EntryCommandKit {
public:
    // Options as the program takes them ("-a" for the station edition).
    explicit EntryCommandKit(std::vector<std::string> options = {})
        : Kit(Parameters(std::move(options))),
          Lookups(Kit.Gateway(), *Kit.Config.CurrentSection, ContractFlags, WaybillTypeMap, Kit.Logger(),
                  Kit.ProcessId())
    {
        TGatewayLists lists(Kit.Gateway(), Kit.Logger(), Kit.ProcessId());
        TGatewayTables tables(lists, Kit.Logger(), Kit.ProcessId());
        tables.LoadProductNames(*Kit.Config.ProductNameSection, *Kit.Config.CurrentSection);
        tables.LoadOffDates(OffDates);
        Choices = SavedEntryChoices(Kit.Config, platform::Now(), CutOverDate);
        // As the first showing leaves them.
        Kit.Work.SetGatewayReady();
        Upload = new TTimerThread(std::make_shared<platform::Event>(), 600000, &m_owner);
        Kit.Work.AttachUpload(Upload);
    }

    TWaybillEntryCommand Entry()
    {
        TWaybillEntrySources sources{Kit.Config, Kit.Database(), &Kit.Gateway(), Kit.DatabaseFile(),
                                     Kit.StartUp().ComputerName(), Kit.Logger(), Kit.ProcessId(),
                                     OffDates, CutOverDate};
        TWaybillEntryModes modes{Kit.Work};
        modes.isSenderReady = Kit.Busy.IsSenderReady;
        modes.isAccountAgent = Kit.Busy.IsAccountAgent;
        modes.contractFlags = ContractFlags;
        TWaybillEntryLinks links;
        links.resolveTovrel5 = std::bind_front(&TGatewayLookups::ResolveTovrel5V3, &Lookups);
        links.queryBase = std::bind_front(&TGatewayLookups::QueryBaseOne, &Lookups);
        links.preparePrint = [this](TWaybill &waybill) {
            TWaybillPrintPreparer(Kit.Config, Kit.Work.UnderWay(TBusy::Reporting), platform::AppFolder() + "QRCodeImg/")
                .Prepare(waybill);
        };
        links.showBox = ProgramBoxes();
        return TWaybillEntryCommand(std::move(sources), std::move(modes), std::move(links),
                                    std::make_unique<TInputOrderWindow>(Form));
    }

    // The per-receiver cycle; its print is the window's, so none here.
    TCustomerOrderCommand CustomerOrders()
    {
        TCustomerOrderSources sources{Kit.Config, Kit.DatabaseFile(), Kit.StartUp().ComputerName(),
                                      Kit.Logger(), Kit.ProcessId(), CutOverDate};
        TCustomerOrderModes modes{Kit.Work};
        modes.isAccountAgent = Kit.Busy.IsAccountAgent;
        modes.contractFlags = ContractFlags;
        TCustomerOrderLinks links;
        links.showBox = ProgramBoxes();
        return TCustomerOrderCommand(std::move(sources), std::move(modes), std::move(links),
                                     CustomerOrderWindowOf(CustomerForm));
    }

    ServiceKit Kit;
    std::vector<std::string> ContractFlags;
    std::vector<std::string> OffDates;
    TGatewayLookups Lookups;
    TEntryChoices Choices;
    TInputOrderForm Form{nullptr};
    TInputCustomerOrderForm CustomerForm{nullptr};

private:
    static TStartUp::TParameters Parameters(std::vector<std::string> options)
    {
        TStartUp::TParameters parameters{ServiceKit::ProgramPath()};
        parameters.insert(parameters.end(), options.begin(), options.end());
        return parameters;
    }

    QObject m_owner;

public:
    // Suspended until a test resumes it; freed with the kit.
    QPointer<TTimerThread> Upload;
};
