// The main window's side of the background upload: the tick of the upload
// thread on the main thread, its busy checks, the status panel and the log.
#include "gui/gateway/UploadPage.h"

#include "gui/widgets/PageHost.h"
#include "app/Settings.h"
#include "app/WorkState.h"
#include "app/StartFacts.h"
#include "app/Connections.h"
#include "gui/widgets/MainFrmWidgets.h"
#include "app/MainUnit.h"

#include "foundation/Iniconfig.h"
#include "foundation/TimerThread.h"
#include "gateway/BackgroundUpload.h"
#include "gateway/Kestrin_api_a.h"
#include "gateway/WaybillUpload.h"
#include "store/Waybilldb.h"

#include <QLabel>

// Only stores references, so each referenced object must outlive the page; the background upload
// is not built here but on the first call to Background().
TUploadPage::TUploadPage(TPageHost &form, TMainFormWidgets &ui, const TSettings &settings,
                         TWorkState &workState, const TStartFacts &facts, const TConnections &connections)
    : m_form(form), m_ui(ui), m_settings(settings), m_workState(workState), m_facts(facts),
      m_connections(connections)
{}

TUploadPage::~TUploadPage() = default;

// Builds the background upload on the first call and returns the same object afterwards; building
// it dereferences Database() and UploadGateway(), so both must be set by then.
TBackgroundUpload &TUploadPage::Background()
{
    if (!m_background) {
        TProgressHooks status;
        // Progress text from the upload is shown in the status panel.
        status.status = [this](const std::string &text) {
            m_ui.StatusTextPanel->setText(QString::fromStdString(text));
        };
        m_background = std::make_unique<TBackgroundUpload>(
            TBackgroundUpload::TLink{*m_connections.Database(), *m_connections.UploadGateway(),
                                     m_facts.DatabaseFile(), *m_settings.Configuration().CurrentSection,
                                     MainLogger(), m_facts.ProcessId()},
            TBackgroundUpload::THolds{m_workState.Modes().IsNoAutoUpload, m_workState.Modes().IsScanMode,
                                      m_workState.Work()},
            std::move(status));
        // These three settings are applied only when the object is first built, so a later change
        // to IsShareMode is not seen by an upload that already exists.
        TWaybillUpload &upload = m_background->Upload();
        upload.SharedEdition = m_workState.Modes().IsShareMode;
        upload.PcName = m_facts.ComputerName();
        upload.OpenStampDb = [this] { return m_form.OpenOwnWaybillDb(); };
    }
    return *m_background;
}

TWaybillUpload &TUploadPage::Uploader() { return Background().Upload(); }

void TUploadPage::UploadTimerTick(QObject *, bool &)
{
    // Skips the tick until all three connections exist, which also keeps Background() from being
    // built while they are null.
    if (!m_connections.Database() || !m_connections.UploadGateway() || !m_connections.UploadWorker())
        return;
    Background().Tick(m_connections.UploadWorker());
}

bool TUploadPage::TransferWaybills(TWaybillDb &db, UploadState success, UploadState failure)
{
    // Copies the background's account into the uploader before each transfer, so every transfer
    // uses the account current at that moment.
    Uploader().SetAccountId(Background().Account());
    return Uploader().TransferWaybills(db, success, failure);
}

void TUploadPage::LoadUploadRecord(std::vector<std::string> &list)
{
    // A static call on the database alone; it does not build the background upload.
    TWaybillUpload::LoadUploadRecord(*m_connections.Database(), list);
}

bool TUploadPage::UploadWaybill(const std::vector<std::string> &list)
{
    Uploader().SetAccountId(Background().Account());
    return Uploader().UploadWaybill(list);
}

void TUploadPage::UploadThreadTerminate(QObject *sender)
{
    // qobject_cast yields null when the sender is not a TTimerThread.
    TBackgroundUpload::LogThreadEnd(MainLogger(), m_facts.ProcessId(), qobject_cast<TTimerThread *>(sender));
}
