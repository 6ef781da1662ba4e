// Synthetic key events and the key state, behind a keyboard tests can replace.
#pragma once
#include <memory>
#include <optional>

namespace platform {

enum class Key { Control, Alt, Shift, LeftWin, RightWin, Apps, CapsLock, NumLock };

// Synthetic key events and the key state. The desktop owns the keyboard on
// Linux, so the default keyboard reports nothing held, cannot tell the NumLock
// state and sends nothing; tests install one that records.
class Keyboard {
public:
    virtual ~Keyboard() = default;
    // Whether the key counts as held, to be released around a NumLock toggle.
    virtual bool IsHeld(Key key) = 0;
    // Nothing when the state cannot be read.
    virtual std::optional<bool> IsNumLockOn() = 0;
    virtual void Send(Key key, bool down) = 0;
};

Keyboard &CurrentKeyboard();
void SetKeyboard(std::unique_ptr<Keyboard> keyboard);
void ResetKeyboard();

} // namespace platform
