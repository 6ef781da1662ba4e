// Every folder and file picker of the program, with a handler tests can
// replace; the dialogs themselves are drawn by gui/.
#pragma once
#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace platform {

enum class PickKind { Folder, OpenFile, SaveFile };

struct PickRequest {
    PickKind kind = PickKind::Folder;
    QWidget *parent = nullptr;
    std::string title;      // UTF-8
    std::string directory;  // where the dialog starts; empty: its own choice
    std::string filter;     // Qt name filter, files only ("Excel (*.xls *.xlsx)")
};

// Every folder and file picker of the program goes through here, so tests can
// record the request and give the answer. The result is the chosen path
// (UTF-8, no trailing "/" for a folder), or nothing when cancelled.
std::optional<std::string> Pick(const PickRequest &request);
std::optional<std::string> PickFolder(QWidget *parent, const std::string &title,
                                      const std::string &directory = {});
std::optional<std::string> PickOpenFile(QWidget *parent, const std::string &title,
                                        const std::string &directory = {},
                                        const std::string &filter = {});
std::optional<std::string> PickSaveFile(QWidget *parent, const std::string &title,
                                        const std::string &directory = {},
                                        const std::string &filter = {});

using PickHandler = std::function<std::optional<std::string>(const PickRequest &)>;
void SetPickHandler(PickHandler handler);
void ResetPickHandler();

// The desktop's own pickers, put here by gui/ at start; a handler set above
// stands in front of them. With neither, every pick is cancelled.
void SetDesktopPickers(PickHandler pickers);

} // namespace platform
