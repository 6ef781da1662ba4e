// The main window's 100 ms clock, ticking on the main thread.
#pragma once
#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>

// The 100 ms clock of the main window. It ticks on the thread that made it
// (the main thread), so its handler needs no hand-over; a tick that comes
// while the thread is busy is coalesced with the next one.
class TMyTimer : public QObject {
    Q_OBJECT
public:
    using TimerEvent = std::function<void(QObject *sender)>;

    // Starts ticking at once; ticks before OnTimer is assigned do nothing.
    explicit TMyTimer(QObject *parent = nullptr);
    ~TMyTimer() override;
    TMyTimer(const TMyTimer &) = delete;
    TMyTimer &operator=(const TMyTimer &) = delete;

    void Start();
    void Stop();

    // 0 when the timer is not running.
    std::uint32_t TimerId() const { return m_timerId; }
    std::uint32_t Interval() const { return kInterval; }

    TimerEvent OnTimer;

private:
    void DoTimer();

    static constexpr std::uint32_t kInterval = 100;
    QTimer m_timer;
    std::uint32_t m_timerId = 0;
};
