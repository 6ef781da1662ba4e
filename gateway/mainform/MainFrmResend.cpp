// The database page's re-send of failed uploads: waybills whose upload
// failed twice, created in the chosen range, go back into the upload queue.
#include "app/MainFrm.h"

#include "foundation/utils.h"
#include "store/Waybilldb.h"

#include <QDateTimeEdit>
#include <QString>

void TMainForm::ReVeskButtonClick(QObject *)
{
    const std::string start =
        ReVeskDatePicker_S->date().toString("yyyy-MM-dd").toStdString() + " 00:00:00";
    const std::string end =
        ReVeskDatePicker_E->date().toString("yyyy-MM-dd").toStdString() + " 23:59:59";
    if (!WaybillDb->CountFailedInRange(start, end)) {
        ShowBox("資料庫發生問題。", platform::MsgIcon::Error, "設定");
        return;
    }
    const int count =
        WaybillDb->RowCount() < 2 ? 0 : QString::fromStdString(WaybillDb->GetField(1, 0)).toInt();
    if (count == 0) {
        ShowBox("沒有符合條件的託運單可以重送。", platform::MsgIcon::Information, "設定");
        return;
    }
    if (ShowBox("確定要重送 " + FormatNumber(count) + " 筆託運單資料?", platform::MsgIcon::Warning,
                "設定", platform::MsgButtons::OkCancel, platform::MsgAnswer::Cancel) != platform::MsgAnswer::Ok)
        return;
    Log("INFO", "11390", "正在從資料庫重設重送vesk " + FormatNumber(count) + " 筆託運單");
    const auto db = OpenOwnWaybillDb();
    if (!db->MarkFailedForResend(start, end))
        ShowBox("無法從資料庫重設重送vesk託運單。", platform::MsgIcon::Error, "設定");
    else
        ShowBox("開始重送託運單資料!!", platform::MsgIcon::Information, "設定");
}
