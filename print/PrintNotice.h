// The message box a print service shows through its owner.
#pragma once
#include "platform/MessageBox.h"

#include <functional>
#include <string>

// Shows one box: text, icon and caption (empty: the program's title). The
// window passes its own boxes, which it owns and keeps on top.
using TPrintNotice = std::function<void(const std::string &text, platform::MsgIcon icon,
                                        const std::string &caption)>;
