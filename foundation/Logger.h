// The daily log file in "log/" of the application folder, shared by every logging unit.
#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace platform { class NamedLock; }

// The daily log: one file per day in "log/" of the application folder, one
// line per call. Every logging unit owns an instance; all write the same file.
class TLogger {
public:
    // An empty folder means "log/" in the application folder, followed even
    // when a test moves the application folder.
    explicit TLogger(const std::string &folder = {});
    virtual ~TLogger();
    TLogger(const TLogger &) = delete;
    TLogger &operator=(const TLogger &) = delete;

    void Write(std::string_view level, std::uint32_t processId, std::string_view tag,
               std::string_view text);
    // Logs the text of errno through the logger unit's own instance.
    void WriteLastError(std::string_view level, std::uint32_t processId, std::string_view tag);

    // The logger unit's own instance: built before and gone after every other.
    static TLogger &Own();
    // The instance a logging unit owns, one per Unit (a form, a client class),
    // built on first use; it follows the application folder.
    template <class Unit>
    static TLogger &ForUnit()
    {
        static TLogger unit;
        return unit;
    }
    // What WriteLastError writes for a system text: the text without its
    // trailing CR and LF; nothing for a text shorter than 2 characters.
    static std::optional<std::string> ErrorLineText(std::string_view systemText);
    // The log line without its time stamp's source (exposed for tests).
    static std::string FormatLine(const class QDateTime &when, std::string_view level,
                                  std::uint32_t processId, std::string_view tag,
                                  std::string_view text);

private:
    struct OwnTag {};
    // Builds the own instance, which must not ask for itself while it is built.
    explicit TLogger(OwnTag);
    void init();
    std::string currentFolder() const;
    void OpenDayFile(const class QDateTime &now);
    void openForAppend();
    void closeFile();

    std::recursive_mutex m_lock;
    std::unique_ptr<platform::NamedLock> m_mutex;
    int m_fd = -1;
    const std::string m_fixedFolder;
    std::string m_folder;
    std::string m_baseName;
    std::string m_path;
    unsigned m_year = 0, m_month = 0, m_day = 0;
};
