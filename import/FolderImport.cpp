/*
 * Moves imported order files into a backup folder without overwriting anything, and keeps a
 * tab-separated ledger of files whose waybills were committed but not yet moved.
 * TFolderImport::Run handles the files in turn. ImportOne checks the ledger first, and if the
 * entry's rows are already in the database it asks before converting the file again. Backup then
 * picks a free timestamped name, moves the file there, and drops its ledger entry only once the
 * move succeeds. Each entry is tied to the file's size and nanosecond modification time, so a file
 * changed since it was recorded no longer matches its entry.
 */
#include "FolderImport.h"

#include "OrderFileConverter.h"

#include "foundation/utils.h"
#include "platform/FolderPath.h"
#include "store/Sqlite_api.h"

#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

bool FileStamp(const std::string &path, std::int64_t &size, std::int64_t &modified)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return false;
    size = info.st_size;
    // Nanoseconds since the epoch, e.g. 1700000000 s and 5 ns gives 1700000000000000005.
    modified = std::int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    return true;
}

// Copies into a file made here (never an existing one) and syncs it.
bool CopyExclusive(const std::string &from, const std::string &to, std::string &error)
{
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        error = std::strerror(errno);
        return false;
    }
    // O_EXCL makes the open fail with EEXIST when the target already exists, so the copy never
    // writes into an existing file.
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (out < 0) {
        error = std::strerror(errno);
        ::close(in);
        return false;
    }
    char buffer[65536];
    bool ok = true;
    // The loop ends when read returns 0 at end of file; a read error or a short write stops it as
    // a failure.
    for (ssize_t n; ok && (n = ::read(in, buffer, sizeof buffer)) != 0;) {
        if (n < 0 || ::write(out, buffer, std::size_t(n)) != n) {
            error = std::strerror(errno);
            ok = false;
        }
    }
    // The data is flushed to disk before the caller unlinks the source, so a crash does not lose
    // both copies.
    if (ok && ::fsync(out) != 0) {
        error = std::strerror(errno);
        ok = false;
    }
    ::close(in);
    ::close(out);
    // Only a target this call created is unlinked, because O_EXCL refused any existing one.
    if (!ok)
        ::unlink(to.c_str());
    return ok;
}

} // namespace

std::string BackupFileName(const std::string &fileName, const QDateTime &now, int counter)
{
    // rfind takes the last dot: "a.b.xls" gives stem "a.b" and extension ".xls"; a name with no
    // dot ends with the stamp.
    const std::size_t dot = fileName.rfind('.');
    const std::string stem = dot == std::string::npos ? fileName : fileName.substr(0, dot);
    const std::string extension = dot == std::string::npos ? std::string() : fileName.substr(dot);
    std::string stamp = now.toString("yyyyMMddHHmmss").toStdString();
    // Counter 1 adds nothing; counter 2 gives "orders.20210305140709-2.xls".
    if (counter > 1)
        stamp += "-" + std::to_string(counter);
    return stem + "." + stamp + extension;
}

std::string FreeBackupPath(const std::string &backupFolder, const std::string &fileName, const QDateTime &now)
{
    for (int counter = 1; counter <= 999; ++counter) {
        const std::string path = WithSlash(backupFolder) + BackupFileName(fileName, now, counter);
        std::error_code ec;
        // symlink_status does not follow links, so a dangling link still counts as a taken name.
        if (!fs::exists(fs::symlink_status(path, ec)))
            return path;
    }
    // All 999 counters at the same second are taken.
    return {};
}

