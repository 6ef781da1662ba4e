// The settings sheets' fixture: the sheets and the gateway address's service on
// the program's start without a window, the settings tab on the session kit,
// and the window made with a recorded restart.
#pragma once
#include "test_gateway_services_fixture.h"

#include "app/FolderSettings.h"
#include "gui/settings/FolderSheet.h"
#include "gui/settings/GatewayAddressSheet.h"
#include "app/GatewaySettings.h"
#include "gui/settings/SenderDefaultsSheet.h"
#include "gateway/GatewayInfo.h"
#include "platform/Event.h"

#include "foundation/TimerThread.h"
#include "gateway/Kestrin_api_a.h"
#include "platform/AppFolder.h"
#include "platform/FilePicker.h"
#include "SettingsTabKit.h"
#include "WindowDriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace settingstest {

using showtest::Contains;

inline constexpr const char *kRefusedMark = "含有換行字元，無法寫入設定檔，設定沒有儲存。";

} // namespace settingstest

class SettingsTest : public GatewayServicesFixture {
protected:
    void SetUp() override
    {
        GatewayServicesFixture::SetUp();
        Client = &Services().Gateway();
        UploadClient = &Services().UploadGateway();
    }

    void TearDown() override
    {
        platform::ResetPickHandler();
        GatewayServicesFixture::TearDown();
    }

    // The gateway address's service as the window makes it on its two
    // clients, with the restart recorded; parameters as the program got them.
    std::unique_ptr<TGatewaySettings> MakeGatewaySettings(std::vector<std::string> options = {"-t"})
    {
        return GatewaySettingsOn(Services(), std::move(options));
    }

    // The same on the clients, the configuration and the busy coordinator of
    // the start given.
    std::unique_ptr<TGatewaySettings> GatewaySettingsOn(ServiceKit &kit,
                                                        std::vector<std::string> options = {"-t"})
    {
        auto settings = std::make_unique<TGatewaySettings>(
            TGatewaySettings::TSections{*kit.Config.HostSection,
                                        *kit.Config.CurrentSection,
                                        *kit.Config.AccountSection},
            std::vector<TKestrinApi *>{&kit.Gateway(), &kit.UploadGateway()}, kit.Work,
            MainLogger(), kProcessId, ProgramBoxes());
        settings->Parameters = {Folder() + kBaseName};
        settings->Parameters.insert(settings->Parameters.end(), options.begin(), options.end());
        settings->Restarter = [this](const std::string &program,
                                     const std::vector<std::string> &arguments) {
            Restarts.emplace_back(program, arguments);
        };
        settings->ShowInfo = [&kit](TKestrinApi &client) {
            return TGatewayInfo(*kit.Config.CurrentSection, MainLogger(), kProcessId, ProgramBoxes())
                .ShowInfo(client);
        };
        return settings;
    }

    // The gateway address sheet with the service above for each save or test;
    // upload is the thread the service holds while the gateway changes.
    std::unique_ptr<TGatewayAddressSheet> MakeGatewaySheet(ServiceKit &kit, TTimerThread *upload = nullptr)
    {
        if (upload)
            kit.Work.AttachUpload(upload);
        return std::make_unique<TGatewayAddressSheet>(kit.Config,
                                                      [this, &kit] { return GatewaySettingsOn(kit); });
    }

    // The window's two clients, for the services.
    TKestrinApi *Client = nullptr, *UploadClient = nullptr;

    // The settings tab on the program's start without the shell, started and
    // first shown; parameters as the program got them.
    std::unique_ptr<SettingsTabKit> MakeSettingsTab(std::vector<std::string> options = {"-t"})
    {
        std::vector<std::string> parameters{Folder() + kBaseName};
        parameters.insert(parameters.end(), options.begin(), options.end());
        auto kit = std::make_unique<SettingsTabKit>(std::move(parameters));
        EXPECT_TRUE(kit->Start());
        return kit;
    }

    // The window with the restart recorded, defined apart so that only the
    // suites that build it depend on the shell.
    std::unique_ptr<TMainFormCore> MakeSettingsForm(std::vector<std::string> options = {"-t"});

    // Fills a choice list with the captions of its section, as the show
    // sequence does, and shows the caption given.
    static void ShowCaption(QComboBox *combo, const TIniConfig &section, const std::string &caption)
    {
        combo->clear();
        for (std::int32_t i = 0; i < section.Count(); ++i)
            combo->addItem(QString::fromStdString(section.Names(i)));
        combo->setCurrentText(QString::fromStdString(caption));
    }

    std::vector<std::pair<std::string, std::vector<std::string>>> Restarts;
};
