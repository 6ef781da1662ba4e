/*
 * Reads the boot-time clock in milliseconds and reports the time since Start as hours, minutes and
 * seconds.
 */
#include "Elapsedtime.h"
#include "utils.h"
#include <boost/format.hpp>
#include <time.h>

void TElapsedTime::Start()
{
    m_start = TickCount();
    m_started = true;
}

std::string TElapsedTime::ElapsedText() const
{
    // Unsigned 32-bit difference: one wrap of the counter in between is harmless.
    const std::uint32_t elapsedMs = m_started ? TickCount() - m_start : 0;
    const std::uint32_t seconds = elapsedMs / 1000;
    const std::uint32_t hours = seconds / 3600;
    const std::uint32_t minutes = seconds % 3600 / 60;
    // For 3,725,000 ms, 3725 seconds give 1 hour, 2 minutes and 5 seconds.
    return (boost::format("%s 時 %s 分 %s 秒") % FormatNumber(hours) % FormatNumber(minutes)
            % FormatNumber(seconds % 60)).str();
}

std::uint32_t TElapsedTime::TickCount() const
{
    timespec now{};
    // CLOCK_BOOTTIME keeps counting while the system is suspended.
    clock_gettime(CLOCK_BOOTTIME, &now);
    const std::uint64_t ms = std::uint64_t(now.tv_sec) * 1000u + std::uint64_t(now.tv_nsec) / 1000000u;
    return static_cast<std::uint32_t>(ms);
}
