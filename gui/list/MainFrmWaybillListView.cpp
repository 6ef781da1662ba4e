// The waybill list's checks, menu and sorting as the window's buttons reach them.
#include "gui/widgets/PageHost.h"
#include "gui/list/WaybillListPage.h"
#include "gui/list/WaybillListPanel.h"

#include <QTreeView>

void TWaybillListPage::CheckAllToolButton1Click(QObject *) { m_panel->CheckAll(); }
void TWaybillListPage::CheckInvToolButton1Click(QObject *) { m_panel->InvertChecks(); }
void TWaybillListPage::WaybillPopupMenuPopup(QObject *) { m_panel->WaybillPopupMenuPopup(); }

// Sorts only when the click came from the panel's own view; clicks from any other view are
// ignored.
void TWaybillListPage::WaybillListColumnClick(QTreeView *sender, int column)
{
    if (sender == m_panel->View())
        m_panel->SortBy(column);
}

// Both calls go straight to the panel, which decides whether there is anything to clear.
void TWaybillListPage::ClearWaybillList() { m_panel->ClearWaybillList(); }
void TWaybillListPage::ClearWaybillListIfFilled() { m_panel->ClearWaybillListIfFilled(); }
