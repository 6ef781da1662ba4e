// The main window's print command, and forwarders to the print services that
// split, prepare and print the jobs of every print road.
#include "gui/print/PrintPage.h"

#include "gui/widgets/PageHost.h"
#include "app/Settings.h"
#include "app/WorkState.h"
#include "app/StartFacts.h"
#include "app/PrintWorkspace.h"
#include "gui/widgets/MainFrmWidgets.h"
#include "gui/list/WaybillListPanel.h"
#include "app/MainUnit.h"
#include "gui/list/WaybillListPage.h"

#include "foundation/Iniconfig.h"
#include "gui/widgets/Listviewex.h"
#include "foundation/TimerThread.h"
#include "foundation/utils.h"
#include "app/WaybillListModel.h"
#include "print/Addresslabel.h"
#include "print/CollectSplit.h"
#include "print/LabelPrinter.h"
#include "print/PrintJob.h"
#include "gui/print/MainFrmPrintScope.h"
#include "gui/print/PrintWaybillFrm.h"
#include "print/SplitJobs.h"
#include "store/Waybill.h"
#include "store/Waybilldb.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>
#include <QTreeView>


namespace {

// Removes every space from the receiver address in place.
void RemoveSpaces(TWaybill &waybill)
{
    std::string address = waybill.Get("receiver_address");
    std::erase(address, ' ');
    waybill.Set("receiver_address", address);
}

} // namespace

void TPrintPage::SetSplitPiece(bool keepWhole, std::uint32_t &remaining, TWaybill *waybill,
                               std::uint32_t &pieceCount, std::uint32_t &pieceIndex)
{
    // A TSplitPieces is built on each call from the collect limit, computer name, logger and
    // process id; Set updates remaining, pieceCount and pieceIndex through the references.
    TSplitPieces(m_settings.CollectLimit(), m_facts.ComputerName(), MainLogger(), m_facts.ProcessId())
        .Set(keepWhole, remaining, *waybill, pieceCount, pieceIndex);
}

bool TPrintPage::AddSplitJobs(const TWaybill &listed, const TAddressLabel *paper,
                              std::vector<std::unique_ptr<TWaybill>> &jobs, const char *splitTag)
{
    const TSplitPieces pieces(m_settings.CollectLimit(), m_facts.ComputerName(), MainLogger(),
                              m_facts.ProcessId());
    // The free function appends the split jobs to jobs, and its result is passed back unchanged.
    return ::AddSplitJobs(listed, paper, pieces, MainLogger(), m_facts.ProcessId(), m_form.Boxes(), jobs,
                          splitTag);
}

TPrintJobContext TPrintPage::PrintJobContext()
{
    TPrintJobContext context;
    // Station edition follows the account agent mode.
    context.stationEdition = m_workState.Modes().IsAccountAgent;
    context.cardRanges = m_settings.Configuration().RangeVisaModeSection.get();
    context.payRanges = m_settings.Configuration().RangePayModeSection.get();
    // The database is opened through the host only when the job code calls this hook.
    context.openDatabase = [this] { return m_form.OpenOwnWaybillDb(); };
    context.processId = m_facts.ProcessId();
    context.tell = m_form.Boxes();
    context.progress.status = [this](const std::string &text) {
        m_ui.StatusTextPanel->setText(QString::fromStdString(text));
    };
    // Requery is passed on as a WaybillsStored signal.
    context.requery = [this] {
        emit WaybillsStored();
    };
    return context;
}

bool TPrintPage::PreparePrintJob(TAddressLabel *paper, int mode)
{
    std::vector<TWaybill *> prepared;
    // On success the batch takes the prepared waybills; on failure it is left as it was.
    if (!::PreparePrintJob(*m_ui.PrintWaybillForm, *paper, mode, PrintJobContext(), MainLogger(), prepared))
        return false;
    m_printing.LabelBatch().Assign(std::move(prepared));
    return true;
}

bool TPrintPage::PrintPreparedWaybills(TAddressLabel *paper, const char *failureTag,
                                       bool forceDirect)
{
    return ::PrintPreparedWaybills(m_printing.LabelBatch(), LabelPrinter(), LabelPrintSettings(), *paper,
                                   failureTag, forceDirect, PrintJobContext(), MainLogger());
}

void TPrintPage::PrintWaybillButtonClick(QObject *)
{
    // With no checked rows the user is told and nothing is printed.
    const int checked = m_list.Rows()->CheckedCount();
    if (checked == 0) {
        m_form.ShowBox("您必須選取 1 筆或多筆託運單才能列印。\n(請勾選託運單前面的核取方塊讓託運單被選取。)",
                       platform::MsgIcon::Information, "列印託運單");
        return;
    }
    const std::unique_ptr<TAddressLabel> paper =
        SelectedPaper(*m_settings.Configuration().PaperIdSection, *this, m_list.Panel());
    if (!paper)
        return;
    // Printing goes on only when the user answers Yes to the count and paper question.
    if (m_form.ShowBox("託運單紙張 : " + paper->GetText() + "託運單\n\n總共勾選了 " +
                           FormatNumber(checked) + " 張託運單\n\n現在是否要列印?",
                       platform::MsgIcon::Question, "列印託運單",
                       platform::MsgButtons::YesNo) != platform::MsgAnswer::Yes)
        return;

    TPrintCommandScope scope(m_ui, m_workState.Work(), m_printing.LabelBatch(), *this);
    m_ui.PrintWaybillForm->ClearWaybills();
    // The batch account is read from the current section's account_id.
    m_ui.PrintWaybillForm->BatchAccount = m_settings.Configuration().CurrentSection->ReadString("account_id");
    const int tab = m_list.Panel().Tab();
    for (int i = 0; i < m_list.Rows()->rowCount(); ++i) {
        TWaybill *waybill =
            m_list.Rows()->IsChecked(i) && tab != 2 ? m_list.Rows()->Waybill(i) : nullptr;
        if (!waybill)
            continue;
        RemoveSpaces(*waybill);
        // Tab 1 prints a plain copy of each waybill; the other tabs may split a waybill into
        // several jobs through AddSplitJobs, tagged 8170.
        if (tab == 1)
            scope.Copies.push_back(std::make_unique<TWaybill>(*waybill));
        else
            AddSplitJobs(*waybill, paper.get(), scope.Copies, "8170");
    }
    for (const auto &copy : scope.Copies)
        m_ui.PrintWaybillForm->AddWaybill(copy.get());

    // The print buttons sit on the waybill tool bar; it stays out of reach
    // while the steps let events run.
    m_ui.WaybillToolBar->setEnabled(false);
    // Mode 0 is used on tab 0 and mode 1 on the other tabs.
    if (!PreparePrintJob(paper.get(), tab == 0 ? 0 : 1))
        return;
    // The upload hold passes to the report only after the job is prepared, and the printer hooks
    // release it later.
    scope.LeaveUploadToReport();
    PrintPreparedWaybills(paper.get(), "8231", false);
    if (tab == 0) {
        // Tab 0 drops the printed rows and updates the count; the other tabs emit WaybillsStored
        // here as well as below.
        m_list.Rows()->RemoveCheckedRows();
        m_list.ShowWaybillCount();
    } else {
        emit WaybillsStored();
    }
    emit WaybillsStored();
}
