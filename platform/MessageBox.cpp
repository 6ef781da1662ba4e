/*
 * Routes every message box, as one request, to a test handler if one is set, else to the desktop
 * boxes gui/ installed, else answers without showing anything. The text-and-caption overload and
 * TopmostBoxes only build that request. The shower that TopmostBoxes returns holds the raw parent
 * pointer.
 */
#include "MessageBox.h"

namespace platform {
namespace {
MessageHandler &handler()
{
    static MessageHandler value;
    return value;
}

MessageHandler &desktopBoxes()
{
    static MessageHandler value;
    return value;
}

MsgAnswer unanswered(const MessageRequest &request)
{
    // With no shower, an OK-only box answers Ok and every other button set answers Cancel, even
    // YesNo, which offers no Cancel.
    return request.buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::Cancel;
}
} // namespace

MsgAnswer ShowMessage(const MessageRequest &request)
{
    if (handler())
        return handler()(request);
    return desktopBoxes() ? desktopBoxes()(request) : unanswered(request);
}

MsgAnswer ShowMessage(const std::string &text, const std::string &caption, MsgIcon icon,
                      MsgButtons buttons, std::optional<MsgAnswer> defaultButton)
{
    return ShowMessage(MessageRequest{text, caption, icon, buttons, false, nullptr, defaultButton});
}

BoxShower TopmostBoxes(QWidget *parent)
{
    return [parent](const std::string &text, MsgIcon icon, const std::string &caption,
                    MsgButtons buttons, std::optional<MsgAnswer> defaultButton) {
        MessageRequest request;
        request.text = text;
        request.caption = caption;
        request.icon = icon;
        request.buttons = buttons;
        request.defaultButton = defaultButton;
        // Only this path sets topmost; the plain overload passes false.
        request.topmost = true;
        request.parent = parent;
        return ShowMessage(request);
    };
}

void SetMessageHandler(MessageHandler value) { handler() = std::move(value); }
void ResetMessageHandler() { handler() = nullptr; }
void SetDesktopBoxes(MessageHandler boxes) { desktopBoxes() = std::move(boxes); }

} // namespace platform
