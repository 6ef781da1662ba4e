// The waybill list's own behaviour: checks, popup menu, sorting, keys, first
// and last row, view style, the progress gauge and the query check boxes.
#include "app/BusyScope.h"
#include "foundation/ScopedFlag.h"
#include "app/MainFormCore.h"
#include "app/mainform/WaybillListPage.h"
#include "app/WaybillListModel.h"

#include "foundation/Listviewex.h"
#include "store/Waybill.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>
#include <QTabBar>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>

#include <cstdlib>

void TWaybillListPage::CheckAllToolButton1Click(QObject *)
{
    TUploadPause pause(m_form.UploadThread);
    TScopedFlag busy(m_form.IsGatewayIdle, false);
    m_form.StatusTextPanel->clear();
    TWaitCursor wait;
    m_form.WaybillListView->setUpdatesEnabled(false);
    m_form.WaybillList->CheckAll();
    m_form.ShowWaybillCount();
    m_form.WaybillListView->setUpdatesEnabled(true);
}

void TWaybillListPage::CheckInvToolButton1Click(QObject *)
{
    TUploadPause pause(m_form.UploadThread);
    TScopedFlag busy(m_form.IsGatewayIdle, false);
    m_form.StatusTextPanel->clear();
    TWaitCursor wait;
    m_form.WaybillListView->setUpdatesEnabled(false);
    m_form.WaybillList->InvertChecks();
    m_form.ShowWaybillCount();
    m_form.WaybillListView->setUpdatesEnabled(true);
}

void TWaybillListPage::WaybillPopupMenuPopup(QObject *)
{
    m_form.DeleteWaybillMenu->setEnabled(m_form.TabControl1->currentIndex() == 0 &&
                                  m_form.WaybillList->CheckedCount() > 0);
}

void TWaybillListPage::WaybillListColumnClick(QTreeView *sender, int column)
{
    int tag = sender == m_form.WaybillListView ? m_listSortTag : sender->property("Tag").toInt();
    if (std::abs(tag) - 1 == column)
        tag = -tag;
    else
        tag = column + 1;
    if (sender == m_form.WaybillListView)
        m_listSortTag = tag;
    else
        sender->setProperty("Tag", tag);
    TWaitCursor wait;
    if (sender == m_form.WaybillListView) {
        m_form.WaybillList->Sort(tag);
        return;
    }
    auto *items = qobject_cast<QTreeWidget *>(sender);
    if (!items)
        return;
    CustomSort(items,
               [this](const QTreeWidgetItem *a, const QTreeWidgetItem *b, int data) {
                   return WaybillListCompare(a, b, data);
               },
               tag);
}

int TWaybillListPage::WaybillListCompare(const QTreeWidgetItem *item1, const QTreeWidgetItem *item2, int data)
{
    const bool checked1 = IsItemChecked(item1);
    const bool checked2 = IsItemChecked(item2);
    if (checked1 != checked2)
        return checked1 ? -1 : 1;
    return CompareItem(item1, item2, data);
}

bool TWaybillListPage::WaybillListViewKeyDown(QObject *, int key, Qt::KeyboardModifiers shift)
{
    if (!(shift & Qt::ControlModifier))
        return false;
    if (key == Qt::Key_A) {
        CheckAllToolButton1Click(m_form.CheckAllToolButton1);
        return true;
    }
    if (key == Qt::Key_C) {
        const QModelIndexList selected = m_form.WaybillListView->selectionModel()->selectedRows();
        if (const TWaybill *waybill =
                selected.isEmpty() ? nullptr : m_form.WaybillList->Waybill(selected.first().row())) {
            waybill->CopyToClipboard();
            waybill->ShowText();
        }
        return true;
    }
    if (key == Qt::Key_Q) {
        ListAllWaybills(*m_form.WaybillDb);
        return true;
    }
    return false;
}

void TWaybillListPage::WaybillFirstMenuClick(QObject *)
{
    m_form.WaybillListView->scrollToTop();
    SelectListedRow(0);
}

void TWaybillListPage::WaybillLastMenuClick(QObject *)
{
    m_form.WaybillListView->scrollToBottom();
    SelectListedRow(m_form.WaybillList->rowCount() - 1);
}

void TWaybillListPage::SelectListedRow(int row)
{
    if (row < 0 || row >= m_form.WaybillList->rowCount())
        return;
    const QModelIndex at = m_form.WaybillList->index(row, 0);
    m_form.WaybillListView->selectionModel()->setCurrentIndex(
        at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_form.WaybillListView->setFocus();
}

// The list style shows the captions only, without header and stripes.
void TWaybillListPage::ViewStyleListMenuClick(QObject *)
{
    m_listReportStyle = false;
    m_form.WaybillListView->setHeaderHidden(true);
    for (int i = 1; i < m_form.WaybillList->columnCount(); ++i)
        m_form.WaybillListView->setColumnHidden(i, true);
    m_form.WaybillListView->viewport()->update();
}

void TWaybillListPage::ViewStyleReportMenuClick(QObject *)
{
    m_listReportStyle = true;
    m_form.WaybillListView->setHeaderHidden(false);
    for (int i = 1; i < m_form.WaybillList->columnCount(); ++i)
        m_form.WaybillListView->setColumnHidden(i, i == 1 && m_form.TabControl1->currentIndex() != 0);
    m_form.WaybillListView->viewport()->update();
}

void TWaybillListPage::HideGauge() { m_form.ProgressGauge->hide(); }

void TWaybillListPage::ClearWaybillList()
{
    m_form.WaybillListView->setUpdatesEnabled(false);
    m_form.WaybillList->Clear();
    m_form.WaybillListView->setUpdatesEnabled(true);
}

void TWaybillListPage::ClearWaybillListIfFilled()
{
    if (m_form.WaybillList->rowCount() > 0)
        ClearWaybillList();
}

void TWaybillListPage::SetCheckedSilently(QCheckBox *box, bool checked)
{
    const QSignalBlocker detached(box);
    box->setChecked(checked);
}

void TWaybillListPage::CollectCheckBoxClick(QObject *)
{
    if (m_form.chb_All_0->isEnabled() && m_form.chb_All_0->isChecked())
        SetCheckedSilently(m_form.chb_All_0, false);
    ClearWaybillListIfFilled();
}

void TWaybillListPage::chb_All_0Click(QObject *)
{
    if (m_form.CollectCheckBox->isEnabled() && m_form.CollectCheckBox->isChecked())
        SetCheckedSilently(m_form.CollectCheckBox, false);
    ClearWaybillListIfFilled();
}
