/*
 * Refuses a batch-page selection that has no chosen batch, telling the user so in an information
 * box.
 */
#include "ReportServices.h"

#include "ReportSelection.h"

bool CheckReportBatch(const TReportSelection &selection, const TReportServices &services)
{
    if (selection.byBatch && !selection.batchChosen) {
        services.showBox(reporttext::ChooseBatch, platform::MsgIcon::Information, {});
        return false;
    }
    return true;
}
