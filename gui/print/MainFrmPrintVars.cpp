// The main window's paper choice and the print keys of a waybill, with the
// download of its QR image.
#include "gui/print/PrintPage.h"

#include "gui/widgets/PageHost.h"
#include "app/Settings.h"
#include "app/WorkState.h"
#include "app/StartFacts.h"
#include "app/PrintWorkspace.h"
#include "gui/list/WaybillListPanel.h"
#include "gui/list/WaybillListPage.h"

#include "platform/AppFolder.h"
#include "print/PaperKind.h"
#include "print/WaybillPrintPreparer.h"
#include "print/WaybillPrintVars.h"

#include <QComboBox>

// The paper kind is chosen by the position of the paper type list's current entry, read against
// the configuration's paper type section; the form's message boxes are handed along for
// SelectedPaperKind to use.
int TPrintPage::GetSelectedPaperType()
{
    const int index = m_list.Panel().PaperTypeBox()->currentIndex();
    return SelectedPaperKind(*m_settings.Configuration().PaperTypeSection, index, m_form.Boxes());
}

std::string TPrintPage::CollectAmountCaption(const std::string &amount)
{
    return ::CollectAmountCaption(amount);
}

// waybill must not be null, as it is dereferenced.
void TPrintPage::PrepareWaybillPrintVars(TWaybill *waybill)
{
    // The preparer is given the configuration, whether reporting is under way now, and the QR
    // image folder below the application folder.
    const TWaybillPrintPreparer preparer(m_settings.Configuration(),
                                         m_workState.Work().UnderWay(TBusy::Reporting),
                                         platform::AppFolder() + "QRCodeImg/");
    // The waybill is filled in place, so the caller's object carries the print keys afterwards.
    preparer.Prepare(*waybill);
}
