// A stopwatch that tells the time a long operation took in hours, minutes and seconds.
#pragma once
#include <cstdint>
#include <string>

// A stopwatch on the system tick count for the time a long operation took.
class TElapsedTime {
public:
    TElapsedTime() = default;
    virtual ~TElapsedTime() = default;

    void Start();
    // "%s 時 %s 分 %s 秒" of the whole hours, minutes and seconds since Start,
    // each as "#,###,###,##0"; "0 時 0 分 0 秒" before the first Start.
    std::string ElapsedText() const;

protected:
    // Milliseconds since the computer started, wrapping every 49.7 days.
    virtual std::uint32_t TickCount() const;

private:
    std::uint32_t m_start = 0;
    bool m_started = false;
};
