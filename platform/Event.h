// A manual-reset event that threads look at without blocking.
#pragma once
#include <atomic>

namespace platform {

// A manual-reset event: once set it stays set until reset. Threads only look
// at it; nobody blocks on it. Share it through std::shared_ptr so it stays
// valid for every thread that may still look at it.
class Event {
public:
    Event() = default;
    Event(const Event &) = delete;
    Event &operator=(const Event &) = delete;

    void Set() { m_set.store(true, std::memory_order_release); }
    void Reset() { m_set.store(false, std::memory_order_release); }
    bool IsSet() const { return m_set.load(std::memory_order_acquire); }

private:
    std::atomic<bool> m_set{false};
};

} // namespace platform
