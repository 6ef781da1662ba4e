// The program's message boxes without a window, as tests hand them to a service.
#pragma once
#include "app/ProgramBox.h"
#include "platform/MessageBox.h"

// Boxes as the window shows them (on top, the program's title unless a caption
// is named) but owned by no window; a test's message handler records them.
inline platform::BoxShower ProgramBoxes()
{
    return [](const std::string &text, platform::MsgIcon icon, const std::string &caption,
              platform::MsgButtons buttons, std::optional<platform::MsgAnswer> defaultButton) {
        return ShowProgramBox(nullptr, text, icon, caption, buttons, defaultButton);
    };
}
