// The main window's side of the background upload: the tick of the upload
// thread on the main thread, its busy checks, the status panel and the log.
#include "gateway/mainform/UploadPage.h"

#include "app/MainFormCore.h"

#include "foundation/Iniconfig.h"
#include "foundation/TimerThread.h"
#include "foundation/utils.h"
#include "gateway/Kestrin_api_a.h"
#include "gateway/UploadTick.h"
#include "gateway/WaybillUpload.h"
#include "store/Waybilldb.h"

#include <QLabel>

TUploadPage::TUploadPage(TMainFormCore &form) : m_form(form) {}

TUploadPage::~TUploadPage() = default;

TWaybillUpload &TUploadPage::Uploader()
{
    if (!WaybillUpload) {
        WaybillUpload = std::make_unique<TWaybillUpload>(
            *m_form.WaybillDb, *m_form.UploadKestrinApi, m_form.DatabasePath, m_form.ProcessId);
        WaybillUpload->SharedEdition = m_form.IsShareMode;
        WaybillUpload->PcName = m_form.PcName;
        WaybillUpload->ClientVersion = GetExeVersion();
        WaybillUpload->OnLog = [this](const char *level, const char *tag, const std::string &text) {
            m_form.Log(level, tag, text);
        };
        WaybillUpload->OnStatus = [this](const std::string &text) {
            m_form.StatusTextPanel->setText(QString::fromStdString(text));
        };
        WaybillUpload->OpenStampDb = [this] { return m_form.OpenOwnWaybillDb(); };
    }
    return *WaybillUpload;
}

void TUploadPage::UploadTimerTick(QObject *, bool &)
{
    if (m_form.IsNoAutoUpload || m_form.IsScanMode || m_form.IsPrinting || m_form.IsImporting ||
        m_form.IsReporting)
        return;
    if (!m_form.WaybillDb || !m_form.UploadKestrinApi || !m_form.UploadThread)
        return;
    TUploadTick(Uploader(), m_form.UploadThread)
        .Run(m_form.CurrentSection->ReadString("account_id"));
}

bool TUploadPage::TransferWaybills(TWaybillDb &db, int successCode, int failureCode)
{
    Uploader().SetAccountId(m_form.CurrentSection->ReadString("account_id"));
    return Uploader().TransferWaybills(db, successCode, failureCode);
}

void TUploadPage::LoadUploadRecord(std::vector<std::string> &list)
{
    TWaybillUpload::LoadUploadRecord(*m_form.WaybillDb, list);
}

bool TUploadPage::UploadWaybill(const std::vector<std::string> &list)
{
    Uploader().SetAccountId(m_form.CurrentSection->ReadString("account_id"));
    return Uploader().UploadWaybill(list);
}

void TUploadPage::UploadThreadTerminate(QObject *sender)
{
    const auto *thread = qobject_cast<TTimerThread *>(sender);
    m_form.Log("INFO", "3116",
               "Thread ID=" + std::to_string(thread ? thread->ThreadID() : 0) + " 終止");
}
