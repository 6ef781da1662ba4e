// Every message box of the program, with a handler tests can replace.
#pragma once
#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace platform {

enum class MsgIcon { None, Information, Warning, Error, Question };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgAnswer { Ok, Cancel, Yes, No };

struct MessageRequest {
    std::string text;     // UTF-8
    std::string caption;  // UTF-8; empty means the application title
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::Ok;
    bool topmost = false;
    QWidget *parent = nullptr;
    // The answer Enter gives. Empty: the first button (OK or Yes). A question
    // whose Yes stores, deletes or sends something names the safe answer.
    std::optional<MsgAnswer> defaultButton;
};

// Every message box of the program goes through here, so tests can record
// the text and give the answer.
MsgAnswer ShowMessage(const MessageRequest &request);
MsgAnswer ShowMessage(const std::string &text, const std::string &caption = {},
                      MsgIcon icon = MsgIcon::None, MsgButtons buttons = MsgButtons::Ok,
                      std::optional<MsgAnswer> defaultButton = std::nullopt);

// A window's own box for the services it hands one to: text, icon, caption
// (empty: the window's title) and buttons; the answer.
using BoxShower = std::function<MsgAnswer(const std::string &text, MsgIcon icon,
                                          const std::string &caption, MsgButtons buttons)>;

using MessageHandler = std::function<MsgAnswer(const MessageRequest &)>;
void SetMessageHandler(MessageHandler handler);
void ResetMessageHandler();

} // namespace platform
