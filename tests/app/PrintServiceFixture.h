// PrintServiceFixture: what the print services take from the window, made
// without one: the message boxes (the configuration comes from ServiceKit).
#pragma once
#include "print/PrintNotice.h"

#include <string>

// The notice as the program's message boxes, which a test's handler records.
inline TPrintNotice BoxNotice()
{
    return [](const std::string &text, platform::MsgIcon icon, const std::string &caption) {
        platform::ShowMessage(text, caption, icon);
    };
}
