// The print preparation's steps run over the job list for one print road.
#pragma once
#include <functional>
#include <memory>

class TIniConfig;
class TPrintPreparation;
class TWaybillDb;

// How a print road runs the preparation steps over the window's job list.
struct TPrintPipelineOptions {
    // 0 unprinted list, 1 printed list (no numbers, no batch), 2 extra
    // copies, 3 scan-to-print (window not shown).
    int mode = 0;
    bool needsTrackingNumbers = true;
    // The station edition draws every number from the current account.
    bool stationEdition = false;
    const TIniConfig *cardRanges = nullptr;
    const TIniConfig *payRanges = nullptr;
    // The database object of the database step, opened only when it runs.
    std::function<std::unique_ptr<TWaybillDb>()> openDatabase;
};

enum class TPrintOutcome { Prepared, Failed, Cancelled };

// Runs the steps for the mode. A confirmed interruption in any step ends the
// job as cancelled, so nothing of it is stored or printed.
TPrintOutcome RunPrintPipeline(TPrintPreparation &form, const TPrintPipelineOptions &options);
