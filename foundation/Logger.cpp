/*
 * Writes log lines to one file per day, named from platform::ExeBaseName with a "-YYYYMMDD.log"
 * suffix in the log folder. Own builds the shared instance, and every other instance makes it
 * exist before itself, so it is destroyed later. Write reopens the file whenever the day, folder
 * or base name has changed, then appends each formatted line with a single write. WriteLastError
 * turns errno into a line and hands it to the own instance.
 */
#include "Logger.h"
#include "platform/AppFolder.h"
#include "platform/Clock.h"
#include "platform/FolderPath.h"
#include "platform/NamedLock.h"

#include <QDateTime>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace {
// The process id written for the logger's own error lines.
constexpr std::uint32_t kNoProcess = 0;

std::string padded(std::string_view text)
{
    std::string out(text);
    // Texts of 8 or more characters stay whole; "INFO" gets four blanks.
    if (out.size() < 8)
        out.append(8 - out.size(), ' ');
    return out;
}
} // namespace

namespace {
// Set on the thread that builds the own instance, while it does: that
// instance reports its own failures to itself, since asking for it then would
// re-enter its construction. Other threads wait for it as usual.
thread_local bool g_buildingOwn = false;
} // namespace

TLogger &TLogger::Own()
{
    static const std::unique_ptr<TLogger> own = [] {
        // While the flag is set, the nested constructor skips its Own call, and WriteLastError
        // reports to the instance being built.
        g_buildingOwn = true;
        auto logger = std::make_unique<TLogger>();
        g_buildingOwn = false;
        return logger;
    }();
    return *own;
}

TLogger::TLogger(const std::string &folder) : m_fixedFolder(folder)
{
    // Function statics are destroyed in reverse order of construction, so building Own first keeps
    // it alive past this one.
    if (!g_buildingOwn)
        Own(); // the own instance must outlive this one
    m_baseName = platform::ExeBaseName();
    m_folder = currentFolder();
    std::error_code ec;
    std::filesystem::create_directories(m_folder, ec);
    m_mutex = std::make_unique<platform::NamedLock>("PELLIX.MUTEX.LOGGER." + m_baseName);
    // When the lock already existed, no file is opened here. The day fields stay 0, so the first
    // Write sees a new day and opens the file then.
    if (!m_mutex->alreadyExisted()) {
        OpenDayFile(platform::Now());
        openForAppend();
    }
}

TLogger::~TLogger() { closeFile(); }

std::string TLogger::currentFolder() const
{
    if (!m_fixedFolder.empty())
        return WithSlash(m_fixedFolder);
    return platform::AppFolder() + "log/";
}

std::string TLogger::FormatLine(const QDateTime &when, std::string_view level,
                                std::uint32_t processId, std::string_view tag,
                                std::string_view text)
{
    const QDate d = when.date();
    const QTime t = when.time();
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02d.%03d ", d.year(), d.month(),
                  d.day(), t.hour(), t.minute(), t.second(), t.msec());
    std::string line = stamp;
    line += padded(level);
    line += ',';
    line += padded(std::to_string(processId));
    line += ',';
    // Example: level "INFO", process 42, tag "Main" and text "go" give the stamp, then "INFO
    // ,42      ,Main    go", then CR LF.
    line += padded(tag);
    line += text;
    line += "\r\n";
    return line;
}

void TLogger::OpenDayFile(const QDateTime &now)
{
    const QDate d = now.date();
    char name[64];
    std::snprintf(name, sizeof name, "-%04d%02d%02d.log", d.year(), d.month(), d.day());
    m_path = m_folder + m_baseName + name;
    // The day is stored before the open, so after a failed open Write does not retry until the
    // day, folder or base name changes.
    m_year = d.year();
    m_month = d.month();
    m_day = d.day();
    std::error_code ec;
    std::filesystem::create_directories(m_folder, ec);
    // Opened only to create the file, then closed; openForAppend opens it again for writing.
    const int fd = ::open(m_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        WriteLastError("ERROR", kNoProcess, "");
        return;
    }
    ::close(fd);
}

void TLogger::openForAppend()
{
    m_fd = ::open(m_path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (m_fd < 0)
        WriteLastError("ERROR", kNoProcess, "");
}

void TLogger::closeFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

void TLogger::Write(std::string_view level, std::uint32_t processId, std::string_view tag,
                    std::string_view text)
{
    // The lock is recursive because a failed reopen calls WriteLastError, which locks again and
    // may call Write on this same instance.
    std::lock_guard guard(m_lock);
    const QDateTime now = platform::Now();
    const QDate d = now.date();
    const std::string folder = currentFolder();
    const std::string baseName = m_fixedFolder.empty() ? platform::ExeBaseName() : m_baseName;
    const bool moved = folder != m_folder || baseName != m_baseName;
    if (moved || unsigned(d.year()) != m_year || unsigned(d.month()) != m_month
        || unsigned(d.day()) != m_day) {
        m_folder = folder;
        m_baseName = baseName;
        closeFile();
        OpenDayFile(now);
        openForAppend();
    }
    if (m_fd < 0)
        return;
    const std::string line = FormatLine(now, level, processId, tag, text);
    // One write per line, so lines of other instances never land inside it.
    [[maybe_unused]] const auto written = ::write(m_fd, line.data(), line.size());
}

void TLogger::WriteLastError(std::string_view level, std::uint32_t processId, std::string_view tag)
{
    // errno is read first, before any call below can change it.
    const int code = errno;
    std::lock_guard guard(m_lock);
    char buffer[256];
    const std::optional<std::string> text = ErrorLineText(strerror_r(code, buffer, sizeof buffer));
    if (!text)
        return;
    TLogger &own = g_buildingOwn ? *this : Own();
    if (&own == this && m_fd < 0)
        return; // nowhere to write; avoid reporting the failure to itself forever
    own.Write(level, processId, tag, *text);
}

std::optional<std::string> TLogger::ErrorLineText(std::string_view systemText)
{
    // The length is checked before trimming, so "\r\n" gives an empty text, not nothing.
    if (systemText.size() < 2)
        return std::nullopt;
    while (!systemText.empty() && (systemText.back() == '\r' || systemText.back() == '\n'))
        systemText.remove_suffix(1);
    return std::string(systemText);
}
