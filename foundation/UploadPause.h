// UploadPause: the upload thread held for a scope.
#pragma once
#include "foundation/TimerThread.h"

#include <QPointer>

// Suspends the upload thread; suspensions nest, so one that was suspended
// before stays suspended after.
class TUploadPause {
public:
    explicit TUploadPause(TTimerThread *thread) : m_thread(thread)
    {
        if (m_thread)
            m_thread->Suspend();
    }
    ~TUploadPause()
    {
        if (m_thread)
            m_thread->Resume();
    }
    TUploadPause(const TUploadPause &) = delete;
    TUploadPause &operator=(const TUploadPause &) = delete;

private:
    QPointer<TTimerThread> m_thread;
};
