// AccountSheet: the settings' contract-account sheet: the account chooser, the routing data's versions and the stock.
#pragma once
#include "foundation/ProgressHooks.h"
#include "platform/MessageBox.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;
class TGatewayInfo;
class TKestrinApi;
class TBusyCoordinator;
class TLogger;
struct TConfiguration;

// Owns its controls; the account list and the current account are the
// configuration's "account_id" and "current" sections. The gateway work needs
// the client, which the start-up makes after the sheet: until Attach it does
// nothing.
class TAccountSheet : public QWidget {
public:
    // What the sheet's work sets: the gateway held in use while a request
    // runs; the current account's permissions.
    struct TFlags {
        TBusyCoordinator &busy;
        // Told the card and mobile payment modes the gateway answered.
        std::function<void(bool visaEnabled, bool payEnabled)> setPaymentModes;
    };
    // What the start-up makes: the client, the accounts' collect flags, the log.
    struct TLink {
        TKestrinApi &client;
        // Told the accounts' collect flags when the gateway answered the list.
        std::function<void(std::vector<std::string> flags)> setContractFlags;
        TLogger &logger;
        std::uint32_t processId;
    };

    // progress: only its status line is used.
    TAccountSheet(const TConfiguration &config, platform::BoxShower boxes, TProgressHooks progress,
                  TFlags flags, QWidget *parent = nullptr);
    ~TAccountSheet() override;

    void Attach(const TLink &link);

    // The authorised accounts and their collect flags; false with the no-connection box.
    bool LoadGatewayCustomers(std::vector<std::string> *accounts,
                              std::vector<std::string> *contractFlags);
    // Replaces the stored account list with the gateway's when the user confirms.
    void GetAccountButtonClick();
    // Refills the chooser from the stored list, nothing chosen.
    void AccountComboBoxDropDown();
    // Makes the chosen account the current one and asks its permissions.
    void AccountComboBoxChange();
    // The information box; the version edits show what the gateway told.
    bool ShowGatewayInfo(TKestrinApi &client);
    void QueryWaybillRemainButtonClick();
    void btn_DwnTovrel5Click();
    void btn_DwnManualClick();
    // The station's parcel form, filled with the current account and sender defaults.
    void OpenStationSendForm();

    // The chooser, for the show sequence's fill and the gateway settings' save.
    QComboBox *AccountChooser() const { return m_accountCombo; }

    // After the stored list was replaced (the current account is then none).
    std::function<void()> OnAccountListChanged;
    // After the user chose the current account.
    std::function<void()> OnAccountChosen;
    // Opens a web address; empty: the desktop's browser.
    std::function<void(const std::string &address)> OpenAddress;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildControls();
    std::unique_ptr<TGatewayInfo> Info();
    void ShowCurrentAccountStatus();
    void ReplaceStoredAccounts(const std::vector<std::string> &accounts);
    void Log(const char *level, const char *tag, const std::string &text);

    const TConfiguration &m_config;
    const platform::BoxShower m_boxes;
    const TProgressHooks m_progress;
    const TFlags m_flags;
    std::optional<TLink> m_link;

    QComboBox *m_accountCombo = nullptr;
    QPushButton *m_getAccountButton = nullptr;
    QLineEdit *m_localVersionEdit = nullptr;
    QLineEdit *m_serverVersionEdit = nullptr;
    QPushButton *m_downloadButton = nullptr;
    QPushButton *m_manualButton = nullptr;
    QPushButton *m_stockButton = nullptr;
};
