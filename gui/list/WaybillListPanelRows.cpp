// The waybill list panel's rows: checks, popup menu, sorting, keys, first and
// last row, view style, and the deleting and cancelling of the checked rows.
#include "gui/list/WaybillListPanel.h"

#include "gui/widgets/WaitCursor.h"
#include "app/BusyState.h"
#include "app/WaybillListModel.h"
#include "app/WaybillListRemoval.h"
#include "foundation/BusyCoordinator.h"
#include "store/Waybill.h"
#include "store/Waybilldb.h"

#include <QAction>
#include <QCheckBox>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTreeView>

#include <cstdlib>

namespace {

// Repainting of the list is locked for the scope.
class TListUpdateLock {
public:
    // Updates go off on construction and back on in the destructor, so the list repaints again
    // even when the locked work throws.
    explicit TListUpdateLock(QTreeView *view) : m_view(view) { m_view->setUpdatesEnabled(false); }
    ~TListUpdateLock() { m_view->setUpdatesEnabled(true); }
    // Copying is deleted so that no second destructor can turn updates back on while the first
    // lock is still alive.
    TListUpdateLock(const TListUpdateLock &) = delete;
    TListUpdateLock &operator=(const TListUpdateLock &) = delete;

private:
    QTreeView *m_view;
};

// Changes the box's check with its signals blocked, so its click handler does not run for the box
// being unticked; the blocker restores signals when it goes out of scope.
void SetCheckedSilently(QCheckBox *box, bool checked)
{
    const QSignalBlocker detached(box);
    box->setChecked(checked);
}

} // namespace

// Check-all and invert both go through ChangeChecks, so they share its holds, its wait cursor and
// its single redraw.
void TWaybillListPanel::CheckAll()
{
    ChangeChecks([this] { m_rows->CheckAll(); });
}

void TWaybillListPanel::InvertChecks()
{
    ChangeChecks([this] { m_rows->InvertChecks(); });
}

// A change of every row's check: the upload waits, the list redraws once.
void TWaybillListPanel::ChangeChecks(const std::function<void()> &change)
{
    // Both holds are kept until return, so the upload and gateway holds cover the change and the
    // recount that follows it.
    const TBusyHold pause = m_work.Hold(TBusy::Upload);
    const TBusyHold busy = m_work.Hold(TBusy::Gateway);
    // The status hook is optional; an empty function is skipped.
    if (m_services.clearStatus)
        m_services.clearStatus();
    TWaitCursor wait;
    // Updates stay off across the change and Counted, so the view redraws once rather than once
    // per row.
    m_list->setUpdatesEnabled(false);
    change();
    Counted();
    m_list->setUpdatesEnabled(true);
}

void TWaybillListPanel::WaybillPopupMenuPopup()
{
    // Delete-checked is offered only on the first tab and only when at least one row is checked;
    // the state is recomputed each time this runs.
    m_deleteChecked->setEnabled(m_tabs->currentIndex() == 0 && m_rows->CheckedCount() > 0);
}

void TWaybillListPanel::SortBy(int column)
{
    // The tag holds column + 1, and its sign gives the direction, so column 0 can still carry a
    // sign. Example: tag 3 means column 2; clicking column 2 again gives -3, and clicking column 0
    // gives 1.
    if (std::abs(m_listSortTag) - 1 == column)
        m_listSortTag = -m_listSortTag;
    else
        m_listSortTag = column + 1;
    TWaitCursor wait;
    m_rows->Sort(m_listSortTag);
}

bool TWaybillListPanel::WaybillListViewKeyDown(int key, Qt::KeyboardModifiers shift)
{
    // Only Ctrl combinations are handled; false reports the key as not handled.
    if (!(shift & Qt::ControlModifier))
        return false;
    if (key == Qt::Key_A) {
        CheckAll();
        return true;
    }
    if (key == Qt::Key_C) {
        const QModelIndexList selected = m_list->selectionModel()->selectedRows();
        // Ctrl+C acts on the first selected row only, and still returns true when nothing is
        // selected or the row has no waybill.
        if (const TWaybill *waybill = selected.isEmpty() ? nullptr : m_rows->Waybill(selected.first().row())) {
            waybill->CopyToClipboard();
            waybill->ShowText();
        }
        return true;
    }
    if (key == Qt::Key_Q) {
        // The database service's result is dereferenced directly.
        ListAllWaybills(*m_services.database());
        return true;
    }
    return false;
}

