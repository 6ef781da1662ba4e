// The main window's side of the background upload: the tick of the upload
// thread on the main thread, its busy checks, the status panel and the log.
#include "gateway/mainform/UploadPage.h"

#include "app/MainFormCore.h"
#include "app/MainUnit.h"

#include "foundation/Iniconfig.h"
#include "foundation/TimerThread.h"
#include "gateway/BackgroundUpload.h"
#include "gateway/Kestrin_api_a.h"
#include "gateway/WaybillUpload.h"
#include "store/Waybilldb.h"

#include <QLabel>

TUploadPage::TUploadPage(TMainFormCore &form, TMainFormWidgets &ui) : m_form(form), m_ui(ui) {}

TUploadPage::~TUploadPage() = default;

TBackgroundUpload &TUploadPage::Background()
{
    // The object is built on first use, and later calls return the same one, so the uploader
    // settings below are applied only once.
    if (!m_background) {
        TProgressHooks status;
        status.status = [this](const std::string &text) {
            // Status texts from the upload go straight to the window's status panel.
            m_ui.StatusTextPanel->setText(QString::fromStdString(text));
        };
        m_background = std::make_unique<TBackgroundUpload>(
            TBackgroundUpload::TLink{*m_form.WaybillDb, *m_form.UploadKestrinApi, m_form.DatabasePath,
                                     *m_form.CurrentSection, MainLogger(), m_form.ProcessId},
            TBackgroundUpload::THolds{m_form.IsNoAutoUpload, m_form.IsScanMode, m_form.BusyWork},
            std::move(status));
        TWaybillUpload &upload = m_background->Upload();
        // The edition, PC name and stamp opener are copied at that first build; later changes to
        // IsShareMode or PcName do not reach the uploader.
        upload.SharedEdition = m_form.IsShareMode;
        upload.PcName = m_form.PcName;
        upload.OpenStampDb = [this] { return m_form.OpenOwnWaybillDb(); };
    }
    return *m_background;
}

TWaybillUpload &TUploadPage::Uploader() { return Background().Upload(); }

void TUploadPage::UploadTimerTick(QObject *, bool &)
{
    // Ticks that come before the database, the upload api and the upload thread all exist do
    // nothing, so Background is never built without them.
    if (!m_form.WaybillDb || !m_form.UploadKestrinApi || !m_form.UploadThread)
        return;
    Background().Tick(m_form.UploadThread);
}

bool TUploadPage::TransferWaybills(TWaybillDb &db, UploadState success, UploadState failure)
{
    // The account is set before each send, because the uploader names its stored account as
    // customer_id.
    Uploader().SetAccountId(Background().Account());
    return Uploader().TransferWaybills(db, success, failure);
}

void TUploadPage::LoadUploadRecord(std::vector<std::string> &list)
{
    TWaybillUpload::LoadUploadRecord(*m_form.WaybillDb, list);
}

bool TUploadPage::UploadWaybill(const std::vector<std::string> &list)
{
    Uploader().SetAccountId(Background().Account());
    return Uploader().UploadWaybill(list);
}

void TUploadPage::UploadThreadTerminate(QObject *sender)
{
    // qobject_cast yields null when the sender is not a TTimerThread.
    TBackgroundUpload::LogThreadEnd(MainLogger(), m_form.ProcessId,
                                    qobject_cast<TTimerThread *>(sender));
}
