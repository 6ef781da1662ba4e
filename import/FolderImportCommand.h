// The import commands' checks and the folder import: the format a command loads, the folders, the backup.
#pragma once
#include "platform/MessageBox.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TImportLedger;
class TLogger;
class TWaybillEx;
struct TConfiguration;

// What the commands read and load; nothing owned.
struct TFolderImportSources {
    const TConfiguration &config;
    std::string templateFolder;
    // Loaded with the format a command uses; told the header flag of each one loaded.
    TWaybillEx &format;
    std::function<void(bool)> firstRowHeader;
    bool senderReady = true;
    std::string databasePath;
    TLogger &logger;
    std::uint32_t processId = 0;
    // The window's message boxes.
    platform::BoxShower box;
};

// The file import and what the window does around the command; each hook but
// convert may be empty.
struct TFolderImportLinks {
    // Converts and stores one file; the number of waybills stored.
    std::function<std::int32_t(const std::string &path, bool header, TImportLedger &ledger)> convert;
    // The format is loaded: the waybill list comes to the front.
    std::function<void()> formatLoaded;
    // The source folder is empty and the user asked for another file.
    std::function<void()> openOtherFile;
    // Runs the import of the files (the window shows it is busy).
    std::function<void(const std::function<void()> &work)> whileBusy;
};

// The folder import: checks the settings and the default format, asks, then
// imports each file of the source folder and moves it to the backup folder.
class TFolderImportCommand {
public:
    TFolderImportCommand(TFolderImportSources sources, TFolderImportLinks links);

    void Run();
    // False with a box when the sender defaults are not complete.
    bool CheckSenderReady() const;
    // Loads the named format for an import; false with a box when it cannot
    // be used. The tag is that of the log line naming it.
    bool LoadFormat(const std::string &name, const char *missingCaption, const char *tag, bool &header);

private:
    bool FoldersSet(std::string &source, std::string &backup) const;
    void ImportFiles(const std::string &source, const std::string &backup,
                     const std::vector<std::string> &files, bool header);
    void Log(const char *level, const char *tag, const std::string &text) const;

    TFolderImportSources m_sources;
    TFolderImportLinks m_links;
};
