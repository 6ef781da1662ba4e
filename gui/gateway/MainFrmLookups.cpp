// The gateway page's tracking-number stock button, the look-ups the entry
// commands are bound to (forwarders to the look-up service) and the print
// preparation's record slots.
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
#include "entry/WaybillDefaults.h"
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
    // A tab without the print form (a test's) has nothing to copy them into.
    if (m_ui.PrintWaybillForm)
        m_ui.PrintWaybillForm->Services = *m_printing.PrintServices();
    if (m_accountSheet)
        m_accountSheet->Attach(
            {*m_connections.Gateway(),
             [this](std::vector<std::string> flags) { m_printing.SetContractFlags(std::move(flags)); },
             MainLogger(), m_facts.ProcessId()});
}

// ---- Tracking-number stock ----------------------------------------------------------

void TGatewayPage::QueryWaybillRemainToolButtonClick(QObject *)
{
    m_accountSheet->QueryWaybillRemainButtonClick();
}

// ---- Entry look-ups -----------------------------------------------------------------

bool TGatewayPage::ResolveTovrel5V3(const std::string &address, const std::string &temperature,
                                    const std::string &account, std::string &code,
                                    std::string &deptId, std::string &deptName,
                                    std::string &closed, std::string &message)
{
    return m_gatewayLookups->ResolveTovrel5V3(address, temperature, account, code, deptId,
                                              deptName, closed, message);
}

bool TGatewayPage::QueryBaseOne(const std::string &code, std::string &base, std::string &message)
{
    return m_gatewayLookups->QueryBaseOne(code, base, message);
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
    ::FillWaybillNumberDefaults(waybill);
    return true;
}

// The window's own slots; the gateway's join when its client exists.
void TGatewayPage::BindPrintServices(TPrintServices &services)
{
    services.FormatWaybillDates = std::bind_front(&TGatewayPage::FormatWaybillDates, this);
    services.ApplyWaybillNumberDefaults =
        std::bind_front(&TGatewayPage::ApplyWaybillNumberDefaults, this);
}
