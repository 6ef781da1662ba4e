// The main window's tracking-number ranges and the gateway look-ups it lends
// the print preparation: forwarders to its look-up service.
#include "gui/gateway/GatewayPage.h"

#include "gui/widgets/PageHost.h"
#include "app/Settings.h"
#include "app/WorkState.h"
#include "app/StartFacts.h"
#include "app/Connections.h"
#include "app/PrintWorkspace.h"
#include "app/ExitHooks.h"
#include "gui/widgets/MainFrmWidgets.h"
#include "app/MainUnit.h"

#include "gui/gateway/AccountSheet.h"
#include "gateway/GatewayInfo.h"
#include "gateway/GatewayLookups.h"
#include "gateway/Kestrin_api_a.h"
#include "print/PrintServices.h"
#include "gui/print/PrintWaybillFrm.h"
#include "gui/print/PrintPage.h"
#include "store/Waybill.h"

#include <utility>

// Made and freed where the look-up service's type is known.
TGatewayPage::TGatewayPage(TPageHost &form, TMainFormWidgets &ui, const TSettings &settings,
                           TWorkState &workState, const TStartFacts &facts, const TConnections &connections,
                           TPrintWorkspace &printing, const TExitHooks &exitHooks)
    : m_form(form), m_ui(ui), m_settings(settings), m_workState(workState), m_facts(facts),
      m_connections(connections), m_printing(printing), m_exitHooks(exitHooks)
{}

TGatewayPage::~TGatewayPage() = default;

void TGatewayPage::CreateGatewayLookups()
{
    m_gatewayLookups = std::make_unique<TGatewayLookups>(
        *m_connections.Gateway(), *m_settings.Configuration().CurrentSection, *m_printing.ContractFlags(),
        WaybillTypeMap, MainLogger(), m_facts.ProcessId());
    BindGatewayLookups(*m_printing.PrintServices(), *m_gatewayLookups);
    m_ui.PrintWaybillForm->Services = *m_printing.PrintServices();
    if (m_accountSheet)
        m_accountSheet->Attach(
            {*m_connections.Gateway(),
             [this](std::vector<std::string> flags) { m_printing.SetContractFlags(std::move(flags)); },
             MainLogger(), m_facts.ProcessId()});
}

// ---- Tracking-number ranges ---------------------------------------------------------

std::string TGatewayPage::WaybillTypeName(const std::string &kind) const
{
    return m_gatewayLookups->WaybillTypeName(kind);
}

bool TGatewayPage::ApplyWaybillIdRange(const std::string &accountCode, int count,
                                       const std::string &kind, std::vector<std::string> &numbers,
                                       std::string &message)
{
    return m_gatewayLookups->ApplyWaybillIdRange(accountCode, count, kind, numbers, message);
}

void TGatewayPage::QueryWaybillRemainToolButtonClick(QObject *)
{
    m_accountSheet->QueryWaybillRemainButtonClick();
}

// ---- Print-preparation look-ups ------------------------------------------------------

bool TGatewayPage::GetAddressDbVersion(std::string &version)
{
    return m_gatewayLookups->GetAddressDbVersion(version);
}

bool TGatewayPage::ResolveTovrel5V2(const std::string &address, const std::string &temperature,
                                    std::string &code, std::string &message)
{
    return m_gatewayLookups->ResolveTovrel5V2(address, temperature, code, message);
}

bool TGatewayPage::ResolveTovrel5V3(const std::string &address, const std::string &temperature,
                                    const std::string &account, std::string &code,
                                    std::string &deptId, std::string &deptName,
                                    std::string &closed, std::string &message)
{
    return m_gatewayLookups->ResolveTovrel5V3(address, temperature, account, code, deptId,
                                              deptName, closed, message);
}

bool TGatewayPage::ResolveTovrel5Batch(const std::vector<std::string> &addresses,
                                       std::vector<std::string> &codes, std::string &message)
{
    return m_gatewayLookups->ResolveTovrel5Batch(addresses, codes, message);
}

bool TGatewayPage::QueryVisaBatch(const std::vector<std::string> &accounts,
                                  std::vector<std::string> &permissions, std::string &message)
{
    return m_gatewayLookups->QueryVisaBatch(accounts, permissions, message);
}

bool TGatewayPage::ResolveOrderBatch(const std::vector<std::string> &addresses,
                                     const std::vector<std::string> &temperatures,
                                     std::vector<std::string> &codes,
                                     const std::vector<std::string> &accounts,
                                     std::vector<std::string> &visa, std::vector<std::string> &pay,
                                     std::vector<std::string> &deptIds,
                                     std::vector<std::string> &deptNames,
                                     std::vector<std::string> &closedFlags, std::string &message)
{
    return m_gatewayLookups->ResolveOrderBatch(addresses, temperatures, codes, accounts, visa, pay,
                                               deptIds, deptNames, closedFlags, message);
}

bool TGatewayPage::QueryBaseOne(const std::string &code, std::string &base, std::string &message)
{
    return m_gatewayLookups->QueryBaseOne(code, base, message);
}

bool TGatewayPage::QueryBaseBatch(std::vector<std::string> &codes, std::vector<std::string> &bases,
                                  std::string &message)
{
    return m_gatewayLookups->QueryBaseBatch(codes, bases, message);
}

bool TGatewayPage::CheckDeliveryTimezones(std::int32_t serviceType, std::vector<std::string> &codes,
                                          std::vector<std::string> &timezones, std::string &message)
{
    return m_gatewayLookups->CheckDeliveryTimezones(serviceType, codes, timezones, message);
}

// ---- The print preparation's other services -------------------------------------------

bool TGatewayPage::FormatWaybillDates(TWaybill &waybill)
{
    waybill.FormatSendDate();
    waybill.FormatDeliveryDate();
    return true;
}

bool TGatewayPage::ApplyWaybillNumberDefaults(TWaybill &waybill)
{
    m_form.FillWaybillNumberDefaults(waybill);
    return true;
}

bool TGatewayPage::DisconnectGateway() { return m_gatewayLookups->DisconnectGateway(); }

void TGatewayPage::WritePrintLog(const std::string &text) { m_gatewayLookups->WritePrintLog(text); }

// The window's own slots; the gateway's join when its client exists.
void TGatewayPage::BindPrintServices(TPrintServices &services)
{
    services.FormatWaybillDates = std::bind_front(&TGatewayPage::FormatWaybillDates, this);
    services.ApplyWaybillNumberDefaults =
        std::bind_front(&TGatewayPage::ApplyWaybillNumberDefaults, this);
}
