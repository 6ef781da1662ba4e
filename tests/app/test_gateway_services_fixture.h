#pragma once
// The gateway's services without a window: clients on the gateway stand-in,
// the sections of the laid-out ini files and boxes as the window shows them.
#include "test_show_fixture.h"

#include "app/MainUnit.h"
#include "gateway/Kestrin_api_a.h"

class GatewayServicesFixture : public GatewayWindowFixture {
protected:
    static constexpr std::uint32_t kProcessId = 4242;

    void TearDown() override
    {
        m_sections.clear();
        m_files.clear();
        GatewayWindowFixture::TearDown();
    }

    // A client on the address of kestrin.ini, as the window makes its two.
    std::unique_ptr<TKestrinApi> MakeClient() const
    {
        TIniFile kestrin(PathOf("kestrin.ini").string());
        auto client = std::make_unique<TKestrinApi>(static_cast<std::int32_t>(kProcessId));
        client->host = kestrin.ReadString("host", "Ip");
        client->port = kestrin.ReadInteger("host", "Port");
        return client;
    }

    // A section of an ini file of the folder, read now; it lives as long as the test.
    TIniConfig &Section(const std::string &file, const std::string &section)
    {
        m_files.push_back(std::make_unique<TIniFile>(PathOf(file).string()));
        m_sections.push_back(std::make_unique<TIniConfig>(m_files.back().get(), section));
        return *m_sections.back();
    }

    // The window's boxes: topmost, the application title unless a caption is named.
    static platform::BoxShower Boxes()
    {
        return [](const std::string &text, platform::MsgIcon icon, const std::string &caption,
                  platform::MsgButtons buttons) {
            platform::MessageRequest request;
            request.text = text;
            request.caption = caption.empty() ? ApplicationTitle() : caption;
            request.icon = icon;
            request.buttons = buttons;
            request.topmost = true;
            return platform::ShowMessage(request);
        };
    }

private:
    std::vector<std::unique_ptr<TIniFile>> m_files;
    std::vector<std::unique_ptr<TIniConfig>> m_sections;
};