void TWaybillListPanel::WaybillFirstMenuClick()
{
    m_list->scrollToTop();
    // SelectListedRow ignores rows out of range, so an empty list selects nothing here.
    SelectListedRow(0);
}

void TWaybillListPanel::WaybillLastMenuClick()
{
    m_list->scrollToBottom();
    // On an empty list rowCount() - 1 is -1, which SelectListedRow rejects.
    SelectListedRow(m_rows->rowCount() - 1);
}

void TWaybillListPanel::SelectListedRow(int row)
{
    if (row < 0 || row >= m_rows->rowCount())
        return;
    const QModelIndex at = m_rows->index(row, 0);
    // ClearAndSelect together with Rows replaces any earlier selection with the whole row and
    // makes it current.
    m_list->selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect |
                                                      QItemSelectionModel::Rows);
    m_list->setFocus();
}

// The list style shows the captions only, without header and stripes.
void TWaybillListPanel::ViewStyleListMenuClick()
{
    m_listReportStyle = false;
    m_list->setHeaderHidden(true);
    // Column 0 stays visible and every column from 1 up is hidden.
    for (int i = 1; i < m_rows->columnCount(); ++i)
        m_list->setColumnHidden(i, true);
    m_list->viewport()->update();
}

void TWaybillListPanel::ViewStyleReportMenuClick()
{
    m_listReportStyle = true;
    m_list->setHeaderHidden(false);
    for (int i = 1; i < m_rows->columnCount(); ++i)
        m_list->setColumnHidden(i, i == 1 && m_tabs->currentIndex() != 0);
    m_list->viewport()->update();
}

void TWaybillListPanel::ClearWaybillList()
{
    // Updates are off during the clear, so the view repaints once.
    m_list->setUpdatesEnabled(false);
    m_rows->Clear();
    m_list->setUpdatesEnabled(true);
}

void TWaybillListPanel::ClearWaybillListIfFilled()
{
    if (m_rows->rowCount() > 0)
        ClearWaybillList();
}

void TWaybillListPanel::CollectCheckBoxClick()
{
    // The two boxes untick each other: clicking one clears the other without firing its handler,
    // and then the list is cleared if it has rows.
    if (m_freightCollect->isEnabled() && m_freightCollect->isChecked())
        SetCheckedSilently(m_freightCollect, false);
    ClearWaybillListIfFilled();
}

void TWaybillListPanel::chb_All_0Click()
{
    if (m_collect->isEnabled() && m_collect->isChecked())
        SetCheckedSilently(m_collect, false);
    ClearWaybillListIfFilled();
}

// ---- Deleting and cancelling ------------------------------------------------------

TWaybillRemovalServices TWaybillListPanel::RemovalServices()
{
    // Only the database, message box and log hooks pass from the panel's services to the removal.
    TWaybillRemovalServices services;
    services.openDatabase = m_services.openDatabase;
    services.showBox = m_services.showBox;
    services.log = m_services.log;
    return services;
}

void TWaybillListPanel::DeleteWaybillMenuClick()
{
    TWaybillListRemoval removal(*m_rows, RemovalServices());
    // When the user declines, the counts are still refreshed before returning.
    if (!removal.ConfirmDelete()) {
        Counted();
        return;
    }
    // The upload's own writes never wait on this transaction.
    const TBusyHold pause = m_work.Hold(TBusy::Upload);
    {
        // The lock's inner scope ends before Counted runs, so repainting is back on for the
        // recount.
        TListUpdateLock lock(m_list);
        removal.DeleteChecked();
    }
    Counted();
}

void TWaybillListPanel::CancelChecked()
{
    TWaybillListRemoval removal(*m_rows, RemovalServices());
    if (!removal.ConfirmCancel())
        return;
    const TBusyHold pause = m_work.Hold(TBusy::Upload);
    // Rows stay listed unless their cancellation is stored.
    if (removal.CancelChecked() && m_tabs->currentIndex() == 1)
        m_rows->RemoveCheckedRows();
}
