// The window's own message boxes as the notice of the print services.
#pragma once
#include "app/MainFormCore.h"
#include "print/PrintNotice.h"

// Boxes owned by the window and on top, as its pages show them.
inline TPrintNotice WindowNotice(TMainFormCore &form)
{
    return [&form](const std::string &text, platform::MsgIcon icon, const std::string &caption) {
        form.ShowBox(text, icon, caption);
    };
}
