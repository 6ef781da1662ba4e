#include "print/PrintJob.h"

#include "foundation/Elapsedtime.h"
#include "foundation/Logger.h"
#include "foundation/utils.h"
#include "print/Addresslabel.h"
#include "print/PrintPipeline.h"
#include "print/PrintWaybillFrm.h"
#include "store/Waybilldb.h"

namespace {

void ShowStatus(const TPrintJobContext &context, const std::string &text)
{
    if (context.showStatus)
        context.showStatus(text);
}

} // namespace

bool PreparePrintJob(TPrintWaybillForm &window, const TAddressLabel &paper, int mode,
                     const TPrintJobContext &context, TLogger &logger,
                     std::vector<TWaybill *> &prepared)
{
    const auto log = [&](const char *level, const char *tag, const std::string &text) {
        logger.Write(level, context.processId, tag, text);
    };
    log("INFO", "7942", "準備列印託運單筆數:" + FormatNumber(window.WaybillCount()));
    if (window.WaybillCount() == 0) {
        context.tell("沒有託運單可列印。", platform::MsgIcon::Information, "列印託運單",
                     platform::MsgButtons::Ok);
        return false;
    }
    TElapsedTime stopwatch;
    stopwatch.Start();
    ShowStatus(context, "開始列印託運單");

    TPrintPipelineOptions options;
    options.mode = mode;
    options.needsTrackingNumbers = paper.NeedsTrackingNumbers();
    options.stationEdition = context.stationEdition;
    options.cardRanges = context.cardRanges;
    options.payRanges = context.payRanges;
    options.openDatabase = context.openDatabase;
    const TPrintOutcome outcome = RunPrintPipeline(window, options);
    if (outcome != TPrintOutcome::Prepared)
        ShowStatus(context, {});
    if (outcome == TPrintOutcome::Failed) {
        log("ERROR", "8019", "列印準備工作發生錯誤，錯誤訊息:" + window.StatusText);
        if (window.PrintedElsewhere) {
            // The list shows rows that are no more: the user picks again from fresh ones.
            window.close();
            context.tell(window.StatusText, platform::MsgIcon::Warning, "列印託運單",
                         platform::MsgButtons::Ok);
            if (context.requery)
                context.requery();
        }
        return false;
    }
    if (outcome == TPrintOutcome::Cancelled) {
        log("INFO", "8026", "使用者中斷列印工作");
        return false;
    }
    prepared.clear();
    window.CopyWaybills(prepared);
    window.close();
    const std::string elapsed = stopwatch.ElapsedText();
    ShowStatus(context, "準備列印資料共花費了 " + elapsed);
    log("INFO", "8038", "準備列印資料共花費了 " + elapsed);
    return true;
}
