/*
 * Deletes, or marks as cancelled, the list's checked rows in one transaction on a connection the
 * services open, asking the user before and showing a box after if it failed. DeleteChecked and
 * CancelChecked both run RunOnChecked for the transaction and TellFailure for the box. A deletion
 * that commits then takes the checked rows out of the model; a cancellation leaves them listed.
 */
#include "app/WaybillListRemoval.h"

#include "app/WaybillListModel.h"
#include "foundation/utils.h"
#include "store/Waybill.h"
#include "store/Waybilldb.h"

TWaybillListRemoval::TWaybillListRemoval(TWaybillListModel &rows, TWaybillRemovalServices services)
    : m_rows(rows), m_services(std::move(services))
{
}

// Reads the row's record (it may be fetched now) for the log line; empty when the waybill is no
// longer stored.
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
    // Last row first, so the row numbers above the failing one stay as listed.
    const TCheckedPass pass = RunOnChecked(
        true, [this](TWaybillDb &db, int row) { return db.DeleteWaybill(std::to_string(m_rows.Id(row))); },
        {"6076", "刪除訂單時儲存到資料庫時發生錯誤 : ", "6102", "6108"});
    // Rows leave the list only after the commit; on a rollback they stay listed and checked.
    if (pass.committed)
        m_rows.RemoveCheckedRows();
    TellFailure(pass, {"刪除第 ", " 筆訂單到資料庫時發生錯誤，\n請檢視log檔案。",
                       "刪除的託運單無法寫入資料庫，已全部復原，\n請檢視log檔案。", "刪除訂單檔案"});
}

bool TWaybillListRemoval::ConfirmCancel()
{
    const int checked = m_rows.CheckedCount();
    // Unlike a deletion, a cancellation asks for checked rows before its question.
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
    const TCheckedPass pass = RunOnChecked(
        false,
        [this](TWaybillDb &db, int row) {
            // The cancellation is keyed by a record that holds only the id, so the full record is
            // not read.
            TWaybill key;
            key.Set("id", std::to_string(m_rows.Id(row)));
            return db.CancelWaybill(key);
        },
        {"6520", "取消託運單時儲存到資料庫時發生錯誤 : ", "6537", "6543"});
    TellFailure(pass, {"取消第 ", " 筆託運單到資料庫時發生錯誤，\n請檢視log檔案。",
                       "取消的託運單無法寫入資料庫，已全部復原，\n請檢視log檔案。", "取消託運單"});
    return pass.committed;
}

// With lastFirst and 5 rows, i goes 4, 3, 2, 1, 0. pass.ok starts false and stays false when no
// row is checked, so an empty pass is rolled back and logs 0 rows.
TWaybillListRemoval::TCheckedPass TWaybillListRemoval::RunOnChecked(
    bool lastFirst, const std::function<bool(TWaybillDb &, int row)> &step, const TPassLog &texts)
{
    TCheckedPass pass;
    const auto db = m_services.openDatabase();
    db->BeginTransaction();
    int done = 0;
    const int rows = m_rows.rowCount();
    for (int n = 0; n < rows; ++n) {
        const int i = lastFirst ? rows - 1 - n : n;
        if (!m_rows.IsChecked(i))
            continue;
        pass.ok = step(*db, i);
        if (!pass.ok) {
            m_services.log("ERROR", texts.failTag, texts.failText + RowText(i));
            pass.failedRow = i + 1;
            break;
        }
        ++done;
    }
    // The commit is tried only when every step succeeded, and a failed commit is rolled back as
    // well.
    pass.committed = pass.ok && db->Commit();
    if (pass.committed) {
        m_services.log("INFO", texts.commitTag, FormatNumber(done) + " 筆資料 commit");
    } else {
        db->Rollback();
        m_services.log("ERROR", texts.rollbackTag, FormatNumber(done) + " 筆資料 rollback");
    }
    return pass;
}

// A failed row is named from 1, and a commit that failed after every step succeeded shows the
// undone text. A pass with no checked row shows no box.
void TWaybillListRemoval::TellFailure(const TCheckedPass &pass, const TPassBoxes &texts)
{
    if (pass.failedRow > 0)
        m_services.showBox(texts.rowFailedBefore + std::to_string(pass.failedRow) + texts.rowFailedAfter,
                           platform::MsgIcon::Error, texts.caption, platform::MsgButtons::Ok, std::nullopt);
    else if (pass.ok && !pass.committed)
        m_services.showBox(texts.undone, platform::MsgIcon::Error, texts.caption, platform::MsgButtons::Ok,
                           std::nullopt);
}
