// The main window's side of the background upload: the tick of the upload
// thread on the main thread, its busy checks, the status panel and the log.
#include "app/MainFrm.h"

#include "foundation/Iniconfig.h"
#include "foundation/TimerThread.h"
#include "foundation/utils.h"
#include "gateway/Kestrin_api_a.h"
#include "gateway/WaybillUpload.h"
#include "store/Waybilldb.h"

#include <QLabel>

TWaybillUpload &TMainForm::Uploader()
{
    if (!WaybillUpload) {
        WaybillUpload = std::make_unique<TWaybillUpload>(*WaybillDb, *UploadKestrinApi,
                                                         DatabasePath, ProcessId);
        WaybillUpload->SharedEdition = IsShareMode;
        WaybillUpload->PcName = PcName;
        WaybillUpload->ClientVersion = GetExeVersion();
        WaybillUpload->OnLog = [this](const char *level, const char *tag, const std::string &text) {
            Log(level, tag, text);
        };
        WaybillUpload->OnStatus = [this](const std::string &text) {
            StatusTextPanel->setText(QString::fromStdString(text));
        };
        WaybillUpload->OpenStampDb = [this] { return OpenOwnWaybillDb(); };
    }
    return *WaybillUpload;
}

void TMainForm::UploadTimerTick(QObject *, bool &)
{
    if (IsNoAutoUpload || IsScanMode || IsPrinting || IsImporting || IsReporting)
        return;
    if (!WaybillDb || !UploadKestrinApi || !UploadThread)
        return;
    // The request lets the event loop run: a tick that comes meanwhile must
    // neither start a second request nor arm the thread.
    if (Uploader().Busy())
        return;
    const int delay = Uploader().Tick(CurrentSection->ReadString("account_id"));
    if (!UploadThread)
        return;
    UploadThread->SetInterval(delay);
    UploadThread->Resume();
}

bool TMainForm::TransferWaybills(TWaybillDb &db, int successCode, int failureCode)
{
    Uploader().SetAccountId(CurrentSection->ReadString("account_id"));
    return Uploader().TransferWaybills(db, successCode, failureCode);
}

void TMainForm::LoadUploadRecord(std::vector<std::string> &list)
{
    TWaybillUpload::LoadUploadRecord(*WaybillDb, list);
}

bool TMainForm::UploadWaybill(const std::vector<std::string> &list)
{
    Uploader().SetAccountId(CurrentSection->ReadString("account_id"));
    return Uploader().UploadWaybill(list);
}

void TMainForm::UploadThreadTerminate(QObject *sender)
{
    const auto *thread = qobject_cast<TTimerThread *>(sender);
    Log("INFO", "3116",
        "Thread ID=" + std::to_string(thread ? thread->ThreadID() : 0) + " 終止");
}
