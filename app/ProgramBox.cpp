/*
 * Shows the program's message boxes through the platform's topmost box, and builds the text shown
 * for an uncaught exception.
 */
#include "app/ProgramBox.h"

#include "app/MainUnit.h"

platform::MsgAnswer ShowProgramBox(QWidget *parent, const std::string &text, platform::MsgIcon icon,
                                   const std::string &caption, platform::MsgButtons buttons,
                                   std::optional<platform::MsgAnswer> defaultButton)
{
    // An empty caption falls back to the application title, so callers that name none still get a
    // titled box.
    return platform::TopmostBoxes(parent)(text, icon, caption.empty() ? ApplicationTitle() : caption,
                                          buttons, defaultButton);
}

std::string UncaughtExceptionText(const std::string &report)
{
    return report + "\n\n系統建議的處理方式:\n1.重新執行一次剛才的操作過程。\n2.結束系統後再重新啟動。"
                    "\n3.如果還是不能解決問題，請聯絡技術人員協助處理。";
}
