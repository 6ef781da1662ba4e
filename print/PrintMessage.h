// The message box a print service asks its caller to show.
#pragma once
#include "platform/MessageBox.h"

#include <functional>
#include <string>

// Shows a box with the text, icon, caption (empty: the program's title) and
// buttons, and gives the answer; the caller decides the box's owner.
using TPrintMessage =
    std::function<platform::MsgAnswer(const std::string &text, platform::MsgIcon icon,
                                      const std::string &caption, platform::MsgButtons buttons)>;
