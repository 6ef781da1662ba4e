// Folder import support: backup file names, safe moves and the ledger of uncommitted files.
#pragma once
#include <QDateTime>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class TSqliteApi;

// The name a file takes in the backup folder: its name without extension,
// ".", the moment as "yyyyMMddHHmmss", then its extension ("orders.xls" ->
// "orders.20210305140709.xls"). A counter ("-2", "-3", ...) follows the
// moment when that name is taken.
std::string BackupFileName(const std::string &fileName, const QDateTime &now, int counter = 1);
// A path in the backup folder that no file holds yet; empty when the first
// 999 names are all taken.
std::string FreeBackupPath(const std::string &backupFolder, const std::string &fileName,
                           const QDateTime &now);
// Moves a file, also to another file system, never over an existing file.
// False with the system's text of the failure.
bool MoveFileNoReplace(const std::string &from, const std::string &to, std::string &error);

// The files of the folder import whose waybills were about to be committed
// and that have not reached the backup folder yet, kept in a small file so a
// crash or a failed move never lets the next import store a file twice
// without asking.
class TImportLedger {
public:
    struct Entry {
        std::string source;
        std::int64_t size = 0;
        std::int64_t modified = 0;
        std::int64_t firstId = 0;
        std::int64_t lastId = 0;
        std::string lastReceiver;
    };

    explicit TImportLedger(std::string path);

    // Adds or replaces the entry of the source file (its size and time now).
    bool Record(const std::string &source, std::int64_t firstId, std::int64_t lastId,
                const std::string &lastReceiver);
    // The entry of the source file, when the file is still the one recorded.
    std::optional<Entry> Find(const std::string &source) const;
    bool Remove(const std::string &source);
    // Whether the rows of the entry are in the database (the commit happened).
    static bool IsStored(TSqliteApi &db, const Entry &entry);

private:
    std::vector<Entry> Load() const;
    bool Save(const std::vector<Entry> &entries) const;

    std::string m_path;
};

// What the folder import asks of its owner.
struct TFolderImportServices {
    // Converts and stores one file; the number of waybills stored.
    std::function<std::int32_t(const std::string &path)> convert;
    // Whether the ledger's entry was committed.
    std::function<bool(const TImportLedger::Entry &entry)> isStored;
    // A file already stored but never moved: true to import it again.
    std::function<bool(const std::string &path)> askImportAgain;
    std::function<void(const std::string &text)> showError;
    std::function<void(const char *level, const char *tag, const std::string &text)> log;
    std::function<QDateTime()> now;
};

// Imports files one by one and moves each to the backup folder once its
// waybills are committed. A file whose move fails stays where it is.
class TFolderImport {
public:
    // The two folder settings as stored; the backup folder must not be empty.
    TFolderImport(std::string sourceSetting, std::string backupSetting, TImportLedger &ledger,
                  TFolderImportServices services);

    // The total of waybills stored.
    std::int32_t Run(const std::vector<std::string> &files);

private:
    std::int32_t ImportOne(const std::string &path);
    void Backup(const std::string &path);
    void Log(const char *level, const char *tag, const std::string &text) const;

    std::string m_sourceSetting;
    std::string m_backupSetting;
    TImportLedger &m_ledger;
    TFolderImportServices m_services;
};
