#include "print/PrintPipeline.h"

#include "print/PrintPreparation.h"
#include "store/Waybilldb.h"

namespace {

bool Stopped(const TPrintPreparation &form)
{
    return form.Failed || form.CancelRequested || form.Aborted;
}

// Steps 1 to 3; false when the job was interrupted on the way.
bool RunLookUpSteps(TPrintPreparation &form, const TPrintPipelineOptions &options)
{
    if (options.mode < 0 || options.mode > 3)
        return true;
    if (options.mode != 3)
        form.Progress().ShowWindow();
    // An interruption empties the job list and the later steps would find
    // nothing to do; the abort flag is read before a step clears it.
    form.Aborted = false;
    form.RunPostalCodeStep(options.cardRanges, options.payRanges);
    if (form.Aborted)
        return false;
    if (form.Failed)
        return true;
    form.RunPrintTextStep(true);
    if (form.Aborted)
        return false;
    if (options.mode == 1 || Stopped(form) || !options.needsTrackingNumbers)
        return true;
    if (options.stationEdition)
        form.RunTrackingNumberStepAgent();
    else
        form.RunTrackingNumberStep();
    return !form.Aborted;
}

} // namespace

TPrintOutcome RunPrintPipeline(TPrintPreparation &form, const TPrintPipelineOptions &options)
{
    form.Failed = false;
    form.CancelRequested = false;
    if (!RunLookUpSteps(form, options)) {
        form.CancelRequested = true;
        return TPrintOutcome::Cancelled;
    }
    if (!form.Failed && !form.CancelRequested) {
        const std::unique_ptr<TWaybillDb> db = options.openDatabase();
        form.RunDatabaseStep(*db, options.mode != 1);
        if (form.Aborted)
            form.CancelRequested = true;
    }
    if (form.Failed)
        return TPrintOutcome::Failed;
    if (form.CancelRequested)
        return TPrintOutcome::Cancelled;
    return TPrintOutcome::Prepared;
}
