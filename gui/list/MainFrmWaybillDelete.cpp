// Deleting unprinted and cancelling printed waybills of the list's checked rows.
#include "gui/list/WaybillListPage.h"
#include "gui/list/WaybillListPanel.h"


void TWaybillListPage::DeleteWaybillMenuClick(QObject *) { m_panel->DeleteWaybillMenuClick(); }

void TWaybillListPage::CancelButtonClick(QObject *) { m_panel->CancelChecked(); }
