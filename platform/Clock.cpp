/*
 * Serves the current time from a settable function, else the system clock; one mutex guards reads
 * and replacement.
 */
#include "Clock.h"
#include <mutex>

namespace platform {
namespace {
std::mutex clockMutex;
std::function<QDateTime()> &clockSource()
{
    static std::function<QDateTime()> source;
    return source;
}
} // namespace

QDateTime Now()
{
    std::lock_guard lock(clockMutex);
    const auto &source = clockSource();
    // An empty function, as after ResetClock, means the system clock.
    return source ? source() : QDateTime::currentDateTime();
}

void SetClock(std::function<QDateTime()> clock)
{
    std::lock_guard lock(clockMutex);
    clockSource() = std::move(clock);
}

void ResetClock() { SetClock({}); }

} // namespace platform
