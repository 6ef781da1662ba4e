// The sender defaults sheet of the settings page: the sender, the waybill's default choices and their save.
#pragma once
#include "foundation/SectionChoices.h"
#include "platform/MessageBox.h"

#include <QWidget>

struct TBusyState;
struct TConfiguration;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// The tab page "DefaultTabSheet"; it reads and writes [current] of the
// configuration, which outlives it, and tells when the sender is complete. Its choice lists are the ones the entry forms offer.
class TSenderDefaultsSheet : public QWidget {
    Q_OBJECT

public:
    enum TChoice { Temperature, Distance, PackageSize, DeliveryTimezone, Fragileness, Precision,
                   ProductName };

    TSenderDefaultsSheet(const TConfiguration &config, platform::BoxShower box,
                         QWidget *parent = nullptr);

signals:
    // The sender's defaults were saved whole.
    void SenderCompleted();

public:
    // Shows the saved sender; a missing auto-save flag is written off. The
    // save button waits for a change.
    void Load();
    // Fills the choice lists but the product names with the captions of
    // their sections, the saved ones shown; an old delivery time code is
    // replaced once the new time zones are in force.
    void FillChoices();
    // Fills the product names from their section, the saved one shown.
    void FillProductNames();

    // What a choice list offers now, its current line chosen.
    TChoiceList Choice(TChoice which) const;

    void SaveDefaultButtonClick();
    // A field edited or chosen: the save button comes on.
    void SettingChange();

private:
    void FillDeliveryTimezones();
    const QComboBox *ComboOf(TChoice which) const;

    const TConfiguration &m_config;
    const platform::BoxShower m_box;
    QLineEdit *SenderNameEdit = nullptr, *SenderAddressEdit = nullptr,
              *SenderTovrel5Edit = nullptr, *SenderPhoneEdit = nullptr,
              *SenderMobileEdit = nullptr, *SenderBaseEdit = nullptr, *ProductNameEdit = nullptr,
              *CommentEdit = nullptr;
    QComboBox *ProductNameComboBox = nullptr, *TemperatureComboBox = nullptr,
              *DistanceComboBox = nullptr, *PackageSizeComboBox = nullptr,
              *DeliveryTimezoneComboBox = nullptr, *FragilenessComboBox = nullptr,
              *PrecisionComboBox = nullptr;
    QCheckBox *chkIsAutoSaveReceiver = nullptr;
    QPushButton *SaveDefaultButton = nullptr;
};
