// The main window's tracking-number ranges and the gateway look-ups it lends
// the print preparation: forwarders to its look-up service.
#include "app/MainFrm.h"
#include "app/MainUnit.h"

#include "foundation/Iniconfig.h"
#include "foundation/ScopedFlag.h"
#include "foundation/utils.h"
#include "gateway/GatewayLookups.h"
#include "gateway/Kestrin_api_a.h"
#include "print/PrintServices.h"
#include "print/PrintWaybillFrm.h"
#include "store/Waybill.h"

#include <utility>

void TMainForm::CreateGatewayLookups()
{
    // The look-ups are built over the window's api, current section, contract flags and waybill
    // type map. Every forwarder below dereferences m_gatewayLookups, so this must run before any
    // of them.
    m_gatewayLookups = std::make_unique<TGatewayLookups>(*KestrinApi, *CurrentSection,
                                                         *ContractFlags, WaybillTypeMap,
                                                         MainLogger(), ProcessId);
    // The gateway slots are bound into the shared services before these are assigned to the print
    // form, so the form receives them as well.
    BindGatewayLookups(*PrintServices, *m_gatewayLookups);
    PrintWaybillForm->Services = *PrintServices;
}

// ---- Tracking-number ranges ---------------------------------------------------------

std::string TMainForm::WaybillTypeName(const std::string &kind) const
{
    // This and the forwarders below pass their arguments straight through and return the look-up
    // service's result unchanged.
    return m_gatewayLookups->WaybillTypeName(kind);
}

bool TMainForm::ApplyWaybillIdRange(const std::string &accountCode, int count,
                                    const std::string &kind, std::vector<std::string> &numbers,
                                    std::string &message)
{
    return m_gatewayLookups->ApplyWaybillIdRange(accountCode, count, kind, numbers, message);
}

void TMainForm::QueryWaybillRemainToolButtonClick(QObject *)
{
    // IsGatewayIdle is false until the method returns, the early return included.
    const TScopedFlag busy(IsGatewayIdle, false);
    const std::string account = CurrentSection->ReadString("account_id");
    std::int32_t normal = 0, collect = 0, declared = 0;
    std::string normalState, collectState, declaredState;
    // On failure the method returns without a log line or a box.
    if (!QueryWaybillIdStock(account, normal, collect, declared, normalState, collectState,
                             declaredState))
        return;
    // Each of the six values is logged under its own tag before the same figures are shown
    // together in one box.
    const char *a = account.c_str();
    Log("INFO", "6399", Format("契客代號:%s 一般託運單號存量:%s", a, FormatNumber(normal).c_str()));
    Log("INFO", "6402", Format("契客代號:%s 代收託運單號存量:%s", a, FormatNumber(collect).c_str()));
    Log("INFO", "6405", Format("契客代號:%s 報值託運單號存量:%s", a, FormatNumber(declared).c_str()));
    Log("INFO", "6408", Format("契客代號:%s 一般單取號狀態:%s", a, normalState.c_str()));
    Log("INFO", "6411", Format("契客代號:%s 代收單取號狀態:%s", a, collectState.c_str()));
    Log("INFO", "6414", Format("契客代號:%s 報值單取號狀態:%s", a, declaredState.c_str()));
    const std::string text = Format(
        "契客代號 : %s\n\n一般託運單號存量 : %s\n\n代收託運單號存量 : %s\n\n報值託運單號存量 : %s"
        "\n\n------------------------------\n\n一般單取號狀態: %s\n\n代收單取號狀態: %s"
        "\n\n報值單取號狀態: %s",
        a, FormatNumber(normal).c_str(), FormatNumber(collect).c_str(),
        FormatNumber(declared).c_str(), normalState.c_str(), collectState.c_str(),
        declaredState.c_str());
    // In sandbox mode the same text is shown with a warning icon instead of an information icon.
    ShowBox(text,
            KestrinApi->sandbox_mode ? platform::MsgIcon::Warning : platform::MsgIcon::Information,
            "設定");
}

// ---- Print-preparation look-ups ------------------------------------------------------

bool TMainForm::GetAddressDbVersion(std::string &version)
{
    return m_gatewayLookups->GetAddressDbVersion(version);
}

