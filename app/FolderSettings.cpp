// The working folders of the settings sheet, saved to [directory].
#include "app/FolderSettings.h"

#include "app/Termination.h"
#include "app/SettingValues.h"
#include "foundation/Iniconfig.h"
#include "platform/TextCompare.h"

#include <utility>

TFolderSettings::TFolderSettings(TIniConfig &directory, platform::BoxShower box)
    : m_directory(directory), m_box(std::move(box))
{
}

bool TFolderSettings::Save(const TFolders &folders, const std::string &edition)
{
    // Saved as they stand: a folder that does not exist is made when used.
    const std::vector<TSettingValue> values = {{"SourceFolder", folders.source, "訂單來源"},
                                               {"BackupFolder", folders.backup, "訂單儲存"},
                                               {"EodFolder", folders.eod, "eod 檔案"},
                                               {"CsvFolder", folders.csv, "csv 檔案"},
                                               {"ShareModeFolder", folders.shared, "資料庫目錄"}};
    // Checked before any write, so a refused folder leaves all five as they were. The box names
    // the first refused folder in the order above.
    if (const TSettingValue *refused = FirstUnwritable(values)) {
        m_box(UnwritableText(refused->caption), platform::MsgIcon::Warning, "設定",
              platform::MsgButtons::Ok);
        return false;
    }
    // All five are written, then the section is reloaded once.
    for (const TSettingValue &folder : values)
        m_directory.WriteString(folder.key, folder.value);
    m_directory.Reload();
    // OnSaved is optional, and an empty one is skipped.
    if (OnSaved)
        OnSaved();

    // The edition is compared as bytes. Only the shared edition ends, after its box is closed and
    // after OnSaved has run.
    if (SameTextBytes(edition, "分享版")) {
        m_box("為使設定生效，PELLIX將自動結束，請稍後再重新啟動!", platform::MsgIcon::Information,
              "設定", platform::MsgButtons::Ok);
        TerminateApplication();
    }
    return true;
}
