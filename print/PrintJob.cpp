/*
 * Drives one print job in two stages. PreparePrintJob runs the preparation pipeline over the print
 * window's job list and hands back the prepared waybills. PrintPreparedWaybills then prints a
 * batch of them. The user is told through the context's tell callback, and log lines carry the
 * context's process id. The waybill pointers that prepared receives belong to the window's job
 * list.
 */
#include "print/PrintJob.h"

#include "foundation/Elapsedtime.h"
#include "foundation/Iniconfig.h"
#include "foundation/Logger.h"
#include "foundation/utils.h"
#include "platform/TextCompare.h"
#include "print/Addresslabel.h"
#include "print/LabelBatch.h"
#include "print/LabelPrinter.h"
#include "print/PrintPipeline.h"
#include "print/PrintPreparation.h"
#include "store/Waybill.h"
#include "store/Waybilldb.h"

#include <algorithm>

bool PreparePrintJob(TPrintPreparation &window, const TAddressLabel &paper, int mode,
                     const TPrintJobContext &context, TLogger &logger,
                     std::vector<TWaybill *> &prepared)
{
    const auto log = [&](const char *level, const char *tag, const std::string &text) {
        logger.Write(level, context.processId, tag, text);
    };
    log("INFO", "7942", "準備列印託運單筆數:" + FormatNumber(window.WaybillCount()));
    // An empty list is reported and stops the job before the stopwatch, status line or pipeline
    // starts.
    if (window.WaybillCount() == 0) {
        context.tell("沒有託運單可列印。", platform::MsgIcon::Information, "列印託運單");
        return false;
    }
    TElapsedTime stopwatch;
    stopwatch.Start();
    context.progress.Status("開始列印託運單");

    TPrintPipelineOptions options;
    options.mode = mode;
    options.needsTrackingNumbers = paper.NeedsTrackingNumbers();
    options.stationEdition = context.stationEdition;
    options.cardRanges = context.cardRanges;
    options.payRanges = context.payRanges;
    options.openDatabase = context.openDatabase;
    const TPrintOutcome outcome = RunPrintPipeline(window, options);
    // The status line is cleared on failure and on cancel. A prepared job replaces it below with
    // the elapsed time.
    if (outcome != TPrintOutcome::Prepared)
        context.progress.Status({});
    if (outcome == TPrintOutcome::Failed) {
        log("ERROR", "8019", "列印準備工作發生錯誤，錯誤訊息:" + window.StatusText);
        // Only the two conflicts with printing elsewhere close the progress window and show the
        // status text. Any other failure is only logged.
        if (window.PrintedElsewhere || window.NumberInUse) {
            window.Progress().CloseWindow();
            context.tell(window.StatusText, platform::MsgIcon::Warning, "列印託運單");
            // The list shows rows that are no more: the user picks again from fresh ones.
            if (window.PrintedElsewhere && context.requery)
                context.requery();
        }
        return false;
    }
    if (outcome == TPrintOutcome::Cancelled) {
        log("INFO", "8026", "使用者中斷列印工作");
        return false;
    }
    // prepared is cleared only on success, so a failed or cancelled run leaves the caller's vector
    // untouched.
    prepared.clear();
    window.CopyWaybills(prepared);
    window.Progress().CloseWindow();
    const std::string elapsed = stopwatch.ElapsedText();
    context.progress.Status("準備列印資料共花費了 " + elapsed);
    log("INFO", "8038", "準備列印資料共花費了 " + elapsed);
    return true;
}

bool PrintPreparedWaybills(TLabelBatch &prepared, TLabelPrinter &printer,
                           const TLabelPrintSettings &settings, const TAddressLabel &paper,
                           const char *failureTag, bool forceDirect,
                           const TPrintJobContext &context, TLogger &logger)
{
    // Waybills whose dept_closeed matches "N" are dropped before printing. RemoveIf reports
    // whether it dropped any.
    const bool anyClosed = prepared.RemoveIf(
        [](const TWaybill &waybill) { return SameTextBytes(waybill.Get("dept_closeed"), "N"); });
    if (anyClosed)
        context.tell("列印的託運單中，收件地區已達配送限制，\n目前不提供列印，請於明日再列印寄件！",
                     platform::MsgIcon::Warning, {});
    // A batch left empty counts as success, because nothing failed to print.
    if (prepared.empty())
        return true;
    // The preview shows unless the caller forces direct printing or the directprint_mode setting
    // is "1".
    const bool preview =
        !forceDirect && !SameTextBytes(settings.directPrint->ReadString("directprint_mode"), "1");
    if (printer.Print(settings, paper, static_cast<int>(prepared.size()), preview))
        return true;
    logger.Write("INFO", context.processId, failureTag, "列印工作失敗");
    // The database step has stored them as printed; only the labels are missing.
    context.tell("託運單已經存入資料庫，但是標籤沒有印出來。\n請到 [已列印] 頁籤勾選這些託運單後重新列印。",
                 platform::MsgIcon::Error, "列印託運單");
    return false;
}
