// The print of the waybills typed in by hand: the checked rows of the list,
// each split over its labels, through the print page's preparation.
#include "gui/entry/EntryPage.h"

#include "gui/widgets/PageHost.h"
#include "app/Settings.h"
#include "app/WorkState.h"
#include "app/StartFacts.h"
#include "app/Connections.h"
#include "app/PrintWorkspace.h"
#include "gui/widgets/MainFrmWidgets.h"
#include "app/WaybillListModel.h"
#include "foundation/Iniconfig.h"
#include "print/Addresslabel.h"
#include "gui/print/PrintWaybillFrm.h"
#include "gui/print/MainFrmPrintScope.h"
#include "gui/print/PrintPage.h"
#include "store/Waybill.h"

#include <QToolBar>

// This returns false only when no paper is selected. Every other path returns true, including the
// case with nothing checked and a failed preparation, so a caller such as PrintSavedOrders goes on
// to reset the list.
bool TEntryPage::PrintEnteredWaybills()
{
    if (m_list.Rows()->CheckedCount() == 0) {
        m_form.ShowBox("您必須選取 1 筆或多筆託運單才能列印。\n(請勾選託運單前面的核取方塊讓託運單被選取。)",
                       platform::MsgIcon::Information, "列印託運單");
        return true;
    }
    const std::unique_ptr<TAddressLabel> paper =
        SelectedPaper(*m_settings.Configuration().PaperIdSection, m_print, m_list.Panel());
    if (!paper)
        return false;

    // The scope owns the Copies the jobs are split into, so those jobs live only until it ends.
    TPrintCommandScope scope(m_ui, m_workState.Work(), m_printing.LabelBatch(), m_print);
    m_ui.PrintWaybillForm->ClearWaybills();
    m_ui.PrintWaybillForm->BatchAccount = m_settings.Configuration().CurrentSection->ReadString("account_id");
    // Each checked row is split into its label jobs on the chosen paper.
    for (int i = 0; i < m_list.Rows()->rowCount(); ++i)
        if (const TWaybill *waybill =
                m_list.Rows()->IsChecked(i) ? m_list.Rows()->Waybill(i) : nullptr)
            m_print.AddSplitJobs(*waybill, paper.get(), scope.Copies, "11953");
    for (const auto &job : scope.Copies)
        m_ui.PrintWaybillForm->AddWaybill(job.get());
    m_ui.WaybillToolBar->setEnabled(false);
    if (!m_print.PreparePrintJob(paper.get(), 0))
        return true;
    scope.LeaveUploadToReport();
    m_print.PrintPreparedWaybills(paper.get(), "12014", false);
    // Rows are removed from the list only after the print call has been made.
    m_list.Rows()->RemoveCheckedRows();
    m_list.ShowWaybillCount();
    return true;
}
