#include "NamedLock.h"
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// True while the path still names the file open on fd: the last holder
// removes the path, and a lock on a removed file guards nothing.
bool StillNamed(int fd, const std::string &path)
{
    struct stat held {}, named {};
    return ::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

} // namespace

std::string NamedLock::pathFor(const std::string &name)
{
    const char *runtime = std::getenv("XDG_RUNTIME_DIR");
    std::string folder = (runtime && *runtime) ? runtime : "/tmp";
    std::string safe;
    for (char c : name)
        safe += (c == '/') ? '_' : c;
    return folder + "/" + safe + ".lock";
}

NamedLock::NamedLock(const std::string &name) : m_path(pathFor(name))
{
    // A departing last holder may remove the file between our open and our
    // lock: then start again on the new file.
    for (int attempt = 0; attempt < 100; ++attempt) {
        m_fd = ::open(m_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (m_fd < 0)
            return;
        if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0) {
            m_existed = false;
            // Nobody held it: keep it shared so later holders can join.
            ::flock(m_fd, LOCK_SH);
        } else {
            m_existed = true;
            // Waits only while a last holder removes the file.
            ::flock(m_fd, LOCK_SH);
        }
        if (StillNamed(m_fd, m_path))
            return;
        ::close(m_fd);
        m_fd = -1;
    }
}

NamedLock::~NamedLock()
{
    if (m_fd < 0)
        return;
    // The exclusive lock succeeds only for the last holder; newcomers wait
    // for it and then find the path gone or new.
    if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0 && StillNamed(m_fd, m_path))
        ::unlink(m_path.c_str());
    ::close(m_fd);
}

} // namespace platform
