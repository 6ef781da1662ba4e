// CustomerOrderCommand: the per-receiver entry window opened, and opened again after each print.
#pragma once
#include "entry/CustomerOrderWindow.h"
#include "entry/EntryChoices.h"
#include "entry/InputOrderRules.h"
#include "platform/MessageBox.h"

#include <QDate>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TBusyCoordinator;
class TLogger;
struct TConfiguration;

// What the cycle reads; nothing owned.
struct TCustomerOrderSources {
    const TConfiguration &config;
    std::string databasePath;
    std::string pcName;
    TLogger &logger;
    std::uint32_t processId;
    QDate cutOver;
};

// The modes the window opens with, and where it holds printing while it is
// open and its orders print (the upload held, the gateway in use).
struct TCustomerOrderModes {
    explicit TCustomerOrderModes(TBusyCoordinator &busy) : busy(busy) {}

    TBusyCoordinator &busy;
    bool isAccountAgent = false;
    // "account=1" for an account with a collect contract.
    std::vector<std::string> contractFlags;
    TInputOrderLimits limits;
};

// What the cycle asks of the program around it; each may be empty.
struct TCustomerOrderLinks {
    platform::BoxShower showBox;
    std::function<void()> clearStatus;
    // Prints what the window saved when it was left through its print
    // button; whether the window opens again. None ends the cycle.
    std::function<bool()> printSaved;
};

class TCustomerOrderCommand {
public:
    TCustomerOrderCommand(TCustomerOrderSources sources, TCustomerOrderModes modes,
                          TCustomerOrderLinks links, TCustomerOrderWindow window);

    // Opens the window until it is closed without a print, or a print stops.
    void Run(const TEntryChoices &choices);

private:
    bool RunOnce(const TEntryChoices &choices);
    TCustomerOrderSetup Setup(const TEntryChoices &choices) const;

    TCustomerOrderSources m_sources;
    TCustomerOrderModes m_modes;
    TCustomerOrderLinks m_links;
    TCustomerOrderWindow m_window;
};
