// Deleting unprinted and cancelling printed waybills of the list's checked rows,
// and the database connection of their own these writes open.
#include "gui/shell/MainFormCore.h"
#include "gui/list/WaybillListPage.h"
#include "gui/list/WaybillListPanel.h"

#include "store/Waybilldb.h"

std::unique_ptr<TWaybillDb> TMainFormCore::OpenOwnWaybillDb()
{
    auto db = std::make_unique<TWaybillDb>(Session().DatabaseFile(), Session().ProcessId());
    db->OnBeforeQuery = [this](TWaybillDb *sender) { WaybillDbBeforeQuery(sender); };
    db->OnAfterQuery = [this](TWaybillDb *sender, bool ok) { WaybillDbAfterQuery(sender, ok); };
    db->OnBeforeExecute = [this](TWaybillDb *sender) { WaybillDbBeforeExecute(sender); };
    db->OnAfterExecute = [this](TWaybillDb *sender, bool ok) { WaybillDbAfterExecute(sender, ok); };
    return db;
}

void TWaybillListPage::DeleteWaybillMenuClick(QObject *) { m_panel->DeleteWaybillMenuClick(); }

void TWaybillListPage::CancelButtonClick(QObject *) { m_panel->CancelChecked(); }
