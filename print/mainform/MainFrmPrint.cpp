// The main window's print command and the job preparation shared by every
// print road.
#include "print/mainform/PrintPage.h"

#include "app/MainFormCore.h"
#include "app/MainUnit.h"
#include "app/mainform/WaybillListPage.h"

#include "foundation/Iniconfig.h"
#include "foundation/Listviewex.h"
#include "platform/TextCompare.h"
#include "foundation/TimerThread.h"
#include "foundation/utils.h"
#include "app/WaybillListModel.h"
#include "print/Addresslabel.h"
#include "print/CollectSplit.h"
#include "print/PaymentRange.h"
#include "print/PrintJob.h"
#include "print/PrintPipeline.h"
#include "print/mainform/MainFrmPrintScope.h"
#include "print/PrintWaybillFrm.h"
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

#include <algorithm>

namespace {

// Strips every ASCII space from the receiver address of the listed record itself, not a copy, so
// the list row and every job copied from it afterwards carry the stripped address; other
// whitespace is left as it is.
void RemoveSpaces(TWaybill &waybill)
{
    std::string address = waybill.Get("receiver_address");
    std::erase(address, ' ');
    waybill.Set("receiver_address", address);
}

// True only for paper codes 120 through 123 inclusive; for these papers AddSplitJobs asks the
// split to keep the collect amount whole.
bool KeepsWholeAmount(const TAddressLabel &paper)
{
    const int code = paper.GetCode();
    return code >= 120 && code <= 123;
}

std::uint32_t ToUnsigned(std::int64_t value)
{
    // Clamping before narrowing makes a negative value 0 and saturates a value above UINT32_MAX
    // instead of wrapping; for example -5 gives 0.
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(value, 0, UINT32_MAX));
}

} // namespace

void TPrintPage::SetSplitPiece(bool keepWhole, std::uint32_t &remaining, TWaybill *waybill,
                               std::uint32_t &pieceCount, std::uint32_t &pieceIndex)
{
    // A new TSplitPieces is built on each call; the amount still to spread and the piece counters
    // live in the caller's variables, passed by reference, so they carry over from one piece to
    // the next.
    TSplitPieces(m_form.CollectLimit, m_form.PcName, MainLogger(), m_form.ProcessId)
        .Set(keepWhole, remaining, *waybill, pieceCount, pieceIndex);
}

bool TPrintPage::AddSplitJobs(const TWaybill &listed, const TAddressLabel *paper,
                              std::vector<std::unique_ptr<TWaybill>> &jobs, const char *splitTag)
{
    // A scan (no paper) splits only a collect amount and never keeps it whole.
    const bool scanned = paper == nullptr;
    const std::int64_t quantity = WholeNumberAs<std::int64_t>(listed.Get("quantity"));
    const std::int64_t amount = LeadingWholeNumber(listed.Get("product_price"));
    const bool keepWhole = !scanned && KeepsWholeAmount(*paper);
    // When the quantity cannot carry the amount, no job is added for this waybill and the caller
    // gets false after the log line and the warning box.
    if (!TCollectSplit(quantity, amount, m_form.CollectLimit, keepWhole).CarriesWholeAmount()) {
        // A label may carry at most the limit: what the labels cannot carry
        // would never be collected.
        m_form.Log("WARN", "8171",
                   "代收金額超過可拆單金額,未列印,代收金額:" + FormatNumber(amount) + ",拆單數量:" +
                       FormatNumber(quantity) + ",waybill.id=" + listed.Get("id"));
        m_form.ShowBox("託運單 " + listed.Get("order_no") + " (" + listed.Get("receiver_name") +
                           ") 的代收金額 " + FormatNumber(amount) + " 元超過 " + FormatNumber(quantity) +
                           " 件可代收的金額 (每件最多 " + FormatNumber(m_form.CollectLimit) +
                           " 元)，這張託運單沒有列印。\n請增加件數後再列印。",
                       platform::MsgIcon::Warning, "列印託運單");
        return false;
    }
    // The remaining amount starts at the whole collect amount, and each SetSplitPiece call draws
    // it down for the piece it fills.
    std::uint32_t remaining = ToUnsigned(amount);
    std::uint32_t pieceCount = 0, pieceIndex = 0;
    // Piece numbering starts only for more than one piece, and for a scan only when there is an
    // amount to collect; for example, quantity 3 and amount 0 on paper give pieceCount 3 and
    // pieceIndex 1, while the same scan leaves both at 0 and logs nothing.
    if (quantity > 1 && (!scanned || amount != 0)) {
        pieceCount = ToUnsigned(quantity);
        pieceIndex = 1;
    }
    if (pieceCount != 0)
        m_form.Log("INFO", splitTag,
                   "代收金額:" + FormatNumber(remaining) + ",拆單數量:" + FormatNumber(pieceCount) +
                       ",waybill.id=" + listed.Get("id"));
    // The pieces come from a working copy, so the listed record keeps its
    // amount, pieces and id for a later print.
    TWaybill piece(listed);
    // One job is made per piece; a quantity of zero or less adds no job but still returns true.
    for (std::int64_t j = 1; j <= quantity; ++j) {
        // Only the first job keeps the listed record's id.
        if (j > 1)
            piece.Set("id", "");
        SetSplitPiece(keepWhole, remaining, &piece, pieceCount, pieceIndex);
        if (scanned)
            piece.Set("is_barcode_mode", "1");
        // Each job is a snapshot of the working copy at this point, and the copy is changed again
        // for the next piece.
        jobs.push_back(std::make_unique<TWaybill>(piece));
    }
    return true;
}

