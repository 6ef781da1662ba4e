// Disks that refuse a write: an injected write step that fails with a chosen
// system error after some bytes, and a tiny real file system made full or
// read-only where the test may mount one.
#pragma once
#include "platform/ReplacedFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace failing_disk {

// A write step that lets the first bytes through (the last of them as a short
// write, as a filling disk gives) and then fails every write with error.
inline platform::TReplacedFile::WriteStep FailAfter(std::size_t bytes, int error)
{
    auto left = std::make_shared<std::size_t>(bytes);
    return [left, error](int fd, const char *data, std::size_t size) -> long {
        if (*left == 0) {
            errno = error;
            return -1;
        }
        const long written = long(::write(fd, data, std::min(size, *left)));
        if (written > 0)
            *left -= std::size_t(written);
        return written;
    };
}

// A tmpfs of 64 KiB mounted over an existing folder for the test's life;
// Why() says why there is none (mounting needs the right to mount).
class TinyMount {
public:
    explicit TinyMount(std::string folder) : m_folder(std::move(folder))
    {
        if (::mount("tmpfs", m_folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k,mode=0755") == 0)
            m_mounted = true;
        else
            m_why = std::string("no tmpfs can be mounted here: ") + std::strerror(errno);
    }
    ~TinyMount()
    {
        if (m_mounted)
            ::umount2(m_folder.c_str(), MNT_DETACH);
    }
    TinyMount(const TinyMount &) = delete;
    TinyMount &operator=(const TinyMount &) = delete;

    bool Mounted() const { return m_mounted; }
    const std::string &Why() const { return m_why; }

    // Fills the file system with one file of that name until no byte more fits.
    bool Fill(const std::string &name) const
    {
        const std::string path = m_folder + "/" + name;
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0)
            return false;
        const std::string block(4096, 'x');
        long written = 0;
        while ((written = long(::write(fd, block.data(), block.size()))) > 0) {
        }
        const bool full = written < 0 && errno == ENOSPC;
        ::close(fd);
        return full;
    }
    // Makes the file system read-only, its files as they are.
    bool MakeReadOnly() const
    {
        return ::mount("tmpfs", m_folder.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV,
                       "size=64k,mode=0755") == 0;
    }

private:
    std::string m_folder;
    bool m_mounted = false;
    std::string m_why;
};

// A real folder that refuses writes, and the words the user's reason holds.
enum class Fault { Full, ReadOnlyDisk, NoWriteBit };
struct FaultCase {
    const char *name;
    Fault fault;
    const char *words;
};
inline const FaultCase FaultCases[] = {
    {"FullDisk", Fault::Full, "所在的磁碟空間已滿"},
    {"ReadOnlyDisk", Fault::ReadOnlyDisk, "所在的磁碟是唯讀的"},
    {"NoWriteBit", Fault::NoWriteBit, "沒有寫入資料夾「"},
};

// The fault set up on an existing folder, an earlier file of the name written
// first; Skip() says why it could not be (root writes through a missing write
// bit; mounting needs the right to mount).
class FaultyFolder {
public:
    FaultyFolder(const std::string &folder, Fault fault, const std::string &earlierName,
                 const std::string &earlierBytes)
        : m_folder(folder)
    {
        if (fault == Fault::NoWriteBit) {
            if (::geteuid() == 0) {
                m_skip = "running as root, whom a folder's mode does not stop";
                return;
            }
            WriteEarlier(earlierName, earlierBytes);
            m_chmodded = ::chmod(folder.c_str(), 0555) == 0;
            if (!m_chmodded)
                m_skip = "the folder's mode cannot be changed";
            return;
        }
        m_mount.emplace(folder);
        if (!m_mount->Mounted()) {
            m_skip = m_mount->Why();
            return;
        }
        WriteEarlier(earlierName, earlierBytes);
        const bool set = fault == Fault::Full ? m_mount->Fill(".filler") : m_mount->MakeReadOnly();
        if (!set)
            m_skip = "the tiny file system could not be made full or read-only";
    }
    ~FaultyFolder()
    {
        if (m_chmodded)
            ::chmod(m_folder.c_str(), 0755);
    }
    FaultyFolder(const FaultyFolder &) = delete;
    FaultyFolder &operator=(const FaultyFolder &) = delete;

    const std::string &Skip() const { return m_skip; }

private:
    void WriteEarlier(const std::string &name, const std::string &bytes) const
    {
        const std::string path = m_folder + "/" + name;
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            (void)!::write(fd, bytes.data(), bytes.size());
            ::close(fd);
        }
    }

    std::string m_folder;
    std::optional<TinyMount> m_mount;
    bool m_chmodded = false;
    std::string m_skip;
};

} // namespace failing_disk
