/*
 * Reads whole files and replaces them through a temporary file renamed over the target, turning
 * each failed system call into a TFileError. TFd and TTempFile release the descriptor and the
 * temporary file on every exit, so a throw part-way leaves neither behind. ReplaceFileBytes
 * resolves links first, keeps an existing file's mode and flushes the bytes to disk before the
 * rename.
 */
#include "FileBytes.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
[[noreturn]] void fail(const char *what, const std::string &path, int error)
{
    throw TFileError(std::string(what) + " " + path + ": " + std::strerror(error));
}

// Closes the descriptor it holds.
class TFd {
public:
    explicit TFd(int fd) : fd_(fd) {}
    ~TFd() { close(); }
    TFd(const TFd &) = delete;
    TFd &operator=(const TFd &) = delete;
    int get() const { return fd_; }
    // Resets fd_ to -1 so the destructor does not close again, and returns the result so a caller
    // can see a failed close.
    int close()
    {
        const int rc = fd_ >= 0 ? ::close(fd_) : 0;
        fd_ = -1;
        return rc;
    }

private:
    int fd_;
};

// Removes the temporary file unless it was renamed into place.
class TTempFile {
public:
    explicit TTempFile(std::string path) : path_(std::move(path)) {}
    ~TTempFile()
    {
        if (!path_.empty())
            ::unlink(path_.c_str());
    }
    TTempFile(const TTempFile &) = delete;
    TTempFile &operator=(const TTempFile &) = delete;
    const std::string &path() const { return path_; }
    // Called once the rename has succeeded: the temporary name no longer exists, so nothing is
    // left to remove.
    void release() { path_.clear(); }

private:
    std::string path_;
};

std::string resolvedTarget(const std::string &path)
{
    char resolved[PATH_MAX];
    // The real path, so the temporary file sits beside a link's target and the rename replaces
    // that file, not the link; when it cannot be resolved, for example because the file does not
    // exist yet, the path is used as given.
    if (::realpath(path.c_str(), resolved))
        return resolved;
    return path;
}

mode_t modeForNewFile()
{
    // umask can only be read by setting it, so it is set to 0 and put back at once; with a mask of
    // 022 a new file gets 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

void writeAll(int fd, const std::string &bytes, const std::string &path)
{
    size_t done = 0;
    while (done < bytes.size()) {
        // write may take fewer bytes than asked, so the loop resumes after the part written; EINTR
        // only retries.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail("cannot write", path, errno);
        }
        done += static_cast<size_t>(n);
    }
}
} // namespace

std::optional<std::string> ReadFileBytes(const std::string &path)
{
    TFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        // Only a missing file or a missing directory on the way counts as absent; any other
        // failure, such as EACCES, throws.
        if (errno == ENOENT || errno == ENOTDIR)
            return std::nullopt;
        fail("cannot read", path, errno);
    }
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail("cannot read", path, errno);
        }
        bytes.append(buffer, static_cast<size_t>(n));
    }
    return bytes;
}

void ReplaceFileBytes(const std::string &path, const std::string &bytes)
{
    const std::string target = resolvedTarget(path);
    struct stat existing {};
    // The permission bits, setuid, setgid and sticky included, come from the existing file; a new
    // file gets the umask's default.
    const mode_t mode = ::stat(target.c_str(), &existing) == 0 ? (existing.st_mode & 07777)
                                                                : modeForNewFile();

    std::string pattern = target + ".orlit-XXXXXX";
    // mkostemp replaces the six X's to make a unique name in the target's directory, so the later
    // rename stays within one file system.
    TFd fd(::mkostemp(pattern.data(), O_CLOEXEC));
    if (fd.get() < 0)
        fail("cannot write", path, errno);
    // Made as soon as the file exists, so every later failure removes it; it is declared after fd,
    // so it is destroyed first.
    TTempFile temp(pattern);

    // mkostemp makes the file with mode 0600, so the wanted mode is set before any bytes go in.
    if (::fchmod(fd.get(), mode) != 0)
        fail("cannot write", path, errno);
    writeAll(fd.get(), bytes, path);
    // The bytes are flushed to disk and the descriptor closed, both checked, before the rename
    // shows them under the target's name.
    if (::fsync(fd.get()) != 0 || fd.close() != 0)
        fail("cannot write", path, errno);
    if (::rename(temp.path().c_str(), target.c_str()) != 0)
        fail("cannot write", path, errno);
    temp.release();
}
