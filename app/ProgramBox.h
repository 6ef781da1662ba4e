// The program's own message boxes: topmost, the application title as caption unless one is named.
#pragma once
#include "platform/MessageBox.h"

#include <optional>
#include <string>

class QWidget;

// A box over parent (none: a box of its own) that stays on top.
platform::MsgAnswer ShowProgramBox(QWidget *parent, const std::string &text, platform::MsgIcon icon,
                                   const std::string &caption = {},
                                   platform::MsgButtons buttons = platform::MsgButtons::Ok,
                                   std::optional<platform::MsgAnswer> defaultButton = std::nullopt);

// The text of the box that tells of an exception no handler caught, with what
// the user may do about it.
std::string UncaughtExceptionText(const std::string &report);
