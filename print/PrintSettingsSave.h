// Saving the print options tab and the payment range tabs: checks, boxes, log lines and keys.
#pragma once
#include "print/PaymentRangeChoice.h"
#include "platform/MessageBox.h"

#include <cstdint>
#include <functional>
#include <string>

struct TConfiguration;
class TLogger;

// What the print options tab's controls hold when it is saved.
struct TPrintOptionsChoice {
    std::string paperName;   // the default paper's line, as shown
    std::string barcodeName; // the scanned field's line, as shown
    std::string horiOffset;  // as typed
    std::string vertOffset;  // as typed
    int tallyIndex = -1;     // the ticked tally-order radio, -1 none
    bool directPrint = false;
    std::string printerName;
};

// Checks the settings tabs' choices and stores them in the configuration's
// sections; tells the user through the notice. Holds references only: the
// configuration and the logger outlive it.
class TPrintSettingsSave {
public:
    // A line of the program's log, with its process id.
    using TLog = std::function<void(const char *level, const char *tag, const std::string &text)>;

    TPrintSettingsSave(const TConfiguration &config, TLogger &logger, std::uint32_t processId,
                       platform::BoxShower notice);
    TPrintSettingsSave(const TConfiguration &config, TLog log, platform::BoxShower notice);

    // Writes the print options and reloads their sections; false, with the
    // refusal shown and nothing written, when a check fails. The window
    // shows the stored values, then TellSaved.
    bool SaveOptions(const TPrintOptionsChoice &choice);
    // Options left unsaved: the notice that they are saved now, then SaveOptions.
    bool SaveOptionsOnLeave(const TPrintOptionsChoice &choice);
    // Writes a payment range page's choice and tells it saved; false, with
    // the refusal logged and shown and nothing written, when a check fails.
    bool SaveRange(TPaymentKind kind, const TRangeChoice &choice);
    void TellSaved();

private:
    const TConfiguration &m_config;
    const TLog m_log;
    const platform::BoxShower m_notice;
};
