#include "entry/CustomerOrderCommand.h"

#include "entry/InputCustomerOrderFrm.h"
#include "foundation/Configuration.h"
#include "foundation/Iniconfig.h"
#include "foundation/Logger.h"
#include "foundation/BusyCoordinator.h"
#include "platform/Clock.h"
#include "platform/TextCompare.h"
#include "platform/Utf8.h"

#include <QComboBox>

TCustomerOrderCommand::TCustomerOrderCommand(TCustomerOrderSources sources, TCustomerOrderModes modes,
                                             TCustomerOrderLinks links, TInputCustomerOrderForm &form)
    : m_sources(std::move(sources)), m_modes(std::move(modes)), m_links(std::move(links)), m_form(form)
{
}

void TCustomerOrderCommand::Run(const TEntryChoices &choices)
{
    // After each print the window opens again for the next orders.
    while (RunOnce(choices)) {
    }
}

bool TCustomerOrderCommand::RunOnce(const TEntryChoices &choices)
{
    if (m_sources.config.CurrentSection->ReadString("account_id").empty()) {
        if (m_links.showBox)
            m_links.showBox("請指定預設契客代號。", platform::MsgIcon::Error, "填寫託運單");
        return false;
    }
    m_sources.logger.Write("INFO", m_sources.processId, "11758", "[填寫託運單]開始新增託運單資料");
    const TBusyHold printing = m_modes.busy.Hold(TBusy::Printing);
    if (m_links.clearStatus)
        m_links.clearStatus();
    PrepareForm(choices);
    if (m_form.exec() != QDialog::Accepted)
        return false;
    return m_links.printSaved && m_links.printSaved();
}

void TCustomerOrderCommand::PrepareForm(const TEntryChoices &choices)
{
    const TConfiguration &config = m_sources.config;
    const TIniConfig &current = *config.CurrentSection;
    TInputCustomerOrderForm &form = m_form;
    form.ClearInputs();
    form.SetTemperatureItems(choices.temperature.items, choices.temperature.index);
    form.SetDeliveryTimezoneItems(choices.deliveryTimezone.items, choices.deliveryTimezone.index);
    form.SenderName = current.ReadString("sender_name");
    form.SenderAddress = current.ReadString("sender_address");
    form.SenderPhone = current.ReadString("sender_phone");
    form.SenderMobile = current.ReadString("sender_mobile");
    form.SetAccountList(m_modes.contractFlags);
    form.CollectLimit = m_modes.limits.collectLimit;
    form.InsuranceMax = m_modes.limits.insuranceMax;
    form.InsuranceMin = m_modes.limits.insuranceMin;
    form.DatabasePath = m_sources.databasePath;
    form.ProcessId = m_sources.processId;
    form.PcName = m_sources.pcName;
    form.SetAccountText(m_modes.isAccountAgent ? std::string() : current.ReadString("account_id"));
    form._setAccountReadOnly(!m_modes.isAccountAgent);
    const std::string productNo = current.ReadString("product_name_no");
    int chosen = -1;
    for (std::int32_t i = 0; i < config.ProductNameSection->Count(); ++i) {
        form.ProductNameComboBox->addItem(Q(config.ProductNameSection->NameAt(i)));
        if (chosen < 0 && SameTextBytes(config.ProductNameSection->NameAt(i), productNo))
            chosen = i;
    }
    form.ProductNameComboBox->setCurrentIndex(chosen);
    form.TemperatureSection = config.TemperatureSection.get();
    form.TimezoneSection = platform::Now() >= m_sources.cutOver.startOfDay()
                               ? config.TimezoneSection.get()
                               : config.OldTimezoneSection.get();
    form.OldTimezoneSection = config.OldTimezoneSection.get();
    form.CurrentSection = config.CurrentSection.get();
    form.ProductNameSection = config.ProductNameSection.get();
}
