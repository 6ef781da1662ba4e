// The waybill list's checks, menus, sorting and view style as the window's
// buttons reach them; the format page's factor list sorts the same way.
#include "app/MainFormCore.h"
#include "app/mainform/WaybillListPage.h"
#include "app/WaybillListPanel.h"
#include "app/BusyScope.h"

#include "foundation/Listviewex.h"

#include <QTreeView>
#include <QTreeWidget>

#include <cstdlib>

// These three forward to the panel.
void TWaybillListPage::CheckAllToolButton1Click(QObject *) { m_panel->CheckAll(); }
void TWaybillListPage::CheckInvToolButton1Click(QObject *) { m_panel->InvertChecks(); }
void TWaybillListPage::WaybillPopupMenuPopup(QObject *) { m_panel->WaybillPopupMenuPopup(); }

// Clicks on the panel's own view sort there. Any other tree view keeps its order in a "Tag"
// property: the column plus one, with the sign for direction. For example, clicking column 2 gives
// 3, clicking it again gives -3, and clicking another column starts that column at its positive
// value.
void TWaybillListPage::WaybillListColumnClick(QTreeView *sender, int column)
{
    if (sender == m_panel->View()) {
        m_panel->SortBy(column);
        return;
    }
    int tag = sender->property("Tag").toInt();
    if (std::abs(tag) - 1 == column)
        tag = -tag;
    else
        tag = column + 1;
    sender->setProperty("Tag", tag);
    TWaitCursor wait;
    auto *items = qobject_cast<QTreeWidget *>(sender);
    // A sender that is not a QTreeWidget keeps its new tag but is not reordered.
    if (!items)
        return;
    CustomSort(items,
               [this](const QTreeWidgetItem *a, const QTreeWidgetItem *b, int data) {
                   return WaybillListCompare(a, b, data);
               },
               tag);
}

// Checked rows always sort before unchecked ones. Among rows with the same check state,
// CompareItem orders them by the tag passed as data.
int TWaybillListPage::WaybillListCompare(const QTreeWidgetItem *item1, const QTreeWidgetItem *item2, int data)
{
    const bool checked1 = IsItemChecked(item1);
    const bool checked2 = IsItemChecked(item2);
    if (checked1 != checked2)
        return checked1 ? -1 : 1;
    return CompareItem(item1, item2, data);
}

void TWaybillListPage::ClearWaybillList() { m_panel->ClearWaybillList(); }
void TWaybillListPage::ClearWaybillListIfFilled() { m_panel->ClearWaybillListIfFilled(); }
