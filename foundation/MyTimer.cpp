#include "MyTimer.h"

TMyTimer::TMyTimer(QObject *parent)
    : QObject(parent)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(static_cast<int>(kInterval));
    connect(&m_timer, &QTimer::timeout, this, &TMyTimer::DoTimer);
    Start();
}

// Stopping on the owning thread means no tick can reach the handler once the
// timer is gone: ticks are delivered on this same thread.
TMyTimer::~TMyTimer() { Stop(); }

void TMyTimer::Start()
{
    m_timer.start();
    m_timerId = m_timer.isActive() ? static_cast<std::uint32_t>(m_timer.timerId()) : 0;
}

void TMyTimer::Stop()
{
    m_timer.stop();
    m_timerId = 0;
}

void TMyTimer::DoTimer()
{
    if (OnTimer)
        OnTimer(this);
}
