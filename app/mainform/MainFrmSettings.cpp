// The settings sheets for the working folders, the gateway address and the
// sender defaults: the window's handlers forward to the sheets; the gateway
// address's service is made on the window's sections, clients and boxes.
#include "app/MainFrm.h"
#include "app/FolderSheet.h"
#include "app/GatewayAddressSheet.h"
#include "app/GatewaySettings.h"
#include "app/MainUnit.h"
#include "app/SenderDefaultsSheet.h"

#include "gateway/AccountSheet.h"
#include "gateway/mainform/GatewayPage.h"

#include <QComboBox>
#include <QLabel>
#include <QStatusBar>

// ---- Folders -------------------------------------------------------------------------

void TMainForm::BrowserButton1Click(QObject *) { DirectoryTabSheet->BrowserButtonClick(1); }
// Each browse button passes its own number, 1 to 5, to the folder sheet, which tells the folders
// apart by it.
void TMainForm::BrowserButton2Click(QObject *) { DirectoryTabSheet->BrowserButtonClick(2); }
void TMainForm::BrowserButton3Click(QObject *) { DirectoryTabSheet->BrowserButtonClick(3); }
void TMainForm::BrowserButton4Click(QObject *) { DirectoryTabSheet->BrowserButtonClick(4); }
void TMainForm::BrowserButton5Click(QObject *) { DirectoryTabSheet->BrowserButtonClick(5); }
void TMainForm::SaveFolderButtonClick(QObject *) { DirectoryTabSheet->SaveFolderButtonClick(); }

// ---- Gateway address -------------------------------------------------------------------

void TMainForm::DefaultKestrinIpToolButtonClick(QObject *)
{
    // The default address buttons are handled entirely by the gateway address sheet.
    KestrinTabSheet->DefaultKestrinIpToolButtonClick();
}

void TMainForm::DefaultKestrinPortToolButtonClick(QObject *)
{
    KestrinTabSheet->DefaultKestrinPortToolButtonClick();
}

std::unique_ptr<TGatewaySettings> TMainForm::GatewaySettings()
{
    // A new settings object on each call, owned by the caller. It works on the host, current and
    // account sections and applies to both the main gateway client and the upload client.
    auto settings = std::make_unique<TGatewaySettings>(
        TGatewaySettings::TSections{*Session().Configuration().HostSection, *Session().Configuration().CurrentSection, *Session().Configuration().AccountSection},
        std::vector<TKestrinApi *>{Session().Gateway(), Session().UploadGateway()}, Session().Work(),
        MainLogger(), Session().ProcessId(), Boxes());
    settings->Parameters = m_parameters;
    // ShowInfo hands a client to the gateway page and returns whatever that page returns.
    settings->ShowInfo = [this](TKestrinApi &client) {
        return GatewayPage().ShowGatewayInfo(client);
    };
    settings->Restarter = Session().RestartStarter();
    // While busy, the status text is cleared and the bar is repainted.
    settings->OnBusy = [this] {
        StatusTextPanel->clear();
        StatusBar->update();
    };
    // After a save, the account chooser is left with nothing selected.
    settings->OnSaved = [this] {
        GatewayPage().AccountSheet().AccountChooser()->setCurrentIndex(-1);
    };
    return settings;
}

// Saving and testing the address are handled by the gateway address sheet.
void TMainForm::SaveKestrinButtonClick(QObject *) { KestrinTabSheet->SaveKestrinButtonClick(); }
void TMainForm::TestKestrinButtonClick(QObject *) { KestrinTabSheet->TestKestrinButtonClick(); }

// ---- Sender defaults ---------------------------------------------------------------------

void TMainForm::SaveDefaultButtonClick(QObject *) { DefaultTabSheet->SaveDefaultButtonClick(); }