bool MoveFileNoReplace(const std::string &from, const std::string &to, std::string &error)
{
    // RENAME_NOREPLACE makes the rename fail with EEXIST rather than replace the target, in a
    // single step.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    // EXDEV means the paths are on different file systems, and EINVAL or ENOSYS mean the flag is
    // unsupported; these fall back to copy then unlink. Any other error, EEXIST included, is
    // final.
    if (errno != EXDEV && errno != EINVAL && errno != ENOSYS) {
        error = std::strerror(errno);
        return false;
    }
    if (!CopyExclusive(from, to, error))
        return false;
    // If the source cannot be removed, the copy is deleted, so the file does not end up in both
    // places.
    if (::unlink(from.c_str()) != 0) {
        error = std::strerror(errno);
        ::unlink(to.c_str());
        return false;
    }
    return true;
}

// ---- Ledger ------------------------------------------------------------------------

TImportLedger::TImportLedger(std::string path) : m_path(std::move(path)) {}

std::vector<TImportLedger::Entry> TImportLedger::Load() const
{
    std::vector<Entry> entries;
    std::ifstream in(m_path, std::ios::binary);
    // A line holds source, size, modified, firstId and lastId separated by tabs, then the receiver
    // up to the end of the line. Lines with fewer fields are skipped, and a missing file gives an
    // empty list.
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        Entry e;
        std::string size, modified, first, last;
        if (std::getline(fields, e.source, '\t') && std::getline(fields, size, '\t') &&
            std::getline(fields, modified, '\t') && std::getline(fields, first, '\t') &&
            std::getline(fields, last, '\t')) {
            std::getline(fields, e.lastReceiver);
            try {
                e.size = std::stoll(size);
                e.modified = std::stoll(modified);
                e.firstId = std::stoll(first);
                e.lastId = std::stoll(last);
            } catch (const std::exception &) {
                continue;
            }
            entries.push_back(std::move(e));
        }
    }
    return entries;
}

bool TImportLedger::Save(const std::vector<Entry> &entries) const
{
    // An empty ledger deletes the file; a file that is already absent leaves ec clear and counts
    // as success.
    if (entries.empty()) {
        std::error_code ec;
        fs::remove(m_path, ec);
        return !ec;
    }
    // The entries are written to a ".new" file and then renamed over the old one, so readers see
    // either the old file or the new one.
    const std::string temporary = m_path + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        for (const Entry &e : entries)
            out << e.source << '\t' << e.size << '\t' << e.modified << '\t' << e.firstId << '\t'
                << e.lastId << '\t' << e.lastReceiver << '\n';
        out.flush();
        // Checks the stream state after the flush, so a failed write of any line is caught here.
        if (!out)
            return false;
    }
    // Synced before it replaces the old one, so a crash leaves one whole file.
    const int fd = ::open(temporary.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    // On POSIX, rename replaces an existing m_path in one step.
    return std::rename(temporary.c_str(), m_path.c_str()) == 0;
}

bool TImportLedger::Record(const std::string &source, std::int64_t firstId, std::int64_t lastId,
                           const std::string &lastReceiver)
{
    Entry entry;
    entry.source = source;
    // The size and time are taken now, and a source that cannot be stat'ed is not recorded.
    if (!FileStamp(source, entry.size, entry.modified))
        return false;
    entry.firstId = firstId;
    entry.lastId = lastId;
    // One line per entry: line breaks and tabs of a name would break it.
    for (char c : lastReceiver)
        entry.lastReceiver += (c == '\n' || c == '\r' || c == '\t') ? ' ' : c;
    std::vector<Entry> entries = Load();
    // Keeps one entry per source by replacing any older one.
    std::erase_if(entries, [&](const Entry &e) { return e.source == source; });
    entries.push_back(std::move(entry));
    return Save(entries);
}

std::optional<TImportLedger::Entry> TImportLedger::Find(const std::string &source) const
{
    std::int64_t size = 0, modified = 0;
    if (!FileStamp(source, size, modified))
        return std::nullopt;
    // An entry matches only while the file's size and modification time are unchanged.
    for (Entry &e : Load())
        if (e.source == source && e.size == size && e.modified == modified)
            return e;
    return std::nullopt;
}

