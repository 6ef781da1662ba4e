// The waybill list's own behaviour: checks, popup menu, sorting, keys,
// first and last row, view style.
#include "app/BusyScope.h"
#include "foundation/ScopedFlag.h"
#include "app/MainFrm.h"
#include "app/WaybillListModel.h"

#include "foundation/Listviewex.h"
#include "store/Waybill.h"

#include <QAction>
#include <QLabel>
#include <QStatusBar>
#include <QTabBar>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>

#include <cstdlib>

void TMainForm::CheckAllToolButton1Click(QObject *)
{
    TUploadPause pause(UploadThread);
    TScopedFlag busy(IsGatewayIdle, false);
    StatusTextPanel->clear();
    TWaitCursor wait;
    WaybillListView->setUpdatesEnabled(false);
    WaybillList->CheckAll();
    ShowWaybillCount();
    WaybillListView->setUpdatesEnabled(true);
}

void TMainForm::CheckInvToolButton1Click(QObject *)
{
    TUploadPause pause(UploadThread);
    TScopedFlag busy(IsGatewayIdle, false);
    StatusTextPanel->clear();
    TWaitCursor wait;
    WaybillListView->setUpdatesEnabled(false);
    WaybillList->InvertChecks();
    ShowWaybillCount();
    WaybillListView->setUpdatesEnabled(true);
}

void TMainForm::WaybillPopupMenuPopup(QObject *)
{
    DeleteWaybillMenu->setEnabled(TabControl1->currentIndex() == 0 &&
                                  WaybillList->CheckedCount() > 0);
}

void TMainForm::WaybillListColumnClick(QTreeView *sender, int column)
{
    int tag = sender == WaybillListView ? m_listSortTag : sender->property("Tag").toInt();
    if (std::abs(tag) - 1 == column)
        tag = -tag;
    else
        tag = column + 1;
    if (sender == WaybillListView)
        m_listSortTag = tag;
    else
        sender->setProperty("Tag", tag);
    TWaitCursor wait;
    if (sender == WaybillListView) {
        WaybillList->Sort(tag);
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

int TMainForm::WaybillListCompare(const QTreeWidgetItem *item1, const QTreeWidgetItem *item2,
                                  int data)
{
    const bool checked1 = IsItemChecked(item1);
    const bool checked2 = IsItemChecked(item2);
    if (checked1 != checked2)
        return checked1 ? -1 : 1;
    return CompareItem(item1, item2, data);
}

bool TMainForm::WaybillListViewKeyDown(QObject *, int key, Qt::KeyboardModifiers shift)
{
    if (!(shift & Qt::ControlModifier))
        return false;
    if (key == Qt::Key_A) {
        CheckAllToolButton1Click(CheckAllToolButton1);
        return true;
    }
    if (key == Qt::Key_C) {
        const QModelIndexList selected = WaybillListView->selectionModel()->selectedRows();
        if (const TWaybill *waybill =
                selected.isEmpty() ? nullptr : WaybillList->Waybill(selected.first().row())) {
            waybill->CopyToClipboard();
            waybill->ShowText();
        }
        return true;
    }
    if (key == Qt::Key_Q) {
        ListAllWaybills(*WaybillDb);
        return true;
    }
    return false;
}

void TMainForm::WaybillFirstMenuClick(QObject *)
{
    WaybillListView->scrollToTop();
    SelectListedRow(0);
}

void TMainForm::WaybillLastMenuClick(QObject *)
{
    WaybillListView->scrollToBottom();
    SelectListedRow(WaybillList->rowCount() - 1);
}

void TMainForm::SelectListedRow(int row)
{
    if (row < 0 || row >= WaybillList->rowCount())
        return;
    const QModelIndex at = WaybillList->index(row, 0);
    WaybillListView->selectionModel()->setCurrentIndex(
        at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    WaybillListView->setFocus();
}

// The list style shows the captions only, without header and stripes.
void TMainForm::ViewStyleListMenuClick(QObject *)
{
    m_listReportStyle = false;
    WaybillListView->setHeaderHidden(true);
    for (int i = 1; i < WaybillList->columnCount(); ++i)
        WaybillListView->setColumnHidden(i, true);
    WaybillListView->viewport()->update();
}

void TMainForm::ViewStyleReportMenuClick(QObject *)
{
    m_listReportStyle = true;
    WaybillListView->setHeaderHidden(false);
    for (int i = 1; i < WaybillList->columnCount(); ++i)
        WaybillListView->setColumnHidden(i, i == 1 && TabControl1->currentIndex() != 0);
    WaybillListView->viewport()->update();
}
