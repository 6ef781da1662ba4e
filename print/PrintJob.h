// The preparation of one print job over the print window's job list, and
// the print of what it prepared.
#pragma once
#include "foundation/ProgressHooks.h"
#include "platform/MessageBox.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TAddressLabel;
class TIniConfig;
class TLabelBatch;
class TLabelPrinter;
struct TLabelPrintSettings;
class TLogger;
class TPrintPreparation;
class TWaybill;
class TWaybillDb;

// What a print road's preparation reads, and whom it tells.
struct TPrintJobContext {
    // The station edition draws every number from the current account.
    bool stationEdition = false;
    const TIniConfig *cardRanges = nullptr;
    const TIniConfig *payRanges = nullptr;
    // The database object of the database step, opened only when it runs.
    std::function<std::unique_ptr<TWaybillDb>()> openDatabase;
    std::uint32_t processId = 0;
    platform::BoxShower tell;
    // Only its status line.
    TProgressHooks progress;
    // Asks the list again when rows of it were printed elsewhere meanwhile.
    std::function<void()> requery;
};

// Runs the preparation for a mode (see TPrintPipelineOptions) over the
// window's job list; true when prepared holds the prepared waybills, which
// the window's job list owns.
bool PreparePrintJob(TPrintPreparation &window, const TAddressLabel &paper, int mode,
                     const TPrintJobContext &context, TLogger &logger,
                     std::vector<TWaybill *> &prepared);

// Drops the waybills of closed delivery areas and prints the rest, with a
// preview unless printing is direct; false (logged with the tag, and the
// user told) when the labels could not be printed.
bool PrintPreparedWaybills(TLabelBatch &prepared, TLabelPrinter &printer,
                           const TLabelPrintSettings &settings, const TAddressLabel &paper,
                           const char *failureTag, bool forceDirect,
                           const TPrintJobContext &context, TLogger &logger);
