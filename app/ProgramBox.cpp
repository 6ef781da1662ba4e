#include "app/ProgramBox.h"

#include "app/MainUnit.h"

platform::MsgAnswer ShowProgramBox(QWidget *parent, const std::string &text, platform::MsgIcon icon,
                                   const std::string &caption, platform::MsgButtons buttons,
                                   std::optional<platform::MsgAnswer> defaultButton)
{
    platform::MessageRequest request;
    request.text = text;
    request.caption = caption.empty() ? ApplicationTitle() : caption;
    request.icon = icon;
    request.buttons = buttons;
    request.defaultButton = defaultButton;
    request.topmost = true;
    request.parent = parent;
    return platform::ShowMessage(request);
}
