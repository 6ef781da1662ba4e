// Scope guards for the main window's busy states: the upload pause and the wait cursor.
#pragma once
#include "foundation/TimerThread.h"

#include <QApplication>
#include <QPointer>

// Scope guards of the main window's busy states, so every path out of a
// handler (exceptions included) leaves the state as it found it.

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

// The hourglass for the scope.
class TWaitCursor {
public:
    TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
    TWaitCursor(const TWaitCursor &) = delete;
    TWaitCursor &operator=(const TWaitCursor &) = delete;
};