bool TMainForm::ResolveTovrel5V2(const std::string &address, const std::string &temperature,
                                 std::string &code, std::string &message)
{
    // The V2 look-up takes only the address and temperature; V3 below also takes the account and
    // returns the department fields and a closed flag.
    return m_gatewayLookups->ResolveTovrel5V2(address, temperature, code, message);
}

bool TMainForm::ResolveTovrel5V3(const std::string &address, const std::string &temperature,
                                 const std::string &account, std::string &code,
                                 std::string &deptId, std::string &deptName,
                                 std::string &closed, std::string &message)
{
    return m_gatewayLookups->ResolveTovrel5V3(address, temperature, account, code, deptId,
                                              deptName, closed, message);
}

bool TMainForm::ResolveTovrel5Batch(const std::vector<std::string> &addresses,
                                    std::vector<std::string> &codes, std::string &message)
{
    return m_gatewayLookups->ResolveTovrel5Batch(addresses, codes, message);
}

bool TMainForm::QueryVisaBatch(const std::vector<std::string> &accounts,
                               std::vector<std::string> &permissions, std::string &message)
{
    return m_gatewayLookups->QueryVisaBatch(accounts, permissions, message);
}

bool TMainForm::ResolveOrderBatch(const std::vector<std::string> &addresses,
                                  const std::vector<std::string> &temperatures,
                                  std::vector<std::string> &codes,
                                  const std::vector<std::string> &accounts,
                                  std::vector<std::string> &visa, std::vector<std::string> &pay,
                                  std::vector<std::string> &deptIds,
                                  std::vector<std::string> &deptNames,
                                  std::vector<std::string> &closedFlags, std::string &message)
{
    // All the batch vectors go through unchanged, and the look-up service fills the output
    // vectors.
    return m_gatewayLookups->ResolveOrderBatch(addresses, temperatures, codes, accounts, visa, pay,
                                               deptIds, deptNames, closedFlags, message);
}

bool TMainForm::QueryBaseOne(const std::string &code, std::string &base, std::string &message)
{
    return m_gatewayLookups->QueryBaseOne(code, base, message);
}

bool TMainForm::QueryBaseBatch(std::vector<std::string> &codes, std::vector<std::string> &bases,
                               std::string &message)
{
    return m_gatewayLookups->QueryBaseBatch(codes, bases, message);
}

bool TMainForm::CheckDeliveryTimezones(std::int32_t serviceType, std::vector<std::string> &codes,
                                       std::vector<std::string> &timezones, std::string &message)
{
    return m_gatewayLookups->CheckDeliveryTimezones(serviceType, codes, timezones, message);
}

// ---- The print preparation's other services -------------------------------------------

bool TMainForm::FormatWaybillDates(TWaybill &waybill)
{
    // Both dates are formatted in place on the waybill; the result is always true.
    waybill.FormatSendDate();
    waybill.FormatDeliveryDate();
    return true;
}

bool TMainForm::ApplyWaybillNumberDefaults(TWaybill &waybill)
{
    // The defaults are filled in place; the result is always true.
    FillWaybillNumberDefaults(waybill);
    return true;
}

// Both calls leave the connection and the print log to the look-up service.
bool TMainForm::DisconnectGateway() { return m_gatewayLookups->DisconnectGateway(); }

void TMainForm::WritePrintLog(const std::string &text) { m_gatewayLookups->WritePrintLog(text); }

// The window's own slots; the gateway's join when its client exists.
void TMainForm::BindPrintServices(TPrintServices &services)
{
    // bind_front fixes this in each slot, so the slots are valid only while the window exists.
    services.FormatWaybillDates = std::bind_front(&TMainForm::FormatWaybillDates, this);
    services.ApplyWaybillNumberDefaults =
        std::bind_front(&TMainForm::ApplyWaybillNumberDefaults, this);
    // A lambda is used here because PrepareWaybillPrintVars takes a pointer and returns nothing.
    // The slot always reports true.
    services.ApplyWaybillPrintVars = [this](TWaybill &waybill) {
        PrepareWaybillPrintVars(&waybill);
        return true;
    };
}