// Hands the window's state to the shared preparation, which fills m_form.PrintWaybills; the
// callbacks capture this, and the two range sections are lent, not owned, so they must outlive the
// call.
bool TPrintPage::PreparePrintJob(TAddressLabel *paper, int mode)
{
    TPrintJobContext context;
    context.stationEdition = m_form.IsAccountAgent;
    context.cardRanges = m_form.RangeVisaModeSection.get();
    context.payRanges = m_form.RangePayModeSection.get();
    context.openDatabase = [this] { return m_form.OpenOwnWaybillDb(); };
    context.processId = m_form.ProcessId;
    context.tell = [this](const std::string &text, platform::MsgIcon icon,
                          const std::string &caption, platform::MsgButtons buttons) {
        return m_form.ShowBox(text, icon, caption, buttons);
    };
    context.showStatus = [this](const std::string &text) {
        m_form.StatusTextPanel->setText(QString::fromStdString(text));
    };
    context.requery = [this] {
        m_form.WaybillListPage().WaybillQueryButtonClick(m_form.WaybillQueryButton);
    };
    return ::PreparePrintJob(*m_form.PrintWaybillForm, *paper, mode, context, MainLogger(),
                             m_form.PrintWaybills);
}

bool TPrintPage::PrintPreparedWaybills(TAddressLabel *paper, const char *failureTag,
                                       bool forceDirect)
{
    // remove_if keeps the order of the waybills it leaves and moves those whose dept_closeed is
    // "N" to the end, where erase drops them; one warning covers all of them.
    const auto closed = std::remove_if(m_form.PrintWaybills.begin(), m_form.PrintWaybills.end(),
                                       [](const TWaybill *waybill) {
                                           return SameTextBytes(waybill->Get("dept_closeed"), "N");
                                       });
    const bool anyClosed = closed != m_form.PrintWaybills.end();
    m_form.PrintWaybills.erase(closed, m_form.PrintWaybills.end());
    if (anyClosed)
        m_form.ShowBox("列印的託運單中，收件地區已達配送限制，\n目前不提供列印，請於明日再列印寄件！",
                       platform::MsgIcon::Warning);
    // With nothing left after the filter there is no report to run, and this counts as success.
    if (m_form.PrintWaybills.empty())
        return true;
    // Preview is used unless the caller forces direct printing or the stored directprint_mode is
    // "1".
    const bool preview =
        !forceDirect &&
        !SameTextBytes(m_form.DirectPrintModeSection->ReadString("directprint_mode"), "1");
    if (PrintWaybillReport(paper, static_cast<int>(m_form.PrintWaybills.size()), preview))
        return true;
    // The failure is logged under the caller's tag, and the caller gets false.
    m_form.Log("INFO", failureTag, "列印工作失敗");
    // The database step has stored them as printed; only the labels are missing.
    m_form.ShowBox("託運單已經存入資料庫，但是標籤沒有印出來。\n請到 [已列印] 頁籤勾選這些託運單後重新列印。",
                   platform::MsgIcon::Error, "列印託運單");
    return false;
}

