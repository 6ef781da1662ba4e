#include "app/WaybillListRemoval.h"

#include "app/WaybillListModel.h"
#include "foundation/utils.h"
#include "store/Waybill.h"
#include "store/Waybilldb.h"

TWaybillListRemoval::TWaybillListRemoval(TWaybillListModel &rows, TWaybillRemovalServices services)
    : m_rows(rows), m_services(std::move(services))
{
}

std::string TWaybillListRemoval::RowText(int row)
{
    const TWaybill *waybill = m_rows.Waybill(row);
    return waybill ? waybill->CommaText() : "";
}

bool TWaybillListRemoval::ConfirmDelete()
{
    const int checked = m_rows.CheckedCount();
    if (m_services.showBox("確定要刪除勾選的 " + FormatNumber(checked) + " 筆託運單?", platform::MsgIcon::Warning,
                           "刪除託運單", platform::MsgButtons::YesNo,
                           platform::MsgAnswer::No) != platform::MsgAnswer::Yes)
        return false;
    m_services.log("INFO", "6027",
                   "開始刪除 " + FormatNumber(m_rows.rowCount()) + " 筆託運單中已勾選的 " + FormatNumber(checked) +
                       " 筆託運單");
    return true;
}

void TWaybillListRemoval::DeleteChecked()
{
    const auto db = m_services.openDatabase();
    db->BeginTransaction();
    bool ok = false;
    int deleted = 0;
    int failedRow = 0;
    for (int i = m_rows.rowCount() - 1; i >= 0; --i) {
        if (!m_rows.IsChecked(i))
            continue;
        ok = db->DeleteWaybill(std::to_string(m_rows.Id(i)));
        if (!ok) {
            m_services.log("ERROR", "6076", "刪除訂單時儲存到資料庫時發生錯誤 : " + RowText(i));
            failedRow = i + 1;
            break;
        }
        ++deleted;
    }
    const bool committed = ok && db->Commit();
    if (committed) {
        m_rows.RemoveCheckedRows();
        m_services.log("INFO", "6102", FormatNumber(deleted) + " 筆資料 commit");
    } else {
        db->Rollback();
        m_services.log("ERROR", "6108", FormatNumber(deleted) + " 筆資料 rollback");
    }
    if (failedRow > 0)
        m_services.showBox("刪除第 " + std::to_string(failedRow) + " 筆訂單到資料庫時發生錯誤，\n請檢視log檔案。",
                           platform::MsgIcon::Error, "刪除訂單檔案", platform::MsgButtons::Ok, std::nullopt);
    else if (ok && !committed)
        m_services.showBox("刪除的託運單無法寫入資料庫，已全部復原，\n請檢視log檔案。", platform::MsgIcon::Error,
                           "刪除訂單檔案", platform::MsgButtons::Ok, std::nullopt);
}

bool TWaybillListRemoval::ConfirmCancel()
{
    const int checked = m_rows.CheckedCount();
    if (checked == 0) {
        m_services.showBox("請先勾選1筆或多筆託運單。", platform::MsgIcon::Information, "取消出貨",
                           platform::MsgButtons::Ok, std::nullopt);
        return false;
    }
    return m_services.showBox("確定要將勾選的 " + std::to_string(checked) + " 張託運單標註為取消。",
                              platform::MsgIcon::Question, "取消出貨", platform::MsgButtons::YesNo,
                              platform::MsgAnswer::No) == platform::MsgAnswer::Yes;
}

bool TWaybillListRemoval::CancelChecked()
{
    bool committed = false;
    bool ok = false;
    int failedRow = 0;
    {
        const auto db = m_services.openDatabase();
        db->BeginTransaction();
        int cancelled = 0;
        for (int i = 0; i < m_rows.rowCount(); ++i) {
            if (!m_rows.IsChecked(i))
                continue;
            TWaybill key;
            key.Set("id", std::to_string(m_rows.Id(i)));
            ok = db->CancelWaybill(key);
            if (!ok) {
                m_services.log("ERROR", "6520", "取消託運單時儲存到資料庫時發生錯誤 : " + RowText(i));
                failedRow = i + 1;
                break;
            }
            ++cancelled;
        }
        committed = ok && db->Commit();
        if (committed) {
            m_services.log("INFO", "6537", FormatNumber(cancelled) + " 筆資料 commit");
        } else {
            db->Rollback();
            m_services.log("ERROR", "6543", FormatNumber(cancelled) + " 筆資料 rollback");
        }
    }
    if (failedRow > 0)
        m_services.showBox("取消第 " + std::to_string(failedRow) + " 筆託運單到資料庫時發生錯誤，\n請檢視log檔案。",
                           platform::MsgIcon::Error, "取消託運單", platform::MsgButtons::Ok, std::nullopt);
    else if (ok && !committed)
        m_services.showBox("取消的託運單無法寫入資料庫，已全部復原，\n請檢視log檔案。", platform::MsgIcon::Error,
                           "取消託運單", platform::MsgButtons::Ok, std::nullopt);
    return committed;
}
