// Deleting unprinted and cancelling printed waybills of the list's checked rows.
#include "app/BusyScope.h"
#include "app/MainFormCore.h"
#include "app/mainform/WaybillListPage.h"
#include "app/WaybillListModel.h"

#include "foundation/Listviewex.h"
#include "foundation/utils.h"
#include "store/Waybilldb.h"

#include <QTabBar>
#include <QTreeView>

namespace {

// Repainting of the list is locked for the scope.
class TListUpdateLock {
public:
    explicit TListUpdateLock(QTreeView *view) : m_view(view) { m_view->setUpdatesEnabled(false); }
    ~TListUpdateLock() { m_view->setUpdatesEnabled(true); }
    TListUpdateLock(const TListUpdateLock &) = delete;
    TListUpdateLock &operator=(const TListUpdateLock &) = delete;

private:
    QTreeView *m_view;
};

} // namespace

std::unique_ptr<TWaybillDb> TMainFormCore::OpenOwnWaybillDb()
{
    auto db = std::make_unique<TWaybillDb>(DatabasePath, ProcessId);
    db->OnBeforeQuery = [this](TWaybillDb *sender) { WaybillDbBeforeQuery(sender); };
    db->OnAfterQuery = [this](TWaybillDb *sender, bool ok) { WaybillDbAfterQuery(sender, ok); };
    db->OnBeforeExecute = [this](TWaybillDb *sender) { WaybillDbBeforeExecute(sender); };
    db->OnAfterExecute = [this](TWaybillDb *sender, bool ok) { WaybillDbAfterExecute(sender, ok); };
    return db;
}

void TWaybillListPage::DeleteWaybillMenuClick(QObject *)
{
    const int checked = m_form.WaybillList->CheckedCount();
    if (m_form.ShowBox("確定要刪除勾選的 " + FormatNumber(checked) + " 筆託運單?", platform::MsgIcon::Warning,
                "刪除託運單", platform::MsgButtons::YesNo, platform::MsgAnswer::No) != platform::MsgAnswer::Yes) {
        m_form.ShowWaybillCount();
        return;
    }
    m_form.Log("INFO", "6027",
        "開始刪除 " + FormatNumber(m_form.WaybillList->rowCount()) + " 筆託運單中已勾選的 " +
            FormatNumber(checked) + " 筆託運單");
    // The upload's own writes never wait on this transaction.
    TUploadPause pause(m_form.UploadThread);
    {
        TListUpdateLock lock(m_form.WaybillListView);
        const auto db = m_form.OpenOwnWaybillDb();
        db->BeginTransaction();
        bool ok = false;
        int deleted = 0;
        int failedRow = 0;
        for (int i = m_form.WaybillList->rowCount() - 1; i >= 0; --i) {
            if (!m_form.WaybillList->IsChecked(i))
                continue;
            ok = db->DeleteWaybill(std::to_string(m_form.WaybillList->Id(i)));
            if (!ok) {
                const TWaybill *waybill = m_form.WaybillList->Waybill(i);
                m_form.Log("ERROR", "6076",
                    "刪除訂單時儲存到資料庫時發生錯誤 : " + (waybill ? waybill->CommaText() : ""));
                failedRow = i + 1;
                break;
            }
            ++deleted;
        }
        const bool committed = ok && db->Commit();
        if (committed) {
            m_form.WaybillList->RemoveCheckedRows();
            m_form.Log("INFO", "6102", FormatNumber(deleted) + " 筆資料 commit");
        } else {
            db->Rollback();
            m_form.Log("ERROR", "6108", FormatNumber(deleted) + " 筆資料 rollback");
        }
        // Boxes come after the transaction has ended.
        if (failedRow > 0)
            m_form.ShowBox("刪除第 " + std::to_string(failedRow) + " 筆訂單到資料庫時發生錯誤，\n請檢視log檔案。",
                    platform::MsgIcon::Error, "刪除訂單檔案");
        else if (ok && !committed)
            m_form.ShowBox("刪除的託運單無法寫入資料庫，已全部復原，\n請檢視log檔案。", platform::MsgIcon::Error,
                    "刪除訂單檔案");
    }
    m_form.ShowWaybillCount();
}

void TWaybillListPage::CancelButtonClick(QObject *)
{
    const int checked = m_form.WaybillList->CheckedCount();
    if (checked == 0) {
        m_form.ShowBox("請先勾選1筆或多筆託運單。", platform::MsgIcon::Information, "取消出貨");
        return;
    }
    if (m_form.ShowBox("確定要將勾選的 " + std::to_string(checked) + " 張託運單標註為取消。",
                platform::MsgIcon::Question, "取消出貨", platform::MsgButtons::YesNo,
                platform::MsgAnswer::No) != platform::MsgAnswer::Yes)
        return;
    TUploadPause pause(m_form.UploadThread);
    bool committed = false;
    bool ok = false;
    int failedRow = 0;
    {
        const auto db = m_form.OpenOwnWaybillDb();
        db->BeginTransaction();
        int cancelled = 0;
        for (int i = 0; i < m_form.WaybillList->rowCount(); ++i) {
            if (!m_form.WaybillList->IsChecked(i))
                continue;
            TWaybill key;
            key.Set("id", std::to_string(m_form.WaybillList->Id(i)));
            ok = db->CancelWaybill(key);
            if (!ok) {
                const TWaybill *waybill = m_form.WaybillList->Waybill(i);
                m_form.Log("ERROR", "6520",
                    "取消託運單時儲存到資料庫時發生錯誤 : " + (waybill ? waybill->CommaText() : ""));
                failedRow = i + 1;
                break;
            }
            ++cancelled;
        }
        committed = ok && db->Commit();
        if (committed) {
            m_form.Log("INFO", "6537", FormatNumber(cancelled) + " 筆資料 commit");
        } else {
            db->Rollback();
            m_form.Log("ERROR", "6543", FormatNumber(cancelled) + " 筆資料 rollback");
        }
    }
    if (failedRow > 0)
        m_form.ShowBox("取消第 " + std::to_string(failedRow) + " 筆託運單到資料庫時發生錯誤，\n請檢視log檔案。",
                platform::MsgIcon::Error, "取消託運單");
    else if (ok && !committed)
        m_form.ShowBox("取消的託運單無法寫入資料庫，已全部復原，\n請檢視log檔案。", platform::MsgIcon::Error,
                "取消託運單");
    // Rows stay listed unless their cancellation is stored.
    if (committed && m_form.TabControl1->currentIndex() == 1)
        m_form.WaybillList->RemoveCheckedRows();
}
