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

// Sets a flag for the scope and clears it at the end (or the reverse).
class TFlagScope {
public:
    TFlagScope(bool &flag, bool during) : m_flag(flag), m_after(!during) { m_flag = during; }
    ~TFlagScope() { m_flag = m_after; }
    TFlagScope(const TFlagScope &) = delete;
    TFlagScope &operator=(const TFlagScope &) = delete;

private:
    bool &m_flag;
    bool m_after;
};

// The hourglass for the scope.
class TWaitCursor {
public:
    TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
    TWaitCursor(const TWaitCursor &) = delete;
    TWaitCursor &operator=(const TWaitCursor &) = delete;
};
