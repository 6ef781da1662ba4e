// SettingsTab: the window's settings tab (SettingTabSheet and its PageControl2):
// the accounts, sender defaults, folder and gateway address sheets, the print
// and format sheets, the database and system sheets, built and wired from the
// session's parts and the pages whose sheets it places.
#pragma once
#include <QObject>
#include <memory>
#include <string>
#include <vector>

class QWidget;
class TConnections;
class TDatabasePage;
class TExitHooks;
class TFormatPage;
class TGatewayPage;
class TGatewaySettings;
class TPageHost;
class TPrintSettingsPage;
class TReceiverPage;
class TSettings;
class TStartFacts;
class TWorkState;
struct TMainFormWidgets;

class TSettingsTab : public QObject {
public:
    // The parts of the session the tab's sheets work on.
    struct TParts {
        TSettings &settings;
        TWorkState &workState;
        const TStartFacts &facts;
        const TConnections &connections;
        const TExitHooks &exitHooks;
    };
    // The pages whose sheets sit on the tab.
    struct TPages {
        TGatewayPage &gateway;
        TPrintSettingsPage &print;
        TFormatPage &formats;
        TDatabasePage &database;
        TReceiverPage &receivers;
    };

    // Builds the tab into ui (SettingTabSheet and the sheets' members) and
    // binds its events; parameters: the program's, for a restart.
    TSettingsTab(TPageHost &host, TMainFormWidgets &ui, TParts parts, TPages pages,
                 std::vector<std::string> parameters);
    ~TSettingsTab() override;

    // The tab, for the window to place.
    QWidget *Page() const;
    // The objects that receive the tab's controls' signals.
    std::vector<const QObject *> Receivers() const;

    // ---- The show sequence's steps on the tab's sheets ----------------------------
    void ShowFolderSettings();
    void ShowSenderDefaults();
    // The sender defaults' choice lists and the chosen account.
    void FillChoiceLists();
    void ShowGatewayAddress();
    void FillProductNames();

    // ---- Sheet events ---------------------------------------------------------------
    void SettingTabSheetShow(QObject *sender);
    void PageControl2Change(QObject *sender);
    void PageControl3Change(QObject *sender);
    void SystemTabSheetShow(QObject *sender);
    void SystemTabSheetResize(QObject *sender);

    // The gateway address's service on the session's sections, clients and
    // the window's boxes, made for each save or test.
    std::unique_ptr<TGatewaySettings> GatewaySettings();

private:
    void BuildDefaultSheet();
    void BuildDirectorySheet();
    void BuildKestrinSheet();
    void BuildDatabaseSheet();
    void BuildSystemSheet();
    void BindSheetEvents();

    TPageHost &m_host;
    TMainFormWidgets &m_ui;
    const TParts m_parts;
    const TPages m_pages;
    const std::vector<std::string> m_parameters;
};
