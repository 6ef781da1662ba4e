// The settings sheets for the working folders, the gateway address and the
// sender defaults: the window's handlers forward to the sheets; the gateway
// address's service is made on the window's sections, clients and boxes.
#include "gui/shell/MainFrm.h"
#include "gui/settings/FolderSheet.h"
#include "gui/settings/GatewayAddressSheet.h"
#include "app/GatewaySettings.h"
#include "app/MainUnit.h"
#include "gui/settings/SenderDefaultsSheet.h"

#include "gui/gateway/AccountSheet.h"
#include "gui/gateway/GatewayPage.h"

#include <QComboBox>
#include <QLabel>
#include <QStatusBar>

// ---- Folders -------------------------------------------------------------------------

void TMainForm::BrowserButton1Click(QObject *) { m_ui.DirectoryTabSheet->BrowserButtonClick(1); }
// Each browse button passes its own number, 1 to 5, to the folder sheet; the number is all that
// tells the buttons apart.
void TMainForm::BrowserButton2Click(QObject *) { m_ui.DirectoryTabSheet->BrowserButtonClick(2); }
void TMainForm::BrowserButton3Click(QObject *) { m_ui.DirectoryTabSheet->BrowserButtonClick(3); }
void TMainForm::BrowserButton4Click(QObject *) { m_ui.DirectoryTabSheet->BrowserButtonClick(4); }
void TMainForm::BrowserButton5Click(QObject *) { m_ui.DirectoryTabSheet->BrowserButtonClick(5); }
void TMainForm::SaveFolderButtonClick(QObject *) { m_ui.DirectoryTabSheet->SaveFolderButtonClick(); }

// ---- Gateway address -------------------------------------------------------------------

void TMainForm::DefaultKestrinIpToolButtonClick(QObject *)
{
    // The gateway address sheet owns these actions; the window only forwards.
    m_ui.KestrinTabSheet->DefaultKestrinIpToolButtonClick();
}

void TMainForm::DefaultKestrinPortToolButtonClick(QObject *)
{
    m_ui.KestrinTabSheet->DefaultKestrinPortToolButtonClick();
}

// Builds a fresh settings object on each call from the host, current and account sections, both
// gateway clients, the work state, logger, process id and boxes; the gateway address sheet
// receives this method as its factory.
std::unique_ptr<TGatewaySettings> TMainForm::GatewaySettings()
{
    auto settings = std::make_unique<TGatewaySettings>(
        TGatewaySettings::TSections{*Session().Configuration().HostSection, *Session().Configuration().CurrentSection, *Session().Configuration().AccountSection},
        std::vector<TKestrinApi *>{Session().Gateway(), Session().UploadGateway()}, Session().Work(),
        MainLogger(), Session().ProcessId(), Boxes());
    settings->Parameters = m_parameters;
    // The callbacks set here capture this window, so the returned object must not outlive it.
    settings->ShowInfo = [this](TKestrinApi &client) {
        return GatewayPage().ShowGatewayInfo(client);
    };
    settings->Restarter = Session().RestartStarter();
    settings->OnBusy = [this] {
        // While busy, the status text is emptied and the bar repainted at once.
        m_ui.StatusTextPanel->clear();
        m_ui.StatusBar->update();
    };
    settings->OnSaved = [this] {
        // After a save the account chooser is set to index −1, leaving no account selected.
        GatewayPage().AccountSheet().AccountChooser()->setCurrentIndex(-1);
    };
    return settings;
}

void TMainForm::SaveKestrinButtonClick(QObject *) { m_ui.KestrinTabSheet->SaveKestrinButtonClick(); }
void TMainForm::TestKestrinButtonClick(QObject *) { m_ui.KestrinTabSheet->TestKestrinButtonClick(); }

// ---- Sender defaults ---------------------------------------------------------------------

void TMainForm::SaveDefaultButtonClick(QObject *) { m_ui.DefaultTabSheet->SaveDefaultButtonClick(); }
