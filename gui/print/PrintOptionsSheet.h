// TPrintOptionsSheet: the print options tab of the settings page, with its controls and handlers.
#pragma once
#include "platform/MessageBox.h"
#include "print/PrintSettingsSave.h"

#include <QWidget>

struct TConfiguration;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

// The tab owns its controls and stores its choices in the configuration's
// sections; what the rest of the window shows of them follows OptionsSaved.
class TPrintOptionsSheet : public QWidget {
    Q_OBJECT

public:
    // The tab's text on the settings page.
    static constexpr const char *kCaption = "列印";

    TPrintOptionsSheet(const TConfiguration &config, TPrintSettingsSave::TLog log,
                       platform::BoxShower boxes, QWidget *parent = nullptr);

    // Fills the choice lists and shows the stored options, with nothing to save.
    void Load();
    // The scanned field's line as chosen.
    QString BarcodeName() const;

    // Handlers of the tab's controls.
    void cb_DirectPrintClick(QObject *sender);
    void txt_PrinterNameChange(QObject *sender);
    void HoriOffsetToolButtonClick(QObject *sender);
    void VertOffsetToolButtonClick(QObject *sender);
    void rbtn_TallyOffClick(QObject *sender);
    void rbtn_TallyOn_AscClick(QObject *sender);
    void rbtn_TallyOn_DescClick(QObject *sender);
    void rbtn_TallyOn_CustomClick(QObject *sender);
    // A paper, field or offset changed: there is something to save.
    void PaperSettingChange(QObject *sender);
    void SavePaperButtonClick(QObject *sender);
    // The tab is left: unsaved changes are saved after a notice.
    void PrintTabSheetExit(QObject *sender);

signals:
    // The options were stored; the window shows them where it uses them.
    void OptionsSaved(const TPrintOptionsChoice &choice);
    // The user asks for the own tally-area order ("設定").
    void CustomOrderRequested();

private:
    void Build();
    void Bind();
    void ShowOffsets();
    void ShowPrintChoices();
    void TallyRadioClick(QRadioButton *radio, const char *mode, bool custom);
    TPrintOptionsChoice OptionsChoice() const;
    void ShowSavedOptions(const TPrintOptionsChoice &choice);

    const TConfiguration &m_config;
    TPrintSettingsSave m_saver;

    QComboBox *DefaultPaperTypeComboBox = nullptr, *BarcodeComboBox = nullptr;
    QCheckBox *cb_DirectPrint = nullptr;
    QLineEdit *txt_PrinterName = nullptr;
    QLineEdit *HoriOffsetEdit = nullptr, *VertOffsetEdit = nullptr;
    QToolButton *HoriOffsetToolButton = nullptr, *VertOffsetToolButton = nullptr;
    QRadioButton *rbtn_TallyOff = nullptr, *rbtn_TallyOn_Asc = nullptr,
                 *rbtn_TallyOn_Desc = nullptr, *rbtn_TallyOn_Custom = nullptr;
    QPushButton *btn_SetCustom = nullptr;
    QPushButton *SavePaperButton = nullptr;
};
