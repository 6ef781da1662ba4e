// The gateway address sheet of the settings page: the address, its defaults, its save and its test.
#pragma once
#include <QWidget>

#include <functional>
#include <memory>

struct TConfiguration;
class TGatewaySettings;
class QLineEdit;
class QPushButton;
class QToolButton;

// The tab page "KestrinTabSheet"; it shows kestrin.ini's [host] of the
// configuration, which outlives it, and hands the typed address to the
// gateway settings service its owner makes for each save or test.
class TGatewayAddressSheet : public QWidget {
    Q_OBJECT

public:
    using TSettingsMaker = std::function<std::unique_ptr<TGatewaySettings>()>;

    TGatewayAddressSheet(const TConfiguration &config, TSettingsMaker makeSettings,
                         QWidget *parent = nullptr);

    // Shows the saved address; the save button waits for a change.
    void Load();

    void DefaultKestrinIpToolButtonClick();
    void DefaultKestrinPortToolButtonClick();
    void SaveKestrinButtonClick();
    void TestKestrinButtonClick();
    // The address or the port edited: the save button comes on.
    void SettingChange();

private:
    // The service, with the save button going off once the address is saved.
    std::unique_ptr<TGatewaySettings> Settings();

    const TConfiguration &m_config;
    const TSettingsMaker m_makeSettings;
    QLineEdit *KestrinIpEdit = nullptr, *KestrinPortEdit = nullptr;
    QToolButton *DefaultKestrinIpToolButton = nullptr, *DefaultKestrinPortToolButton = nullptr;
    QPushButton *SaveKestrinButton = nullptr, *TestKestrinButton = nullptr;
};
