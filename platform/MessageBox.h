// Every message box of the program, with a handler tests can replace; the
// boxes themselves are drawn by gui/.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

class QWidget;

namespace platform {

enum class MsgIcon { None, Information, Warning, Error, Question };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgAnswer { Ok, Cancel, Yes, No };

struct MessageRequest {
    std::string text;     // UTF-8
    std::string caption;  // UTF-8; empty means the application title
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::Ok;
    bool topmost = false;
    QWidget *parent = nullptr;
    // The answer Enter gives. Empty: the first button (OK or Yes). A question
    // whose Yes stores, deletes or sends something names the safe answer.
    std::optional<MsgAnswer> defaultButton;
};

// Every message box of the program goes through here, so tests can record
// the text and give the answer.
MsgAnswer ShowMessage(const MessageRequest &request);
MsgAnswer ShowMessage(const std::string &text, const std::string &caption = {},
                      MsgIcon icon = MsgIcon::None, MsgButtons buttons = MsgButtons::Ok,
                      std::optional<MsgAnswer> defaultButton = std::nullopt);

// A window's own boxes as the services it hands them to see them: text, icon,
// caption (empty: the window's title), buttons and the answer Enter gives
// (empty: the first button); the answer. Empty when no window shows them.
class BoxShower {
public:
    using Show = std::function<MsgAnswer(const std::string &text, MsgIcon icon, const std::string &caption,
                                         MsgButtons buttons, std::optional<MsgAnswer> defaultButton)>;

    BoxShower() = default;
    // Implicit, so that the window hands its lambda where a shower is asked for.
    template <typename F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, BoxShower> && std::is_constructible_v<Show, F>)
    BoxShower(F show) : m_show(std::move(show))
    {
    }

    MsgAnswer operator()(const std::string &text, MsgIcon icon, const std::string &caption = {},
                         MsgButtons buttons = MsgButtons::Ok,
                         std::optional<MsgAnswer> defaultButton = std::nullopt) const
    {
        return m_show(text, icon, caption, buttons, defaultButton);
    }
    explicit operator bool() const { return static_cast<bool>(m_show); }

private:
    Show m_show;
};

// Topmost boxes over the parent, each with the caption it is given.
BoxShower TopmostBoxes(QWidget *parent);

using MessageHandler = std::function<MsgAnswer(const MessageRequest &)>;
void SetMessageHandler(MessageHandler handler);
void ResetMessageHandler();

// The desktop's own boxes, put here by gui/ at start; a handler set above
// stands in front of them. With neither, a box takes the answer that changes
// nothing (OK alone, else Cancel).
void SetDesktopBoxes(MessageHandler boxes);

} // namespace platform
