#include "TimerThread.h"
#include "platform/Event.h"
#include <QPointer>
#include <unistd.h>

TTimerThread::TTimerThread(std::shared_ptr<platform::Event> stopEvent, std::int64_t intervalMs,
                           QObject *parent)
    : QObject(parent), m_stopEvent(std::move(stopEvent))
{
    SetInterval(intervalMs);
    std::unique_lock lock(m_mutex);
    m_worker = std::thread([this] { Run(); });
    // The id names the thread in the owner's log; wait until the worker has it.
    m_wake.wait(lock, [this] { return m_threadId != 0; });
}

TTimerThread::~TTimerThread()
{
    {
        std::lock_guard lock(m_mutex);
        m_abandoned = true;
        m_terminated = true;
    }
    m_wake.notify_all();
    if (m_worker.joinable())
        m_worker.join();
}

void TTimerThread::SetInterval(std::int64_t milliseconds)
{
    std::lock_guard lock(m_mutex);
    m_dueTime = -(milliseconds * 10000);
}

void TTimerThread::Suspend()
{
    std::lock_guard lock(m_mutex);
    ++m_suspendCount;
}

void TTimerThread::Resume()
{
    {
        std::lock_guard lock(m_mutex);
        if (m_suspendCount == 0)
            return;
        --m_suspendCount;
    }
    m_wake.notify_all();
}

bool TTimerThread::Suspended() const
{
    std::lock_guard lock(m_mutex);
    return m_suspendCount > 0;
}

void TTimerThread::Terminate()
{
    std::lock_guard lock(m_mutex);
    m_terminated = true;
}

bool TTimerThread::Terminated() const
{
    std::lock_guard lock(m_mutex);
    return m_terminated;
}

bool TTimerThread::Finished() const
{
    std::lock_guard lock(m_mutex);
    return m_finished;
}

void TTimerThread::Run()
{
    std::unique_lock lock(m_mutex);
    m_threadId = static_cast<std::uint32_t>(gettid());
    m_wake.notify_all();
    if (!Execute(lock))
        return;
    m_finished = true;
    // Posted under the lock: the destructor cannot slip in between the check
    // of m_abandoned and the post, and Qt drops the post if the object dies.
    QMetaObject::invokeMethod(this, [this] { DoTerminate(); }, Qt::QueuedConnection);
}

bool TTimerThread::Execute(std::unique_lock<std::mutex> &lock)
{
    const auto running = [this] { return m_abandoned || m_suspendCount == 0; };
    for (;;) {
        m_wake.wait(lock, running);
        if (m_abandoned)
            return false;
        if (m_terminated)
            return true;
        // A negative due time counts from now; a positive one is an absolute
        // time long past, so the timer is due at once.
        const std::int64_t ms = m_dueTime < 0 ? -m_dueTime / 10000 : 0;
        if (!WaitForTimer(lock, Clock::now() + std::chrono::milliseconds(ms)))
            return false;
        if (!HandOverTick(lock))
            return false;
        if (!m_stopEvent || m_stopEvent->IsSet())
            return true;
    }
}

// The timer keeps running while the worker is suspended; a due time that
// passed meanwhile is seen as soon as the worker runs again.
bool TTimerThread::WaitForTimer(std::unique_lock<std::mutex> &lock, Clock::time_point due)
{
    for (;;) {
        if (m_abandoned)
            return false;
        if (m_suspendCount > 0)
            m_wake.wait(lock);
        else if (Clock::now() >= due)
            return true;
        else
            m_wake.wait_until(lock, due);
    }
}

// Waits until the main thread has run the tick, and stays paused afterwards
// while the tick (or anybody) has suspended the worker.
bool TTimerThread::HandOverTick(std::unique_lock<std::mutex> &lock)
{
    m_tickDone = false;
    QMetaObject::invokeMethod(this, [this] { RunTick(); }, Qt::QueuedConnection);
    m_wake.wait(lock, [this] { return m_abandoned || (m_tickDone && m_suspendCount == 0); });
    return !m_abandoned;
}

void TTimerThread::RunTick()
{
    // The handler may delete this object; a throwing handler must not leave
    // the worker waiting for ever.
    struct Done {
        QPointer<TTimerThread> self;
        ~Done()
        {
            if (!self)
                return;
            {
                std::lock_guard lock(self->m_mutex);
                self->m_tickDone = true;
            }
            self->m_wake.notify_all();
        }
    } done{this};
    DoTimer();
}

void TTimerThread::DoTimer()
{
    if (SuspendOnTick && !Suspended())
        Suspend();
    bool flag = true;
    if (OnTimer)
        OnTimer(this, flag);
}

void TTimerThread::DoTerminate()
{
    QPointer<TTimerThread> self(this);
    if (OnTerminate)
        OnTerminate(this);
    if (self && FreeOnTerminate)
        deleteLater();
}
