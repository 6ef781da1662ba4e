// The folder sheet of the settings page: the working folders, their pickers and their save.
#pragma once
#include "platform/MessageBox.h"

#include <QWidget>

struct TConfiguration;
class QLineEdit;
class QPushButton;

// The tab page "DirectoryTabSheet"; it reads and writes [directory] of the
// configuration, which outlives it. Folder pickers belong to the sheet's window.
class TFolderSheet : public QWidget {
    Q_OBJECT

public:
    TFolderSheet(const TConfiguration &config, const std::string &edition, platform::BoxShower box, QWidget *parent = nullptr);

    // Shows the saved folders; the save button waits for a change.
    void Load();

    // Picker n (1 to 5) puts the chosen folder, with one trailing slash, into its edit.
    void BrowserButtonClick(int n);
    void SaveFolderButtonClick();
    // A folder edited: the save button comes on.
    void SettingChange();

private:
    void PickFolderInto(QLineEdit *edit);

    const TConfiguration &m_config;
    // The edition the start chose, known once the start has run.
    const std::string &m_edition;
    const platform::BoxShower m_box;
    QLineEdit *XlsFolderEdit = nullptr, *BackupFolderEdit = nullptr, *EodFolderEdit = nullptr,
              *CsvFolderEdit = nullptr, *ShareModeParamEdit = nullptr;
    QPushButton *BrowserButton1 = nullptr, *BrowserButton2 = nullptr, *BrowserButton3 = nullptr,
                *BrowserButton4 = nullptr, *BrowserButton5 = nullptr;
    QPushButton *SaveFolderButton = nullptr;
};
