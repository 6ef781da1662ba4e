// A named lock file held with flock, standing in for a named mutex.
#pragma once
#include <string>

namespace platform {

// Stands in for a named mutex: a lock file under $XDG_RUNTIME_DIR (else /tmp)
// held with flock. Every holder keeps a shared lock; a newcomer that cannot take
// the exclusive lock knows that the name already exists. The last holder to
// let go removes the file.
class NamedLock {
public:
    explicit NamedLock(const std::string &name);
    ~NamedLock();
    NamedLock(const NamedLock &) = delete;
    NamedLock &operator=(const NamedLock &) = delete;

    // True when another holder had the name when this one was made.
    bool alreadyExisted() const { return m_existed; }
    bool valid() const { return m_fd >= 0; }

    static std::string pathFor(const std::string &name);

private:
    std::string m_path;
    int m_fd = -1;
    bool m_existed = false;
};

} // namespace platform
