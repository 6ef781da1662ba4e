// Scan-to-print mode: each scanned code prints the first listed waybill whose
// chosen field holds it, straight to the printer, and takes its row away.
#include "gui/print/PrintPage.h"

#include "gui/widgets/PageHost.h"
#include "app/Settings.h"
#include "app/WorkState.h"
#include "app/StartFacts.h"
#include "app/PrintWorkspace.h"
#include "gui/widgets/MainFrmWidgets.h"
#include "gui/list/WaybillListPanel.h"
#include "gui/list/WaybillListPage.h"

#include "app/EventWatcher.h"
#include "app/WaybillListModel.h"
#include "foundation/Iniconfig.h"
#include "gui/widgets/Listviewex.h"
#include "foundation/BusyCoordinator.h"
#include "platform/TextCompare.h"
#include "foundation/TimerThread.h"
#include "foundation/utils.h"
#include "gui/print/MainFrmPrintScope.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QToolBar>
#include <QTreeView>

namespace {

// Shown in blue whenever the mode waits for the next code, both on entry and after any code that
// matched a row.
const char *const kLeaveHint = "請按下 [Esc] 鍵離開掃描印單模式";

// The colour is set on a copy of the label's palette, which is then put back before the text
// changes.
void ShowColoured(QLabel *label, const QColor &colour, const std::string &text)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->setText(QString::fromStdString(text));
}

// One scan: the scan-in-progress flag, and the copies that the print
// vector and the job list hold until the scan ends.
class TScanScope {
public:
    // The ScanPrinting hold lasts as long as the scope; the destructor body runs while it is still
    // held.
    TScanScope(TBusyCoordinator &busy, TLabelBatch &printWaybills, TPrintWaybillForm &printForm)
        : m_printWaybills(printWaybills), m_printForm(printForm), m_busy(busy.Hold(TBusy::ScanPrinting))
    {
    }
    // The print vector and the job list are emptied before the Copies member is destroyed, so
    // neither keeps pointers to freed copies.
    ~TScanScope()
    {
        m_printWaybills.Clear();
        m_printForm.ClearWaybills();
    }
    TScanScope(const TScanScope &) = delete;
    TScanScope &operator=(const TScanScope &) = delete;

    // Owns the waybills that the job list is given by pointer; declared first, so it is destroyed
    // last, after the busy hold ends.
    std::vector<std::unique_ptr<TWaybill>> Copies;

private:
    TLabelBatch &m_printWaybills;
    TPrintWaybillForm &m_printForm;
    const TBusyHold m_busy;
};

} // namespace

void TPrintPage::BindScanPrint()
{
    // Ticking or unticking in code counts as a click, as the key handler relies on.
    connect(m_list.Panel().ScanPrintBox(), &QCheckBox::toggled, this,
            [this] { BarcodeCheckBoxClick(m_list.Panel().ScanPrintBox()); });
    // Expanding lets the edit fill the toolbar's free width, up to the cap that
    // BarcodeToolBarResize sets.
    m_ui.BarcodeEdit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Focus leaving the edit and the toolbar resizing are routed to the two handlers below.
    new TEventWatcher(m_ui.BarcodeEdit, QEvent::FocusOut,
                      [this] { BarcodeEditExit(m_ui.BarcodeEdit); });
    new TEventWatcher(m_ui.BarcodeToolBar, QEvent::Resize,
                      [this] { BarcodeToolBarResize(m_ui.BarcodeToolBar); });
}

void TPrintPage::BarcodeCheckBoxClick(QObject *)
{
    // Unticking only restores the controls; the scan-mode flag, the upload pause and the gateway
    // hold taken on entry are not touched here.
    if (!m_list.Panel().ScanPrintBox()->isChecked()) {
        m_ui.BarcodeEdit->setEnabled(false);
        m_ui.MenuToolBar->setEnabled(true);
        m_list.Panel().Tabs()->setEnabled(true);
        return;
    }
    m_ui.BarcodeEdit->setEnabled(true);
    m_ui.MenuToolBar->setEnabled(false);
    m_list.Panel().Tabs()->setEnabled(false);
    m_form.Log("INFO", "9882", "進入掃描印單模式");
    // Entering marks scan mode in the work state before the upload is paused and the gateway is
    // held.
    m_workState.SetMode(&TBusyState::IsScanMode, true);
    // The upload stays paused past the scan mode, until the clock or the
    // waybill page lets it go.
    m_workState.Work().PauseUpload();
    // The Gateway hold stays in m_scanMode until EndScanMode releases it.
    m_scanMode = m_workState.Work().Hold(TBusy::Gateway);
    m_form.ShowBox("請按下 [Esc] 鍵離開掃描印單模式。\n\n(PS.掃描印單模式不自動上傳Vesk)",
                   platform::MsgIcon::Information);
    ShowColoured(m_ui.WaybillLabel, QColor(0, 0, 255), kLeaveHint);
    // List view updates are suspended while the toolbar is shown and the edit is cleared and
    // focused.
    m_list.Panel().View()->setUpdatesEnabled(false);
    m_ui.BarcodeToolBar->show();
    m_ui.BarcodeEdit->clear();
    m_ui.BarcodeEdit->setFocus();
    m_list.Panel().View()->setUpdatesEnabled(true);
}

