// Deleting unprinted and cancelling printed waybills of the list's checked rows.
#include "app/BusyScope.h"
#include "app/MainFormCore.h"
#include "app/mainform/WaybillListPage.h"
#include "app/WaybillListModel.h"
#include "app/WaybillListRemoval.h"

#include "store/Waybilldb.h"

#include <QTabBar>
#include <QTreeView>

namespace {

// Repainting of the list is locked for the scope.
class TListUpdateLock {
public:
    // The constructor turns repainting off and the destructor turns it back on, so the view
    // repaints once when the scope ends, even if the body leaves by an exception.
    explicit TListUpdateLock(QTreeView *view) : m_view(view) { m_view->setUpdatesEnabled(false); }
    ~TListUpdateLock() { m_view->setUpdatesEnabled(true); }
    // Copying is deleted so that no second lock's destructor can turn repainting back on while the
    // first is still held.
    TListUpdateLock(const TListUpdateLock &) = delete;
    TListUpdateLock &operator=(const TListUpdateLock &) = delete;

private:
    QTreeView *m_view;
};

} // namespace

// Each call makes a new database object on the window's path and process id, with the window's
// four query and execute hooks bound to it; the caller owns it.
std::unique_ptr<TWaybillDb> TMainFormCore::OpenOwnWaybillDb()
{
    auto db = std::make_unique<TWaybillDb>(DatabasePath, ProcessId);
    db->OnBeforeQuery = [this](TWaybillDb *sender) { WaybillDbBeforeQuery(sender); };
    db->OnAfterQuery = [this](TWaybillDb *sender, bool ok) { WaybillDbAfterQuery(sender, ok); };
    db->OnBeforeExecute = [this](TWaybillDb *sender) { WaybillDbBeforeExecute(sender); };
    db->OnAfterExecute = [this](TWaybillDb *sender, bool ok) { WaybillDbAfterExecute(sender, ok); };
    return db;
}

TWaybillRemovalServices TWaybillListPage::RemovalServices()
{
    TWaybillRemovalServices services;
    // Every call opens a separate connection through OpenOwnWaybillDb.
    services.openDatabase = [this] { return m_form.OpenOwnWaybillDb(); };
    services.showBox = m_form.Boxes();
    services.log = [this](const char *level, const char *tag, const std::string &text) {
        m_form.Log(level, tag, text);
    };
    return services;
}

void TWaybillListPage::DeleteWaybillMenuClick(QObject *)
{
    TWaybillListRemoval removal(*m_form.WaybillList, RemovalServices());
    // When the user declines, nothing is deleted, but the count is still shown again.
    if (!removal.ConfirmDelete()) {
        m_form.ShowWaybillCount();
        return;
    }
    // The upload's own writes never wait on this transaction.
    TUploadPause pause(m_form.UploadThread);
    {
        // The lock covers only DeleteChecked, so repainting is back on before the count below is
        // shown.
        TListUpdateLock lock(m_form.WaybillListView);
        removal.DeleteChecked();
    }
    m_form.ShowWaybillCount();
}

void TWaybillListPage::CancelButtonClick(QObject *)
{
    TWaybillListRemoval removal(*m_form.WaybillList, RemovalServices());
    // Unlike deleting, declining here returns without showing the count again.
    if (!removal.ConfirmCancel())
        return;
    // The pause lasts through both the cancellation and the row removal, until the method returns.
    TUploadPause pause(m_form.UploadThread);
    // Rows stay listed unless their cancellation is stored.
    if (removal.CancelChecked() && m_form.TabControl1->currentIndex() == 1)
        m_form.WaybillList->RemoveCheckedRows();
}
