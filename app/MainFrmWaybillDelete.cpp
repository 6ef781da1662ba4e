// Deleting unprinted and cancelling printed waybills of the list's checked rows.
#include "app/BusyScope.h"
#include "app/MainFrm.h"
#include "app/WaybillListItem.h"

#include "foundation/Listviewex.h"
#include "foundation/utils.h"
#include "store/Waybilldb.h"

#include <QTabBar>
#include <QTreeWidget>

namespace {

// Removes every checked row, from the last to the first; their records go with them.
void RemoveCheckedRows(QTreeWidget *view)
{
    // Walks from the last row to the first, so taking an item never shifts the index of a row not
    // yet visited. For example, with rows 1 and 3 of four checked, row 3 goes first and row 1 is
    // then still at index 1.
    for (int i = view->topLevelItemCount() - 1; i >= 0; --i)
        if (IsItemChecked(view->topLevelItem(i)))
            delete view->takeTopLevelItem(i);
}

// Repainting of the list is locked for the scope.
class TListUpdateLock {
public:
    // Repainting is turned off in the constructor and back on in the destructor, so every way out
    // of the scope turns it back on. Copying is deleted so that only one object turns it on again.
    explicit TListUpdateLock(QTreeWidget *view) : m_view(view) { m_view->setUpdatesEnabled(false); }
    ~TListUpdateLock() { m_view->setUpdatesEnabled(true); }
    TListUpdateLock(const TListUpdateLock &) = delete;
    TListUpdateLock &operator=(const TListUpdateLock &) = delete;

private:
    QTreeWidget *m_view;
};

} // namespace

// Each call opens a separate connection on DatabasePath with ProcessId and sends its four query
// and execute callbacks to this form's handlers. The caller owns it, and it is freed when the
// pointer leaves scope.
std::unique_ptr<TWaybillDb> TMainForm::OpenOwnWaybillDb()
{
    auto db = std::make_unique<TWaybillDb>(DatabasePath, ProcessId);
    db->OnBeforeQuery = [this](TWaybillDb *sender) { WaybillDbBeforeQuery(sender); };
    db->OnAfterQuery = [this](TWaybillDb *sender, bool ok) { WaybillDbAfterQuery(sender, ok); };
    db->OnBeforeExecute = [this](TWaybillDb *sender) { WaybillDbBeforeExecute(sender); };
    db->OnAfterExecute = [this](TWaybillDb *sender, bool ok) { WaybillDbAfterExecute(sender, ok); };
    return db;
}

