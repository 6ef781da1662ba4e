// The database page's re-send of failed uploads: waybills whose upload
// failed twice, created in the chosen range, go back into the upload queue.
#include "gui/gateway/UploadPage.h"

#include "gui/widgets/PageHost.h"
#include "app/Settings.h"
#include "app/WorkState.h"
#include "app/StartFacts.h"
#include "app/Connections.h"
#include "gui/widgets/MainFrmWidgets.h"
#include "app/MainUnit.h"

#include "gateway/FailedResend.h"
#include "store/Waybilldb.h"

#include <QDateTimeEdit>

void TUploadPage::ReVeskButtonClick(QObject *)
{
    TFailedResend(
        *m_connections.Database(), [this] { return m_form.OpenOwnWaybillDb(); }, MainLogger(),
        m_facts.ProcessId(), m_form.Boxes())
        .Run(m_ui.ReVeskDatePicker_S->date(), m_ui.ReVeskDatePicker_E->date());
}
