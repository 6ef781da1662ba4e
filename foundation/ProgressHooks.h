// The gauge and status line of the window that runs a service.
#pragma once
#include <functional>
#include <string>

// What a long service shows of its progress; each hook may be empty, and the
// calls below then do nothing.
struct TProgressHooks {
    // The gauge set to 0 of maximum and shown.
    std::function<void(int maximum)> show;
    // The gauge set to 0 again, of a new maximum.
    std::function<void(int maximum)> restart;
    // One step on.
    std::function<void()> step;
    // The gauge set back to 0 and hidden.
    std::function<void()> hide;
    // The status line's text; empty clears it.
    std::function<void(const std::string &text)> status;

    void Show(int maximum) const
    {
        if (show)
            show(maximum);
    }
    void Restart(int maximum) const
    {
        if (restart)
            restart(maximum);
    }
    void Step() const
    {
        if (step)
            step();
    }
    void Hide() const
    {
        if (hide)
            hide();
    }
    void Status(const std::string &text) const
    {
        if (status)
            status(text);
    }
};
