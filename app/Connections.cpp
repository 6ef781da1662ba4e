#include "app/Connections.h"

#include "app/StartUp.h"
#include "foundation/BusyCoordinator.h"
#include "foundation/MyTimer.h"
#include "foundation/TimerThread.h"
#include "gateway/Kestrin_api_a.h"
#include "platform/Event.h"
#include "store/Waybilldb.h"

TConnections::TConnections() = default;

// The window's close frees everything in its order first; what is left when a
// session ends without it goes here.
TConnections::~TConnections()
{
    if (m_stopEvent)
        m_stopEvent->Set();
}

void TConnections::TakeDatabase(TStartUp &startUp) { m_database = startUp.TakeDatabase(); }

void TConnections::TakeGatewayClients(TStartUp &startUp)
{
    m_gateway = startUp.TakeGateway();
    m_uploadGateway = startUp.TakeUploadGateway();
}

void TConnections::ReplaceDatabase(std::unique_ptr<TWaybillDb> database)
{
    std::swap(m_database, database);
}

TTimerThread *TConnections::UploadWorker() const { return m_uploadThread.data(); }

TTimerThread &TConnections::CreateUploadThread(TBusyCoordinator &work)
{
    m_stopEvent = std::make_shared<platform::Event>();
    m_uploadThread = new TTimerThread(m_stopEvent, 10000, this);
    m_uploadThread->SuspendOnTick = true;
    work.AttachUpload(m_uploadThread);
    return *m_uploadThread;
}

TMyTimer &TConnections::CreateClock()
{
    m_clock = std::make_unique<TMyTimer>();
    return *m_clock;
}

void TConnections::ReleaseGateways(const TFreed &freed)
{
    m_gateway.reset();
    freed("KestrinApi");
    m_uploadGateway.reset();
    freed("UploadKestrinApi");
}

void TConnections::ReleaseClock(const TFreed &freed)
{
    m_clock.reset();
    freed("ClockTimer");
}

void TConnections::ReleaseDatabase(const TFreed &freed)
{
    m_database.reset();
    freed("WaybillDb");
}

void TConnections::StopUpload(const TFreed &freed)
{
    // The upload thread looks at the event after each period and then ends;
    // the event is shared, so it stays valid for as long as the thread runs.
    if (m_stopEvent) {
        m_stopEvent->Set();
        freed("StopEvent");
    }
    m_stopEvent.reset();
}
