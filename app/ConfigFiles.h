// The program's configuration files opened into their section views, each telling of a failed save.
#pragma once
#include "foundation/Configuration.h"

#include <cstdint>
#include <set>
#include <string>

class QWidget;
class TLogger;

// Opens the configuration files of the application folder into a
// TConfiguration. A save that fails keeps the change in memory and the
// program goes on: the log has every failed save, the user hears of each file
// once, in a box over the parent. Outlives the files it opened: their
// write-failure handler calls it.
class TConfigFiles {
public:
    TConfigFiles(TConfiguration &config, TLogger &logger, std::uint32_t processId,
                 QWidget *boxParent);
    TConfigFiles(const TConfigFiles &) = delete;
    TConfigFiles &operator=(const TConfigFiles &) = delete;

    // The main configuration and its five sections.
    void OpenMain(const std::string &path);
    // kestrin.ini, default.ini, specialzip.ini and tallybase.ini with their
    // sections; the missing default keys of default.ini's option sections.
    void OpenOptions();
    // paper.ini, code.ini and replace.ini with their sections; no code list yet.
    void OpenPaperCodeReplace();
    // The code lists that default.ini [factor] names, their empty codes
    // dropped from code.ini.
    void LoadCodeLists();

private:
    std::unique_ptr<TIniFile> Open(const std::string &path);
    void WriteFailed(const std::string &file, const std::string &reason);
    void WriteOptionDefaults();

    TConfiguration &m_config;
    TLogger &m_logger;
    const std::uint32_t m_processId;
    QWidget *const m_boxParent;
    std::set<std::string> m_unwritable;
};

// A folder of [directory] as the program uses it: a relative setting lies in
// the application folder; empty when not set.
std::string FolderSetting(const TConfiguration &config, const char *key, const char *fallback = "");