bool TImportLedger::Remove(const std::string &source)
{
    std::vector<Entry> entries = Load();
    const auto removed = std::erase_if(entries, [&](const Entry &e) { return e.source == source; });
    // When nothing was removed, this returns true without rewriting the file.
    return removed == 0 || Save(entries);
}

bool TImportLedger::IsStored(TSqliteApi &db, const Entry &entry)
{
    // The number of rows in the id range must equal the span, e.g. ids 101..110 need a count of
    // "10", compared as text.
    if (!db.Query("SELECT COUNT(*) FROM waybill WHERE id BETWEEN ? AND ?", {entry.firstId, entry.lastId}) ||
        db.GetValue(1, 0) != std::to_string(entry.lastId - entry.firstId + 1))
        return false;
    std::string receiver;
    if (!db.Query("SELECT receiver_name FROM waybill WHERE id = ?", {entry.lastId}))
        return false;
    // Applies the same flattening as Record, so the stored name and the recorded one compare
    // equal.
    for (char c : db.GetValue(1, 0))
        receiver += (c == '\n' || c == '\r' || c == '\t') ? ' ' : c;
    return receiver == entry.lastReceiver;
}

// ---- Folder import -------------------------------------------------------------------

TFolderImport::TFolderImport(std::string sourceSetting, std::string backupSetting, TImportLedger &ledger,
                             TFolderImportServices services)
    : m_sourceSetting(std::move(sourceSetting)), m_backupSetting(std::move(backupSetting)), m_ledger(ledger),
      m_services(std::move(services))
{
}

void TFolderImport::Log(const char *level, const char *tag, const std::string &text) const
{
    if (m_services.log)
        m_services.log(level, tag, text);
}

std::int32_t TFolderImport::Run(const std::vector<std::string> &files)
{
    std::int32_t total = 0;
    for (std::size_t i = 0; i < files.size(); ++i) {
        Log("INFO", "5277",
            "從資料夾 " + m_sourceSetting + " 匯入第 " + std::to_string(i + 1) + " 個檔案 " + files[i]);
        total += ImportOne(files[i]);
        // Backup runs after every file, including one the user chose not to import again.
        Backup(files[i]);
    }
    return total;
}

std::int32_t TFolderImport::ImportOne(const std::string &path)
{
    if (const auto entry = m_ledger.Find(path)) {
        // Without an isStored service the entry is treated as uncommitted: it is removed and the
        // file is converted again.
        if (m_services.isStored && m_services.isStored(*entry)) {
            // With no askImportAgain service, or a "no", the file is not converted and counts 0.
            if (!m_services.askImportAgain || !m_services.askImportAgain(path))
                return 0;
        }
        // A stale or uncommitted entry is dropped before converting; convert must be set.
        m_ledger.Remove(path);
    }
    return m_services.convert(path);
}

void TFolderImport::Backup(const std::string &path)
{
    const std::string name = QFileInfo(QString::fromStdString(path)).fileName().toStdString();
    // Falls back to the current time when no now service is given.
    const QDateTime now = m_services.now ? m_services.now() : QDateTime::currentDateTime();
    const std::string target = FreeBackupPath(m_backupSetting, name, now);
    // When every name is taken the file stays in place and its ledger entry is kept.
    if (target.empty()) {
        m_services.showError("資料夾 " + QuotedStr(m_backupSetting) + " 已經有相同的檔案，\n無法備份檔案 " +
                             QuotedStr(name) + "。");
        return;
    }
    std::string error;
    // A failed move also keeps the ledger entry, so the next run finds the file and asks before
    // importing it again.
    if (!MoveFileNoReplace(path, target, error)) {
        m_services.showError(error);
        Log("ERROR", "5307", error);
        return;
    }
    m_ledger.Remove(path);
    Log("INFO", "5310", "檔案 " + QuotedStr(name) + " 已經備份到 " + QuotedStr(m_backupSetting));
}
