// The database page's re-send of failed uploads: waybills whose upload
// failed twice, created in the chosen range, go back into the upload queue.
#include "app/MainFrm.h"
#include "app/MainUnit.h"

#include "gateway/FailedResend.h"
#include "store/Waybilldb.h"

#include <QDateTimeEdit>

void TMainForm::ReVeskButtonClick(QObject *)
{
    TFailedResend(*WaybillDb, [this] { return OpenOwnWaybillDb(); }, MainLogger(), ProcessId, this)
        .Run(ReVeskDatePicker_S->date(), ReVeskDatePicker_E->date());
}
