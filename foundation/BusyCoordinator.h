// TBusyCoordinator: what the program is busy with, and the upload held while it is.
#pragma once
#include <QObject>
#include <QPointer>

#include <array>
#include <cstddef>

class TTimerThread;

// The kinds of work that keep out of each other's way. Printing, importing,
// reporting and purging hold the upload and use the gateway; Gateway only
// marks the gateway in use; Upload only holds the upload; ScanPrinting only
// keeps a second barcode from starting while one prints.
enum class TBusy { Printing, ScanPrinting, Importing, Reporting, Purging, Gateway, Upload };

// Hands out scoped holds. While any hold that holds the upload lives, the
// upload thread is suspended once; when the last one ends it is resumed once,
// so suspensions made elsewhere (the thread's own on each tick) stay counted.
// Changed is emitted whenever an answer of UnderWay or GatewayIdle may have
// changed. Main thread only.
class TBusyCoordinator : public QObject {
    Q_OBJECT

    // Only the coordinator can make one: it opens a hold's making and keeping.
    class TOwnerKey {
    public:
        explicit TOwnerKey() = default;
    };

public:
    // One piece of work under way; ends at destruction or Release.
    class THold {
    public:
        THold() = default;
        THold(THold &&other) noexcept;
        THold &operator=(THold &&other) noexcept;
        ~THold() { Release(); }
        THold(const THold &) = delete;
        THold &operator=(const THold &) = delete;

        void Release();
        bool Held() const { return m_owner != nullptr; }

        // What Hold and KeepForTheRun use.
        THold(TBusyCoordinator &owner, TBusy kind, TOwnerKey) : m_owner(&owner), m_kind(kind) {}
        void Keep(TOwnerKey) { m_owner = nullptr; }

    private:
        QPointer<TBusyCoordinator> m_owner;
        TBusy m_kind = TBusy::Upload;
    };

    explicit TBusyCoordinator(QObject *parent = nullptr);
    ~TBusyCoordinator() override;

    // The upload thread, suspended as it was made until ResumeUpload; a
    // thread already held by a hold is suspended at once.
    void AttachUpload(TTimerThread *thread);
    bool HasUpload() const { return !m_upload.isNull(); }

    [[nodiscard]] THold Hold(TBusy kind);
    // The hold never ends: the run is about to end (a restart).
    void KeepForTheRun(THold hold);
    bool UnderWay(TBusy kind) const;
    // Any hold that holds the upload.
    bool HoldsUpload() const;

    // The gateway is idle once its clients exist and no hold uses it.
    void SetGatewayReady();
    bool GatewayIdle() const;

    // A pause without a scope (the clock's gate, the scan mode): suspends the
    // thread unless it is suspended already.
    void PauseUpload();
    // Ends such a pause, and the one the thread left itself in after a tick
    // it skipped; never ends a hold's.
    void ResumeUpload();
    bool UploadSuspended() const;

signals:
    void Changed();

private:
    void Take(TBusy kind);
    void Give(TBusy kind);

    static constexpr std::size_t kKinds = static_cast<std::size_t>(TBusy::Upload) + 1;
    std::array<int, kKinds> m_counts{};
    QPointer<TTimerThread> m_upload;
    bool m_gatewayReady = false;
};

using TBusyHold = TBusyCoordinator::THold;
