// The main window's 100 ms clock as counters: what each tick is due to do.
#pragma once
#include <cstdint>
#include <functional>

class TBusyCoordinator;
struct TBusyState;

// Every tick may show the clock text; every 600th counts the waiting order
// files, every 300th gates the upload thread, every 36000th asks for the
// payment permissions that are still off. The gateway is asked only while it
// is idle and no command is busy. Holds references to the modes and the busy
// coordinator (which holds the upload thread), which outlive it.
class TClockSchedule {
public:
    // What a tick does outside the schedule: the window's clock text and file
    // count, and the gateway's answers written into the busy state. A hook
    // left empty does nothing.
    struct THooks {
        std::function<void()> ShowTime;
        std::function<void()> CountImportableFiles;
        std::function<void()> RefreshOfflineMode;
        std::function<void()> RefreshVeskEnabled;
        std::function<void()> RefreshVisaEnabled;
        std::function<void()> RefreshPayEnabled;
    };

    TClockSchedule(const TBusyState &busy, TBusyCoordinator &work, THooks hooks);
    TClockSchedule(const TClockSchedule &) = delete;
    TClockSchedule &operator=(const TClockSchedule &) = delete;

    void Tick();
    // Pauses the upload while blocked, offline or refused, else ends that
    // pause; never adds a second pause of its own, never ends a hold's.
    void GateUploadThread(bool blocked);

private:
    bool Blocked() const;

    const TBusyState &m_busy;
    TBusyCoordinator &m_work;
    const THooks m_hooks;
    std::int32_t m_clockCounter = 0;
    std::int32_t m_uploadCounter = 0;
    std::int32_t m_permissionCounter = 0;
};
