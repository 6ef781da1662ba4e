// A worker thread on a timer that hands each tick to the main thread and waits until it ran.
#pragma once
#include <QObject>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace platform { class Event; }

// A worker that waits on a one-shot timer and hands each tick to the thread
// that made the object (the main thread), waiting until the tick has run there.
//
// Ownership: the worker frees the object itself (deleteLater) once its run has
// ended and OnTerminate has run. Give it a Qt parent and observe it through a
// QPointer: when the parent goes first, it deletes the object, which releases
// the worker from any wait (including a pending hand-over) and joins it, so
// no handler of the owner runs afterwards and the main thread never waits on
// a worker that waits on the main thread. With FreeOnTerminate cleared, own
// it through std::unique_ptr instead.
class TTimerThread : public QObject {
    Q_OBJECT
public:
    using TimerEvent = std::function<void(QObject *sender, bool &flag)>;
    using TerminateEvent = std::function<void(QObject *sender)>;

    // Created suspended: the worker starts its loop at the first Resume. The
    // stop event is shared so it stays valid while the worker may look at it.
    TTimerThread(std::shared_ptr<platform::Event> stopEvent, std::int64_t intervalMs,
                 QObject *parent = nullptr);
    ~TTimerThread() override;
    TTimerThread(const TTimerThread &) = delete;
    TTimerThread &operator=(const TTimerThread &) = delete;

    // Takes effect at the next arming of the timer.
    void SetInterval(std::int64_t milliseconds);

    // Suspensions count: the worker runs only when every Suspend has been
    // matched by a Resume. Resume of a thread that is not suspended does
    // nothing.
    void Suspend();
    void Resume();
    bool Suspended() const;

    // Asks the loop to end at the start of its next pass.
    void Terminate();
    bool Terminated() const;

    // The worker's kernel thread id.
    std::uint32_t ThreadID() const { return m_threadId; }
    // True once the worker's run has ended.
    bool Finished() const;

    // Set by the owner on the main thread before the first Resume.
    bool SuspendOnTick = false;
    bool FreeOnTerminate = true;
    TimerEvent OnTimer;
    TerminateEvent OnTerminate;

private:
    using Clock = std::chrono::steady_clock;

    void Run();
    // The loop; false when the object is going away.
    bool Execute(std::unique_lock<std::mutex> &lock);
    bool WaitForTimer(std::unique_lock<std::mutex> &lock, Clock::time_point due);
    bool HandOverTick(std::unique_lock<std::mutex> &lock);
    void RunTick();
    void DoTimer();
    void DoTerminate();

    const std::shared_ptr<platform::Event> m_stopEvent;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::int64_t m_dueTime = 0;  // 100 ns units, negative: relative to arming
    int m_suspendCount = 1;
    bool m_terminated = false;
    bool m_abandoned = false;
    bool m_tickDone = true;
    bool m_finished = false;
    std::uint32_t m_threadId = 0;
    std::thread m_worker;
};
