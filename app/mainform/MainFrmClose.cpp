// Closing the main window: the close query and the close.
#include "app/Application.h"
#include "app/MainFrm.h"
#include "app/MainUnit.h"

#include "foundation/utils.h"
#include "platform/ResourceLibrary.h"
#include "store/Waybilldb.h"

#include <QCloseEvent>
#include <QString>

namespace {

// The first cell of a count's result; 0 when the count failed or is no number.
int CountResult(TWaybillDb &db, bool ran)
{
    // The count is read from row 1, column 0, so a result with fewer than two rows gives 0; row 0
    // is never read.
    if (!ran || db.RowCount() < 2)
        return 0;
    bool ok = false;
    // A cell that does not parse as an integer also gives 0, the same as a failed count.
    const int count = QString::fromStdString(db.GetField(1, 0)).toInt(&ok);
    return ok ? count : 0;
}

} // namespace

int TMainForm::CountPendingUploads()
{
    return CountResult(*WaybillDb, WaybillDb->CountUnsentWaybills(IsShareMode, PcName));
}

int TMainForm::CountFailedUploads()
{
    return CountResult(*WaybillDb, WaybillDb->CountFailedWaybills(IsShareMode, PcName));
}

void TMainForm::FormCloseQuery(QObject *, bool &canClose)
{
    if (!IsSenderReady) {
        ShowBox("請至 [設定]→[託運單預設值] 設定寄件人相關資料！", platform::MsgIcon::Warning, "系統提示");
        canClose = false;
        return;
    }
    if (IsNoAutoUpload) {
        canClose = true;
        return;
    }
    // Unsent waybills are counted first, and failed ones only when none are unsent, so the box
    // shows one of the two counts, never their sum.
    int waiting = CountPendingUploads();
    if (waiting == 0)
        waiting = CountFailedUploads();
    if (waiting == 0) {
        canClose = true;
        return;
    }
    // Only Cancel lets the window close; OK keeps it open so the uploads can go on, and the
    // question comes again at the next close.
    canClose = ShowBox("目前還有 " + FormatNumber(waiting) +
                           " 筆託運單資料等待傳送中，\n請稍待幾分鐘後再結束程式。\n或是按 [取消] "
                           "中斷資料傳送工作。",
                       platform::MsgIcon::Warning, {},
                       platform::MsgButtons::OkCancel) == platform::MsgAnswer::Cancel;
    // The log records how many waybills were left unsent when the user chose to close.
    if (canClose)
        Log("INFO", "4805", "使用者關閉系統並中斷還沒有傳送的" + FormatNumber(waiting) + "筆託運單資料");
}

void TMainForm::FormClose(QObject *, int &)
{
    try {
        // No paper library means nothing to release; a release that fails is only reported, and
        // the close goes on.
        if (PaperLibrary && !PaperLibrary->Release()) {
            platform::MessageRequest request;
            request.text = "無法釋放資源檔案 " + PaperLibrary->Path();
            request.caption = ApplicationTitle();
            request.icon = platform::MsgIcon::Error;
            platform::ShowMessage(request);
        }
    } catch (...) {
        // A failing release never stops the close.
    }
    Log("INFO", "4826", "Stop");
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    // An application asked to end closes without the query.
    TApplication *app = TApplication::Instance();
    // When the application is already terminating, the window closes without the sender check or
    // the upload count.
    if (app && app->Terminated()) {
        event->accept();
        return;
    }
    bool canClose = true;
    // A refusal from the query ignores the event, so FormClose runs only for a close that is going
    // ahead.
    FormCloseQuery(this, canClose);
    if (!canClose) {
        event->ignore();
        return;
    }
    int action = 0;
    // The action value is not read back; the event is accepted whatever FormClose sets.
    FormClose(this, action);
    event->accept();
}
