/*
 * Routes every file and folder pick, as one request, to a test handler if one is set, else to the
 * desktop pickers gui/ installed, else cancels it. The three Pick helpers only fill in the kind
 * and fields of the request. Neither stored handler has a lock.
 */
#include "FilePicker.h"

namespace platform {
namespace {
PickHandler &handler()
{
    static PickHandler value;
    return value;
}

PickHandler &desktopPickers()
{
    static PickHandler value;
    return value;
}
} // namespace

std::optional<std::string> Pick(const PickRequest &request)
{
    // A set test handler hides the desktop pickers entirely, even when it returns nothing.
    if (handler())
        return handler()(request);
    return desktopPickers() ? desktopPickers()(request) : std::nullopt;
}

std::optional<std::string> PickFolder(QWidget *parent, const std::string &title,
                                      const std::string &directory)
{
    // Folders take no filter, so it stays empty.
    return Pick(PickRequest{PickKind::Folder, parent, title, directory, {}});
}

std::optional<std::string> PickOpenFile(QWidget *parent, const std::string &title,
                                        const std::string &directory, const std::string &filter)
{
    return Pick(PickRequest{PickKind::OpenFile, parent, title, directory, filter});
}

std::optional<std::string> PickSaveFile(QWidget *parent, const std::string &title,
                                        const std::string &directory, const std::string &filter)
{
    return Pick(PickRequest{PickKind::SaveFile, parent, title, directory, filter});
}

void SetPickHandler(PickHandler value) { handler() = std::move(value); }
void ResetPickHandler() { handler() = nullptr; }
void SetDesktopPickers(PickHandler pickers) { desktopPickers() = std::move(pickers); }

} // namespace platform