void TPrintPage::PrintWaybillButtonClick(QObject *)
{
    const int checked = m_form.WaybillList->CheckedCount();
    if (checked == 0) {
        m_form.ShowBox("您必須選取 1 筆或多筆託運單才能列印。\n(請勾選託運單前面的核取方塊讓託運單被選取。)",
                       platform::MsgIcon::Information, "列印託運單");
        return;
    }
    const std::unique_ptr<TAddressLabel> paper = SelectedPaper(m_form);
    if (!paper)
        return;
    if (m_form.ShowBox("託運單紙張 : " + paper->GetText() + "託運單\n\n總共勾選了 " +
                           FormatNumber(checked) + " 張託運單\n\n現在是否要列印?",
                       platform::MsgIcon::Question, "列印託運單",
                       platform::MsgButtons::YesNo) != platform::MsgAnswer::Yes)
        return;

    // The scope must exist before the print form is touched: its destructor re-enables the tool
    // bar, clears the label batch and empties the print form's list on every exit, including the
    // early returns below. That clearing runs before Copies, which own the waybills the form
    // points at, is freed.
    TPrintCommandScope scope(m_form);
    m_form.PrintWaybillForm->ClearWaybills();
    m_form.PrintWaybillForm->BatchAccount = m_form.CurrentSection->ReadString("account_id");
    const int tab = m_form.TabControl1->currentIndex();
    for (int i = 0; i < m_form.WaybillList->rowCount(); ++i) {
        // On tab 2 no row is taken, so nothing is queued from that tab.
        TWaybill *waybill =
            m_form.WaybillList->IsChecked(i) && tab != 2 ? m_form.WaybillList->Waybill(i) : nullptr;
        if (!waybill)
            continue;
        RemoveSpaces(*waybill);
        // Tab 1 queues each waybill as one unsplit copy; the other tabs split it into piece jobs.
        if (tab == 1)
            scope.Copies.push_back(std::make_unique<TWaybill>(*waybill));
        else
            AddSplitJobs(*waybill, paper.get(), scope.Copies, "8170");
    }
    // The print form gets raw pointers; the scope's Copies keep them alive.
    for (const auto &copy : scope.Copies)
        m_form.PrintWaybillForm->AddWaybill(copy.get());

    // The print buttons sit on the waybill tool bar; it stays out of reach
    // while the steps let events run.
    m_form.WaybillToolBar->setEnabled(false);
    // Mode 0 is passed for tab 0 and mode 1 for every other tab; if preparation fails, the scope
    // restores the window.
    if (!PreparePrintJob(paper.get(), tab == 0 ? 0 : 1))
        return;
    scope.LeaveUploadToReport();
    // The print result is not checked, so the list is refreshed below either way.
    PrintPreparedWaybills(paper.get(), "8231", false);
    if (tab == 0) {
        // On tab 0 the printed rows leave the list; on the other tabs the query runs again, and it
        // runs once more at the end for every tab.
        m_form.WaybillList->RemoveCheckedRows();
        m_form.ShowWaybillCount();
    } else {
        m_form.WaybillListPage().WaybillQueryButtonClick(m_form.WaybillQueryButton);
    }
    m_form.WaybillListPage().WaybillQueryButtonClick(m_form.WaybillQueryButton);
}
