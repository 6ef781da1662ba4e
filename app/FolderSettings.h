#pragma once
// The working folders of the settings sheet, saved to [directory].
#include "platform/MessageBox.h"

#include <functional>
#include <string>

class TIniConfig;

// Saves the five folders as typed; the shared edition ends after the save
// so the next start works in them. Holds a reference to the section, which
// outlives it.
class TFolderSettings {
public:
    struct TFolders {
        std::string source, backup, eod, csv, shared;
    };

    TFolderSettings(TIniConfig &directory, platform::BoxShower box);
    TFolderSettings(const TFolderSettings &) = delete;
    TFolderSettings &operator=(const TFolderSettings &) = delete;

    // False, with nothing written, when a folder cannot be written to the
    // file; edition is the running program's.
    bool Save(const TFolders &folders, const std::string &edition);

    // Called once the folders are written, before the shared edition ends.
    std::function<void()> OnSaved;

private:
    TIniConfig &m_directory;
    const platform::BoxShower m_box;
};
