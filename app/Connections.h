// What the program talks to: the database, the gateway clients, the upload thread and the clock.
#pragma once
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

class TBusyCoordinator;
class TKestrinApi;
class TMyTimer;
class TStartUp;
class TTimerThread;
class TWaybillDb;
namespace platform { class Event; }

// Owns the connections and lends them; the upload thread is its child, so it
// never outlives them.
class TConnections : public QObject {
    Q_OBJECT

public:
    using TFreed = std::function<void(const char *what)>;

    TConnections();
    ~TConnections() override;

    void TakeDatabase(TStartUp &startUp);
    void TakeGatewayClients(TStartUp &startUp);

    TWaybillDb *Database() const { return m_database.get(); }
    // The old connection is freed after the new one is in place.
    void ReplaceDatabase(std::unique_ptr<TWaybillDb> database);
    TKestrinApi *Gateway() const { return m_gateway.get(); }
    TKestrinApi *UploadGateway() const { return m_uploadGateway.get(); }
    TTimerThread *UploadWorker() const;
    // The stop event the upload thread shares.
    std::shared_ptr<platform::Event> UploadStopEvent() const { return m_stopEvent; }
    // The upload thread, suspended until the show sequence, told by the stop
    // event to end; work holds it while the program is busy.
    TTimerThread &CreateUploadThread(TBusyCoordinator &work);
    TMyTimer *Clock() const { return m_clock.get(); }
    TMyTimer &CreateClock();

    // Each named as it goes.
    void ReleaseGateways(const TFreed &freed);
    void ReleaseClock(const TFreed &freed);
    void ReleaseDatabase(const TFreed &freed);
    // Tells the upload thread to end.
    void StopUpload(const TFreed &freed);

private:
    std::unique_ptr<TWaybillDb> m_database;
    std::unique_ptr<TKestrinApi> m_gateway;
    std::unique_ptr<TKestrinApi> m_uploadGateway;
    // Frees itself when its run ends.
    QPointer<TTimerThread> m_uploadThread;
    std::shared_ptr<platform::Event> m_stopEvent;
    std::unique_ptr<TMyTimer> m_clock;
};
