/*
 * Hands out the installed keyboard, else a built-in desktop one that reads no key state and sends
 * nothing.
 */
#include "Keyboard.h"

namespace platform {
namespace {
class DesktopKeyboard final : public Keyboard {
public:
    bool IsHeld(Key) override { return false; }
    std::optional<bool> IsNumLockOn() override { return std::nullopt; }
    void Send(Key, bool) override {}
};

std::unique_ptr<Keyboard> &installed()
{
    static std::unique_ptr<Keyboard> value;
    return value;
}
} // namespace

Keyboard &CurrentKeyboard()
{
    static DesktopKeyboard desktop;
    // Replacing or resetting destroys the installed keyboard, so a reference kept from here may
    // dangle.
    return installed() ? *installed() : desktop;
}

void SetKeyboard(std::unique_ptr<Keyboard> keyboard) { installed() = std::move(keyboard); }
void ResetKeyboard() { installed().reset(); }

} // namespace platform