void TMainForm::DeleteWaybillMenuClick(QObject *)
{
    const int checked = CountCheckedItems(WaybillListView);
    if (ShowBox("確定要刪除勾選的 " + FormatNumber(checked) + " 筆託運單?", platform::MsgIcon::Warning,
                "刪除託運單", platform::MsgButtons::YesNo, platform::MsgAnswer::No) != platform::MsgAnswer::Yes) {
        ShowWaybillCount();
        return;
    }
    Log("INFO", "6027",
        "開始刪除 " + FormatNumber(WaybillListView->topLevelItemCount()) + " 筆託運單中已勾選的 " +
            FormatNumber(checked) + " 筆託運單");
    // The upload's own writes never wait on this transaction.
    TUploadPause pause(UploadThread);
    {
        // The lock lives in the inner block, so repainting resumes before ShowWaybillCount runs.
        TListUpdateLock lock(WaybillListView);
        const auto db = OpenOwnWaybillDb();
        // Every delete of this run shares one transaction, so either every checked row's record
        // goes or none does.
        db->BeginTransaction();
        bool ok = false;
        int deleted = 0;
        int failedRow = 0;
        // The loop stops at the first failed delete. failedRow is 1-based, so a failure at index 4
        // is reported as row 5.
        for (int i = WaybillListView->topLevelItemCount() - 1; i >= 0; --i) {
            QTreeWidgetItem *item = WaybillListView->topLevelItem(i);
            const TWaybill *waybill = ListedWaybill(item);
            // Unchecked rows and rows without an attached waybill are skipped and leave ok
            // unchanged.
            if (!IsItemChecked(item) || !waybill)
                continue;
            ok = db->DeleteWaybill(waybill->Get("id"));
            if (!ok) {
                Log("ERROR", "6076", "刪除訂單時儲存到資料庫時發生錯誤 : " + waybill->CommaText());
                failedRow = i + 1;
                break;
            }
            ++deleted;
        }
        // The commit runs only if the last delete succeeded. If no checked row carried a waybill,
        // ok stays false: the transaction is rolled back, "0" is logged and no box follows.
        const bool committed = ok && db->Commit();
        if (committed) {
            // Rows leave the view only after the commit succeeds, so the list keeps matching the
            // stored records. After a rollback they stay listed and checked.
            RemoveCheckedRows(WaybillListView);
            Log("INFO", "6102", FormatNumber(deleted) + " 筆資料 commit");
        } else {
            // Covers both a failed delete and a failed commit.
            db->Rollback();
            Log("ERROR", "6108", FormatNumber(deleted) + " 筆資料 rollback");
        }
        // Boxes come after the transaction has ended.
        if (failedRow > 0)
            ShowBox("刪除第 " + std::to_string(failedRow) + " 筆訂單到資料庫時發生錯誤，\n請檢視log檔案。",
                    platform::MsgIcon::Error, "刪除訂單檔案");
        else if (ok && !committed)
            ShowBox("刪除的託運單無法寫入資料庫，已全部復原，\n請檢視log檔案。", platform::MsgIcon::Error,
                    "刪除訂單檔案");
    }
    ShowWaybillCount();
}

// Unlike deletion, this command stops at once when no row is checked.
void TMainForm::CancelButtonClick(QObject *)
{
    const int checked = CountCheckedItems(WaybillListView);
    if (checked == 0) {
        ShowBox("請先勾選1筆或多筆託運單。", platform::MsgIcon::Information, "取消出貨");
        return;
    }
    if (ShowBox("確定要將勾選的 " + std::to_string(checked) + " 張託運單標註為取消。",
                platform::MsgIcon::Question, "取消出貨", platform::MsgButtons::YesNo,
                platform::MsgAnswer::No) != platform::MsgAnswer::Yes)
        return;
    TUploadPause pause(UploadThread);
    bool committed = false;
    bool ok = false;
    int failedRow = 0;
    {
        const auto db = OpenOwnWaybillDb();
        db->BeginTransaction();
        int cancelled = 0;
        // Rows are visited forwards here because none is removed inside the loop.
        for (int i = 0; i < WaybillListView->topLevelItemCount(); ++i) {
            QTreeWidgetItem *item = WaybillListView->topLevelItem(i);
            const TWaybill *waybill = ListedWaybill(item);
            if (!IsItemChecked(item) || !waybill)
                continue;
            ok = db->CancelWaybill(*waybill);
            if (!ok) {
                Log("ERROR", "6520", "取消託運單時儲存到資料庫時發生錯誤 : " + waybill->CommaText());
                failedRow = i + 1;
                break;
            }
            ++cancelled;
        }
        // The commit and rollback rules are those of deletion. The connection is freed when this
        // block ends, before any box is shown.
        committed = ok && db->Commit();
        if (committed) {
            Log("INFO", "6537", FormatNumber(cancelled) + " 筆資料 commit");
        } else {
            db->Rollback();
            Log("ERROR", "6543", FormatNumber(cancelled) + " 筆資料 rollback");
        }
    }
    if (failedRow > 0)
        ShowBox("取消第 " + std::to_string(failedRow) + " 筆託運單到資料庫時發生錯誤，\n請檢視log檔案。",
                platform::MsgIcon::Error, "取消託運單");
    else if (ok && !committed)
        ShowBox("取消的託運單無法寫入資料庫，已全部復原，\n請檢視log檔案。", platform::MsgIcon::Error,
                "取消託運單");
    // Rows stay listed unless their cancellation is stored.
    if (committed && TabControl1->currentIndex() == 1)
        RemoveCheckedRows(WaybillListView);
}
