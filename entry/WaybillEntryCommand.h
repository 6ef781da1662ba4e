// WaybillEntryCommand: a waybill typed by hand in the single-waybill form, new or an unprinted one edited.
#pragma once
#include "entry/EntryChoices.h"
#include "entry/InputOrderRules.h"
#include "entry/WaybillEntryWindow.h"
#include "import/OrderFileConverter.h"
#include "platform/MessageBox.h"

#include <QDate>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TBusyCoordinator;
class TKestrinApi;
class TLogger;
class TWaybill;
class TWaybillDb;
struct TConfiguration;

// What the entry reads and writes; nothing owned.
struct TWaybillEntrySources {
    const TConfiguration &config;
    TWaybillDb &database;
    // The client the form asks while it is open; may be null.
    TKestrinApi *gateway;
    std::string databasePath;
    std::string pcName;
    TLogger &logger;
    std::uint32_t processId;
    const std::vector<std::string> &offDates;
    QDate cutOver;
};

// The modes the entry opens with, and where it holds printing while the form
// is open (the upload held, the gateway in use).
struct TWaybillEntryModes {
    explicit TWaybillEntryModes(TBusyCoordinator &busy) : busy(busy) {}

    TBusyCoordinator &busy;
    bool isSenderReady = true;
    bool isAccountAgent = false;
    bool isVisaEnabled = false;
    bool isPayEnabled = false;
    bool isAsapEnabled = false;
    // "account=1" for an account with a collect contract.
    std::vector<std::string> contractFlags;
    TInputOrderLimits limits;
};

// What the entry asks of the program around it; each may be empty.
struct TWaybillEntryLinks {
    // The gateway's routing and base of an address, as the import asks them.
    decltype(TOrderLookups::resolveTovrel5) resolveTovrel5;
    decltype(TOrderLookups::queryBase) queryBase;
    // The print texts a stored waybill carries.
    std::function<void(TWaybill &)> preparePrint;
    platform::BoxShower showBox;
    std::function<void()> clearStatus;
    // An edit was stored.
    std::function<void()> edited;
};

// Opens the form until a waybill is stored or the user gives up; a refused or
// unstored entry reopens it with what was typed.
class TWaybillEntryCommand {
public:
    TWaybillEntryCommand(TWaybillEntrySources sources, TWaybillEntryModes modes,
                         TWaybillEntryLinks links, std::unique_ptr<TWaybillEntryWindow> window);

    // A new waybill, the form filled from the settings and these choices.
    void NewWaybill(const TEntryChoices &choices);
    // An unprinted waybill of the list, written back when confirmed.
    void EditWaybill(TWaybill &waybill);

private:
    class TEntryScope;

    TWaybillEntryContext Context() const;
    void PrepareNewForm(const TEntryChoices &choices);
    void LoadFormFromWaybill(TWaybill &waybill);
    void ReadNewWaybill(const TWaybillEntryValues &values, TWaybill &waybill) const;
    void ReadBackEditedWaybill(const TWaybillEntryValues &values, TWaybill &waybill) const;
    bool ResolveRouting(TWaybill &waybill) const;
    void SettleOptions(const TWaybillEntryValues &values, TWaybill &waybill) const;
    bool IsAccountRefused(const TWaybillEntryValues &values) const;
    void KeepStoredDepartment(TWaybill &waybill, const std::string &id) const;
    bool AfterCutOver() const;
    void Log(const char *level, const char *tag, const std::string &text) const;
    void Box(const std::string &text, platform::MsgIcon icon, const std::string &caption = {}) const;

    TWaybillEntrySources m_sources;
    TWaybillEntryModes m_modes;
    TWaybillEntryLinks m_links;
    std::unique_ptr<TWaybillEntryWindow> m_window;
};
