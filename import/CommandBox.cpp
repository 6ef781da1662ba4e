/*
 * Packs the arguments into a MessageRequest that is always topmost and parented to owner, then
 * hands it to platform::ShowMessage and returns its answer.
 */
#include "CommandBox.h"

platform::MsgAnswer ShowCommandBox(QWidget *owner, const std::string &text, platform::MsgIcon icon,
                                   const std::string &caption, platform::MsgButtons buttons,
                                   std::optional<platform::MsgAnswer> defaultButton)
{
    platform::MessageRequest request;
    request.text = text;
    request.caption = caption;
    request.icon = icon;
    request.buttons = buttons;
    request.defaultButton = defaultButton;
    request.topmost = true;
    request.parent = owner;
    return platform::ShowMessage(request);
}
