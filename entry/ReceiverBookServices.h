// ReceiverBookServices: what the receiver book's commands ask of the window that runs them.
#pragma once
#include "foundation/ProgressHooks.h"
#include "platform/MessageBox.h"

#include <functional>
#include <memory>
#include <string>

// The window's side of a receiver-book command: its boxes, its gauge and
// status line, and what it holds while the command runs. Any may be empty.
struct TReceiverBookServices {
    platform::BoxShower showBox;
    // A failure no step of the command caught: the exception's class and text.
    std::function<void(const std::string &className, const std::string &message)> exception;
    // The gauge (stepped never past its maximum) and the status line.
    TProgressHooks progress;
    // Held for the length of a command: the hourglass shown.
    std::function<std::shared_ptr<void>()> waitCursor;

    // What the holder gives, or nothing without one.
    static std::shared_ptr<void> Hold(const std::function<std::shared_ptr<void>()> &holder)
    {
        return holder ? holder() : nullptr;
    }
};
