#include "NamedLock.h"
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

std::string NamedLock::pathFor(const std::string &name)
{
    const char *runtime = std::getenv("XDG_RUNTIME_DIR");
    std::string folder = (runtime && *runtime) ? runtime : "/tmp";
    std::string safe;
    for (char c : name)
        safe += (c == '/') ? '_' : c;
    return folder + "/" + safe + ".lock";
}

NamedLock::NamedLock(const std::string &name)
{
    m_fd = ::open(pathFor(name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_fd < 0)
        return;
    if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0) {
        // Nobody held it: keep it shared so later holders can join.
        ::flock(m_fd, LOCK_SH);
    } else {
        m_existed = true;
        ::flock(m_fd, LOCK_SH | LOCK_NB);
    }
}

NamedLock::~NamedLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

} // namespace platform
