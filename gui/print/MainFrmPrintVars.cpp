// The main window's paper choice and the print keys of a waybill, with the
// download of its QR image.
#include "gui/print/PrintPage.h"

#include "gui/widgets/PageHost.h"
#include "app/Session.h"
#include "gui/list/WaybillListPanel.h"
#include "gui/list/WaybillListPage.h"

#include "platform/AppFolder.h"
#include "print/PaperKind.h"
#include "print/WaybillPrintPreparer.h"
#include "print/WaybillPrintVars.h"

#include <QComboBox>

int TPrintPage::GetSelectedPaperType()
{
    const int index = m_list.Panel().PaperTypeBox()->currentIndex();
    return SelectedPaperKind(*m_session.Configuration().PaperTypeSection, index, m_form.Boxes());
}

std::string TPrintPage::CollectAmountCaption(const std::string &amount)
{
    return ::CollectAmountCaption(amount);
}

void TPrintPage::PrepareWaybillPrintVars(TWaybill *waybill)
{
    const TWaybillPrintPreparer preparer(m_session.Configuration(), m_session.Work().UnderWay(TBusy::Reporting),
                                         platform::AppFolder() + "QRCodeImg/");
    preparer.Prepare(*waybill);
}
