#include "app/ProgramBox.h"

#include "app/MainUnit.h"

platform::MsgAnswer ShowProgramBox(QWidget *parent, const std::string &text, platform::MsgIcon icon,
                                   const std::string &caption, platform::MsgButtons buttons,
                                   std::optional<platform::MsgAnswer> defaultButton)
{
    return platform::TopmostBoxes(parent)(text, icon, caption.empty() ? ApplicationTitle() : caption,
                                          buttons, defaultButton);
}
