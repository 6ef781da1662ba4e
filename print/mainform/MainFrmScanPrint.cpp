// Scan-to-print mode: each scanned code prints the first listed waybill whose
// chosen field holds it, straight to the printer, and takes its row away.
#include "app/MainFrm.h"

#include "app/EventWatcher.h"
#include "app/WaybillListModel.h"
#include "foundation/Iniconfig.h"
#include "foundation/Listviewex.h"
#include "foundation/ScopedFlag.h"
#include "platform/TextCompare.h"
#include "foundation/TimerThread.h"
#include "foundation/utils.h"
#include "print/mainform/MainFrmPrintScope.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QToolBar>
#include <QTreeView>

namespace {

// The blue hint shown on entering scan mode and again after each scan that matches.
const char *const kLeaveHint = "請按下 [Esc] 鍵離開掃描印單模式";

// Colours the label's text through its palette's WindowText role, then sets the text.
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
    // Sets the scanning flag through TScopedFlag for the scan's lifetime.
    TScanScope(bool &scanning, std::vector<TWaybill *> &printWaybills, TPrintWaybillForm &printForm)
        : m_printWaybills(printWaybills), m_printForm(printForm), m_busy(scanning, true)
    {
    }
    // The body clears the raw-pointer lists first. Members are then destroyed in reverse order, so
    // m_busy goes next and Copies, which owns the copies, is freed last. Neither list ever holds a
    // pointer to a freed copy.
    ~TScanScope()
    {
        m_printWaybills.clear();
        m_printForm.ClearWaybills();
    }
    TScanScope(const TScanScope &) = delete;
    TScanScope &operator=(const TScanScope &) = delete;

    std::vector<std::unique_ptr<TWaybill>> Copies;

private:
    std::vector<TWaybill *> &m_printWaybills;
    TPrintWaybillForm &m_printForm;
    TScopedFlag m_busy;
};

} // namespace

// Wires the scan controls. Focus-out on the edit pulls focus back while scanning, and a toolbar
// resize re-caps the edit's width.
void TMainForm::BindScanPrint()
{
    // Ticking or unticking in code counts as a click, as the key handler relies on.
    connect(BarcodeCheckBox, &QCheckBox::toggled, this,
            [this] { BarcodeCheckBoxClick(BarcodeCheckBox); });
    BarcodeEdit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    new TEventWatcher(BarcodeEdit, QEvent::FocusOut, [this] { BarcodeEditExit(BarcodeEdit); });
    new TEventWatcher(BarcodeToolBar, QEvent::Resize, [this] { BarcodeToolBarResize(BarcodeToolBar); });
}

// Unticking only swaps the enabled states back. IsScanMode, the upload thread and IsGatewayIdle
// are left as they are here.
void TMainForm::BarcodeCheckBoxClick(QObject *)
{
    if (!BarcodeCheckBox->isChecked()) {
        BarcodeEdit->setEnabled(false);
        MenuToolBar->setEnabled(true);
        TabControl1->setEnabled(true);
        return;
    }
    BarcodeEdit->setEnabled(true);
    MenuToolBar->setEnabled(false);
    TabControl1->setEnabled(false);
    Log("INFO", "9882", "進入掃描印單模式");
    IsScanMode = true;
    // Uploads pause while scanning; the box below tells the user that scan mode does not upload on
    // its own.
    if (UploadThread)
        UploadThread->Suspend();
    IsGatewayIdle = false;
    ShowBox("請按下 [Esc] 鍵離開掃描印單模式。\n\n(PS.掃描印單模式不自動上傳Vesk)",
            platform::MsgIcon::Information);
    ShowColoured(WaybillLabel, QColor(0, 0, 255), kLeaveHint);
    // Updates are off while the toolbar appears and the edit is reset, so the list repaints once.
    WaybillListView->setUpdatesEnabled(false);
    BarcodeToolBar->show();
    BarcodeEdit->clear();
    BarcodeEdit->setFocus();
    WaybillListView->setUpdatesEnabled(true);
}

void TMainForm::BarcodeEditExit(QObject *)
{
    // Keeps focus on the edit while the box is ticked, so scanner input always lands there.
    if (BarcodeCheckBox->isChecked())
        BarcodeEdit->setFocus();
}

void TMainForm::BarcodeToolBarResize(QObject *)
{
    // A cap, not a fixed width: the edit must never widen the bar itself.
    BarcodeEdit->setMaximumWidth(std::max(0, BarcodeToolBar->contentsRect().width() -
                                                 BarcodeLabel->width()));
}

void TMainForm::PrintByBarcode(const std::string &scanned)
{
    // The scope marks the scan busy and clears the print lists when this returns, on any path.
    TScanScope scope(IsScanPrinting, PrintWaybills, *PrintWaybillForm);
    PrintWaybillForm->ClearWaybills();
    // The field to match comes from the "barcode" key of CurrentSection; with no section it is
    // empty.
    const std::string field = CurrentSection ? CurrentSection->ReadString("barcode") : "";
    const int row = WaybillList->FindRow(field, scanned);
    TWaybill *match = row >= 0 ? WaybillList->Waybill(row) : nullptr;
    // The id is kept because the row index may no longer be valid once printing has let events
    // run.
    const std::int64_t matchId = row >= 0 ? WaybillList->Id(row) : 0;
    if (match) {
        TWaybill &waybill = *match;
        // A waybill with a tracking number gives one copy marked as barcode mode. One without a
        // number is split into jobs only on the first tab; on any other tab no copy is made.
        if (!waybill.Get("tracking_number").empty()) {
            scope.Copies.push_back(std::make_unique<TWaybill>(waybill));
            scope.Copies.back()->Set("is_barcode_mode", "1");
        } else if (TabControl1->currentIndex() == 0) {
            AddSplitJobs(waybill, nullptr, scope.Copies, "10155");
        }
        Log("INFO", "10179",
            "掃描條碼 " + scanned + " 準備列印 " + FormatNumber(scope.Copies.size()) + " 張託運單");
        for (const auto &copy : scope.Copies)
            PrintWaybillForm->AddWaybill(copy.get());
        const std::unique_ptr<TAddressLabel> paper = SelectedPaper(*this);
        // Printing and row removal happen only when a paper is selected and the job is prepared.
        if (paper && PreparePrintJob(paper.get(), 3)) {
            PrintPreparedWaybills(paper.get(), "10223", true);
            // The steps let events run: the row goes only if it is still listed.
            for (int i = 0; i < WaybillList->rowCount(); ++i)
                if (WaybillList->Id(i) == matchId) {
                    WaybillList->RemoveRow(i);
                    break;
                }
            ShowWaybillCount();
        }
    }
    // Red text appears only when no row matched. A match that made no copies, or whose job was not
    // prepared, still shows the blue hint.
    if (!match)
        ShowColoured(WaybillLabel, QColor(255, 0, 0), "輸入的條碼 " + scanned + " 沒有列印託運單");
    else
        ShowColoured(WaybillLabel, QColor(0, 0, 255), kLeaveHint);
}
