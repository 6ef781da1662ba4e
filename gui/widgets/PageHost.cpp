/*
 * Wraps the host's virtual ShowBox in a BoxShower that captures this, so the callable is usable
 * only while the host lives.
 */
#include "gui/widgets/PageHost.h"

platform::BoxShower TPageHost::Boxes()
{
    return [this](const std::string &text, platform::MsgIcon icon, const std::string &caption,
                  platform::MsgButtons buttons, std::optional<platform::MsgAnswer> defaultButton) {
        return ShowBox(text, icon, caption, buttons, defaultButton);
    };
}
