// GatewayPage: the main window's work that the gateway drives: status flags,
// contract accounts, the version check, the gateway information page and the
// look-ups it lends the print preparation.
#pragma once
#include "gateway/GatewayStatus.h"
#include "platform/MessageBox.h"

#include <QObject>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TPageHost;
class TSettings;
class TWorkState;
class TStartFacts;
class TConnections;
class TPrintWorkspace;
class TExitHooks;
struct TMainFormWidgets;
class TAccountSheet;
class TGatewayInfo;
class TGatewayLookups;
class TGatewayStartUpCheck;
class TUpdateOffer;
class TKestrinApi;
class TWaybill;
struct TPrintServices;

class TGatewayPage : public QObject {
    Q_OBJECT

public:
    TGatewayPage(TPageHost &form, TMainFormWidgets &ui, const TSettings &settings, TWorkState &workState,
                 const TStartFacts &facts, const TConnections &connections, TPrintWorkspace &printing,
                 const TExitHooks &exitHooks);
    ~TGatewayPage() override;

    // Gateway status flags.
    void RefreshOfflineMode();
    void RefreshVeskEnabled();
    void RefreshVisaEnabled();
    void RefreshPayEnabled();

    // Contract accounts.
    bool LoadGatewayCustomers(std::vector<std::string> *accounts,
                              std::vector<std::string> *contractFlags);
    void GetAccountButtonClick(QObject *sender);
    void AccountComboBoxDropDown(QObject *sender);
    void AccountComboBoxChange(QObject *sender);

    // Version check and the updater.
    bool QueryLatestVersion(TKestrinApi &client, int &major, int &minor, int &tiny,
                            std::string &url);
    bool CheckVersion(std::string &localVersion, std::string &serverVersion, std::string &url,
                      bool &newer);
    void CheckVersionButtonClick(QObject *sender);
    void StartUpVersionCheck();

    // Gateway information page and web links.
    bool ShowGatewayInfo(TKestrinApi &client);
    bool QueryWaybillIdStock(const std::string &account, std::int32_t &normal,
                             std::int32_t &collect, std::int32_t &declared,
                             std::string &normalState, std::string &collectState,
                             std::string &declaredState);
    // The same on the client named, so a connection test counts the stock of
    // the gateway under test.
    bool QueryWaybillIdStock(TKestrinApi &client, const std::string &account,
                             std::int32_t &normal, std::int32_t &collect, std::int32_t &declared,
                             std::string &normalState, std::string &collectState,
                             std::string &declaredState);
    void btn_DwnTovrel5Click(QObject *sender);
    void btn_DwnManualClick(QObject *sender);
    void StationSendToolButtonClick(QObject *sender);
    void OpenWebAddress(const std::string &address);
    // Adds the system sheet's version check and binds the station button.
    void BuildGatewayPageControls();
    // Makes the settings' contract-account sheet, on the window's settings,
    // boxes, status line and flags.
    TAccountSheet *BuildAccountSheet();
    TAccountSheet &AccountSheet() { return *m_accountSheet; }
    // The start's check of the connection and the accounts; a list the
    // gateway answers replaces the contract flags.
    TGatewayStartUpCheck StartUpCheck();

    // ---- Tracking numbers and the look-ups the entry commands are bound to ---
    // (the print preparation binds the look-up service itself)
    void QueryWaybillRemainToolButtonClick(QObject *sender);
    bool ResolveTovrel5V3(const std::string &address, const std::string &temperature,
                          const std::string &account, std::string &code, std::string &deptId,
                          std::string &deptName, std::string &closed, std::string &message);
    bool QueryBaseOne(const std::string &code, std::string &base, std::string &message);
    bool FormatWaybillDates(TWaybill &waybill);
    bool ApplyWaybillNumberDefaults(TWaybill &waybill);
    // Fills the slots of the print preparation that this page answers; the
    // window adds the print variables.
    void BindPrintServices(TPrintServices &services);
    // Makes the look-up service on the gateway client and binds its print slots.
    void CreateGatewayLookups();

signals:
    // Another contract account was chosen on the account sheet: the batch
    // pickers forget the old account's batches.
    void AccountChosen();

private:
    // The services on the window's client, settings, log and boxes.
    TGatewayStatus Status();
    std::unique_ptr<TGatewayInfo> Info();
    std::unique_ptr<TUpdateOffer> UpdateOffer();

    TPageHost &m_form;
    TMainFormWidgets &m_ui;
    const TSettings &m_settings;
    TWorkState &m_workState;
    const TStartFacts &m_facts;
    const TConnections &m_connections;
    TPrintWorkspace &m_printing;
    const TExitHooks &m_exitHooks;
    std::unique_ptr<TGatewayLookups> m_gatewayLookups;
    // Owned by the settings page it sits on.
    TAccountSheet *m_accountSheet = nullptr;
};
