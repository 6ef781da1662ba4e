// Extra labels of one printed waybill: new pieces of the same shipment with
// their own numbers, prepared and stored like any print job.
#include "gui/print/PrintPage.h"

#include "gui/widgets/PageHost.h"
#include "app/Settings.h"
#include "app/WorkState.h"
#include "app/StartFacts.h"
#include "app/PrintWorkspace.h"
#include "gui/widgets/MainFrmWidgets.h"

#include "gui/list/WaybillListPage.h"
#include "app/WaybillListModel.h"
#include "gui/widgets/Extinputquery.h"
#include "foundation/Iniconfig.h"
#include "gui/widgets/Listviewex.h"
#include "foundation/utils.h"
#include "platform/Clock.h"
#include "print/Addresslabel.h"
#include "print/ExtraCopy.h"
#include "gui/print/MainFrmPrintScope.h"
#include "print/PaymentRange.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>

void TPrintPage::DuplicateButtonClick(QObject *)
{
    int checked = 0;
    TWaybill *waybill = nullptr;
    // Counting stops at two, which is enough to tell one checked row from many; waybill keeps the
    // last checked row that has a waybill.
    for (int i = 0; i < m_list.Rows()->rowCount() && checked < 2; ++i) {
        if (!m_list.Rows()->IsChecked(i))
            continue;
        ++checked;
        if (TWaybill *listed = m_list.Rows()->Waybill(i))
            waybill = listed;
    }
    if (checked != 1 || !waybill) {
        m_form.ShowBox("只能勾選 1 筆託運單追加張數", platform::MsgIcon::Error, "追加列印託運單");
        return;
    }
    std::string quantity = "1", name;
    TExtraCopyRequest request;
    // When product_price is above zero, the query also offers a box for keeping the collect
    // amount, whose answer goes into request.keepCollect.
    const bool asked =
        WholeNumberAs<int>(waybill->Get("product_price")) > 0
            ? ExtInputQueryPairCheck("追加託運單", "輸入張數:", quantity, "追加的託運單要有代收金額",
                                     request.keepCollect, "輸入品名:", name)
            : ExtInputQueryPair("追加託運單", "輸入張數:", quantity, "輸入品名:", name);
    if (!asked)
        return;
    request.count = WholeNumberAs<int>(quantity);
    request.nameSuffix = name;
    // Any count below 1 after conversion is refused before printing starts.
    if (request.count < 1) {
        m_form.ShowBox("追加列印張數最少要 1 張", platform::MsgIcon::Error, "追加列印託運單");
        return;
    }

    // Whichever way this function returns, the scope re-enables the tool bar and clears the batch
    // and the form.
    TPrintCommandScope scope(m_ui, m_workState.Work(), m_printing.LabelBatch(), *this);
    m_ui.PrintWaybillForm->ClearWaybills();
    const QDate today = platform::Now().date();
    std::string address = waybill->Get("receiver_address");
    // Spaces are removed from the listed waybill's own receiver address, before the copies are
    // made from it.
    std::erase(address, ' ');
    waybill->Set("receiver_address", address);
    for (int i = 0; i < request.count; ++i) {
        scope.Copies.push_back(
            std::make_unique<TWaybill>(MakeExtraCopy(*waybill, request, i, m_facts.ComputerName(), today)));
        m_ui.PrintWaybillForm->AddWaybill(scope.Copies.back().get());
    }
    m_ui.PrintWaybillForm->RunPostalCodeStep(m_settings.Configuration().RangeVisaModeSection.get(),
                                             m_settings.Configuration().RangePayModeSection.get());
    // The print text step runs only when the postal code step has not failed.
    if (!m_ui.PrintWaybillForm->Failed)
        m_ui.PrintWaybillForm->RunPrintTextStep(true);

    const std::unique_ptr<TAddressLabel> paper =
        SelectedPaper(*m_settings.Configuration().PaperIdSection, *this, m_list.Panel());
    if (!paper)
        return;

    m_ui.WaybillToolBar->setEnabled(false);
    // Mode 2 prepares the job for the extra copies; if preparation fails, the scope still restores
    // the tool bar on return.
    if (!PreparePrintJob(paper.get(), 2))
        return;
    PrintPreparedWaybills(paper.get(), "8456", false);
    emit WaybillsStored();
}
