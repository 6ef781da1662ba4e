/*
 * Runs the customer order entry window in a loop. Each pass checks that a default account is
 * configured, logs, holds the busy state for printing, builds the window's setup from the current
 * configuration section and the entry choices, opens the window, and then asks the print link to
 * print what was saved. The loop goes on only while the window returns true and printSaved is set
 * and returns true. A missing account, an empty window or a window closed without a print ends it.
 */
#include "entry/CustomerOrderCommand.h"

#include "foundation/Configuration.h"
#include "foundation/Iniconfig.h"
#include "foundation/Logger.h"
#include "foundation/BusyCoordinator.h"
#include "platform/Clock.h"
#include "platform/TextCompare.h"

TCustomerOrderCommand::TCustomerOrderCommand(TCustomerOrderSources sources, TCustomerOrderModes modes,
                                             TCustomerOrderLinks links, TCustomerOrderWindow window)
    : m_sources(std::move(sources)), m_modes(std::move(modes)), m_links(std::move(links)),
      m_window(std::move(window))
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
    // With no account_id in the current section nothing opens and the cycle ends; the message
    // appears only when showBox is set.
    if (m_sources.config.CurrentSection->ReadString("account_id").empty()) {
        if (m_links.showBox)
            m_links.showBox("請指定預設契客代號。", platform::MsgIcon::Error, "填寫託運單");
        return false;
    }
    m_sources.logger.Write("INFO", m_sources.processId, "11758", "[填寫託運單]開始新增託運單資料");
    // The hold lasts until RunOnce returns, so it covers both the open window and the print after
    // it; each pass takes a fresh hold.
    const TBusyHold printing = m_modes.busy.Hold(TBusy::Printing);
    if (m_links.clearStatus)
        m_links.clearStatus();
    if (!m_window || !m_window(Setup(choices)))
        return false;
    return m_links.printSaved && m_links.printSaved();
}

TCustomerOrderSetup TCustomerOrderCommand::Setup(const TEntryChoices &choices) const
{
    const TConfiguration &config = m_sources.config;
    const TIniConfig &current = *config.CurrentSection;
    TCustomerOrderSetup setup;
    setup.temperature = choices.temperature;
    setup.deliveryTimezone = choices.deliveryTimezone;
    setup.senderName = current.ReadString("sender_name");
    setup.senderAddress = current.ReadString("sender_address");
    setup.senderPhone = current.ReadString("sender_phone");
    setup.senderMobile = current.ReadString("sender_mobile");
    setup.contractFlags = m_modes.contractFlags;
    setup.limits = m_modes.limits;
    setup.databasePath = m_sources.databasePath;
    setup.processId = m_sources.processId;
    setup.pcName = m_sources.pcName;
    // An account agent gets an empty, editable account field, and everyone else gets the
    // configured account read-only.
    setup.account = m_modes.isAccountAgent ? std::string() : current.ReadString("account_id");
    setup.accountReadOnly = !m_modes.isAccountAgent;
    const std::string productNo = current.ReadString("product_name_no");
    // Product names are listed in section order. The index is the first name matching
    // product_name_no under SameTextBytes, and it stays as the setup starts it when none matches.
    for (std::int32_t i = 0; i < config.ProductNameSection->Count(); ++i) {
        setup.productNames.items.push_back(config.ProductNameSection->NameAt(i));
        if (setup.productNames.index < 0 && SameTextBytes(config.ProductNameSection->NameAt(i), productNo))
            setup.productNames.index = i;
    }
    setup.temperatureSection = config.TemperatureSection.get();
    // From the start of the cutOver day on, the window gets the current timezone section, and
    // before it the old one, which is also handed over on its own.
    setup.timezoneSection = platform::Now() >= m_sources.cutOver.startOfDay()
                                ? config.TimezoneSection.get()
                                : config.OldTimezoneSection.get();
    setup.oldTimezoneSection = config.OldTimezoneSection.get();
    setup.currentSection = config.CurrentSection.get();
    setup.productNameSection = config.ProductNameSection.get();
    return setup;
}
