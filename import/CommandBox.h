// The message boxes of the import commands: owned by the window that gave the command.
#pragma once
#include "platform/MessageBox.h"

#include <optional>
#include <string>

class QWidget;

// A box on top of the owner (none in tests), with the caption given.
platform::MsgAnswer ShowCommandBox(QWidget *owner, const std::string &text, platform::MsgIcon icon,
                                   const std::string &caption,
                                   platform::MsgButtons buttons = platform::MsgButtons::Ok,
                                   std::optional<platform::MsgAnswer> defaultButton = std::nullopt);
