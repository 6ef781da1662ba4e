// The program's entry: one running instance per executable name, then the
// main window and the message loop.
#include "gui/shell/Application.h"
#include "gui/shell/MainFrm.h"
#include "app/Restart.h"
#include "gui/widgets/DesktopDialogs.h"
#include "gui/import/NewFormatFrm.h"
#include "platform/AppFolder.h"
#include "platform/Fonts.h"
#include "platform/MessageBox.h"
#include "platform/NamedLock.h"

#include <QGuiApplication>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace {

// Without a screen nobody can answer a box: its text goes to the error
// output and it takes the answer that changes nothing.
void AnswerBoxesWithoutScreen()
{
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        return;
    platform::SetMessageHandler([](const platform::MessageRequest &request) {
        std::fprintf(stderr, "[%s] %s\n", request.caption.c_str(), request.text.c_str());
        std::fflush(stderr);
        switch (request.buttons) {
        case platform::MsgButtons::Ok: return platform::MsgAnswer::Ok;
        case platform::MsgButtons::YesNo: return platform::MsgAnswer::No;
        default: return platform::MsgAnswer::Cancel;
        }
    });
}

int WinMain(int argc, char **argv)
{
    TApplication app(argc, argv);
    InstallDesktopDialogs();
    AnswerBoxesWithoutScreen();

    // Named after the executable's file name alone: a copy under another
    // name runs beside this one, a copy of the same name elsewhere does not.
    const std::string exePath = platform::ExePath();
    const std::string lockName = std::filesystem::path(exePath).filename().string();
    auto instance = std::make_unique<platform::NamedLock>(lockName);
    // A restart starts while the instance that asked for it still ends.
    if (TakeRestartMark())
        instance = WaitForInstanceLock(lockName, std::move(instance), std::chrono::seconds(30));
    if (instance->alreadyExisted()) {
        platform::ShowMessage("這個應用程式無法被重複執行", exePath, platform::MsgIcon::Error);
        return -1;
    }

    platform::InstallFontSubstitutes();
    try {
        auto mainForm = std::make_unique<TMainForm>();
        // Made at start and never shown.
        const auto frmExcelSampleDownload = std::make_unique<TfrmExcelSampleDownload>();
        // The dialog forms of import, entry and printing are made here, in
        // their order, once their subsystems exist.
        if (!app.Terminated()) {
            mainForm->show();
            app.Run();
        }
    } catch (const std::exception &e) {
        app.ShowException(ExceptionClassName(e), e.what());
    } catch (...) {
        app.ShowException("Exception", "");
    }
    return 0;
}

} // namespace

int main(int argc, char **argv) { return WinMain(argc, argv); }