void TPrintPage::BarcodeEditExit(QObject *)
{
    // While the mode is on, focus is pulled back so that scanner input keeps landing in the edit.
    if (m_list.Panel().ScanPrintBox()->isChecked())
        m_ui.BarcodeEdit->setFocus();
}

// Example: a contents width of 400 and a label width of 120 give a cap of 280; a label wider than
// the bar gives 0.
void TPrintPage::BarcodeToolBarResize(QObject *)
{
    // A cap, not a fixed width: the edit must never widen the bar itself.
    m_ui.BarcodeEdit->setMaximumWidth(std::max(0, m_ui.BarcodeToolBar->contentsRect().width() -
                                                        m_ui.BarcodeLabel->width()));
}

// Only the first row whose configured field equals the scanned text is used.
void TPrintPage::PrintByBarcode(const std::string &scanned)
{
    // The scope clears the print vector and the job list on every way out of this method.
    TScanScope scope(m_workState.Work(), m_printing.LabelBatch(), *m_ui.PrintWaybillForm);
    m_ui.PrintWaybillForm->ClearWaybills();
    // The field compared is the current section's "barcode" key, the same key that the print
    // options tab shows in its barcode list.
    const std::string field = m_settings.Configuration().CurrentSection
                                  ? m_settings.Configuration().CurrentSection->ReadString("barcode")
                                  : "";
    // A negative row means no match; match then stays null and matchId stays 0.
    const int row = m_list.Rows()->FindRow(field, scanned);
    TWaybill *match = row >= 0 ? m_list.Rows()->Waybill(row) : nullptr;
    // The id is kept instead of the row number, because rows can move while printing.
    const std::int64_t matchId = row >= 0 ? m_list.Rows()->Id(row) : 0;
    if (match) {
        TWaybill &waybill = *match;
        // A waybill that already has a tracking number prints as one copy marked as a barcode-mode
        // copy. One without a number is split by AddSplitJobs, with no paper, but only on the
        // first tab. On other tabs nothing is added and zero labels are logged.
        if (!waybill.Get("tracking_number").empty()) {
            scope.Copies.push_back(std::make_unique<TWaybill>(waybill));
            scope.Copies.back()->Set("is_barcode_mode", "1");
        } else if (m_list.Panel().Tab() == 0) {
            AddSplitJobs(waybill, nullptr, scope.Copies, "10155");
        }
        m_facts.Log("INFO", "10179",
                    "掃描條碼 " + scanned + " 準備列印 " + FormatNumber(scope.Copies.size()) + " 張託運單");
        for (const auto &copy : scope.Copies)
            m_ui.PrintWaybillForm->AddWaybill(copy.get());
        const std::unique_ptr<TAddressLabel> paper =
            SelectedPaper(*m_settings.Configuration().PaperIdSection, *this, m_list.Panel());
        // The paper comes from the paper id section. Mode 3 with forceDirect skips the preview. If
        // there is no paper or the preparation fails, nothing prints and the row stays listed.
        if (paper && PreparePrintJob(paper.get(), 3)) {
            PrintPreparedWaybills(paper.get(), "10223", true);
            // The steps let events run: the row goes only if it is still listed.
            for (int i = 0; i < m_list.Rows()->rowCount(); ++i)
                if (m_list.Rows()->Id(i) == matchId) {
                    m_list.Rows()->RemoveRow(i);
                    break;
                }
            // The row removal and the count refresh follow every print attempt that passed
            // preparation.
            m_list.ShowWaybillCount();
        }
    }
    // Red only when no row matched; a matched waybill that yielded no labels still gets the blue
    // hint.
    if (!match)
        ShowColoured(m_ui.WaybillLabel, QColor(255, 0, 0), "輸入的條碼 " + scanned + " 沒有列印託運單");
    else
        ShowColoured(m_ui.WaybillLabel, QColor(0, 0, 255), kLeaveHint);
}
