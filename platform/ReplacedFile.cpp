#include "ReplacedFile.h"

#include "WriteFailure.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// A name beside the file that no other writer picks: its name, a random tail, ".part".
std::string TemporaryName(const std::string &path, std::mt19937 &random)
{
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::uniform_int_distribution<std::size_t> pick(0, sizeof Letters - 2);
    std::string name = path + ".";
    for (int i = 0; i < 8; ++i)
        name += Letters[pick(random)];
    return name + ".part";
}

long SystemWrite(int fd, const char *bytes, std::size_t size) { return long(::write(fd, bytes, size)); }

} // namespace

TReplacedFile::TReplacedFile(std::string path, WriteStep write)
    : m_path(std::move(path)), m_write(write ? std::move(write) : WriteStep(SystemWrite))
{
}

// Never committed: the temporary file goes, the named file stays as it was.
TReplacedFile::~TReplacedFile() { Discard(); }

bool TReplacedFile::Fail(int error)
{
    if (m_error == 0)
        m_error = error != 0 ? error : EIO;
    Discard();
    return false;
}

void TReplacedFile::Discard()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (!m_temporary.empty())
        ::unlink(m_temporary.c_str());
    m_temporary.clear();
}

bool TReplacedFile::Open()
{
    if (m_fd >= 0 || m_error != 0)
        return m_fd >= 0;
    std::mt19937 random(std::random_device{}());
    // The umask applies to a new file, as to any file the program makes.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = TemporaryName(m_path, random);
        m_fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_fd >= 0) {
            m_temporary = name;
            break;
        }
        if (errno != EEXIST)
            return Fail(errno);
    }
    if (m_fd < 0)
        return Fail(EEXIST);
    // A replaced file keeps who may read it.
    struct stat earlier {};
    if (::stat(m_path.c_str(), &earlier) == 0)
        ::fchmod(m_fd, earlier.st_mode & 07777);
    return true;
}

bool TReplacedFile::Write(std::string_view bytes)
{
    if (m_fd < 0)
        return false;
    while (!bytes.empty()) {
        const long written = m_write(m_fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return Fail(written < 0 ? errno : EIO);
        bytes.remove_prefix(std::size_t(written));
    }
    return true;
}

bool TReplacedFile::Commit()
{
    if (m_fd < 0)
        return false;
    // A full disk may show only when the cached bytes reach it.
    if (::fsync(m_fd) != 0)
        return Fail(errno);
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0)
        return Fail(errno);
    if (::rename(m_temporary.c_str(), m_path.c_str()) != 0)
        return Fail(errno);
    m_temporary.clear();
    return true;
}

std::string TReplacedFile::Reason() const
{
    std::string folder = std::filesystem::path(m_path).parent_path().string();
    return WriteFailureReason(m_error, folder.empty() ? "." : folder);
}

bool WriteWholeFile(const std::string &path, std::string_view bytes, std::string &reason,
                    TReplacedFile::WriteStep write)
{
    TReplacedFile file(path, std::move(write));
    if (file.Open() && file.Write(bytes) && file.Commit())
        return true;
    reason = file.Reason();
    return false;
}

} // namespace platform
