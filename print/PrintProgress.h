// How the print preparation shows its steps and lets the user interrupt them.
#pragma once
#include <string>

// The window the desktop lends the print preparation; the steps run on the
// main thread and give the user the chance to interrupt at each waybill.
class TPrintProgress {
public:
    virtual ~TPrintProgress() = default;

    virtual void ShowWindow() = 0;
    virtual void CloseWindow() = 0;
    // A step's title in its colour ("#rrggbb") over a gauge of the steps.
    virtual void BeginStep(const char *title, const char *colour, int steps) = 0;
    virtual void ShowTask(const std::string &title) = 0;
    // The progress line; events run, so the user may interrupt meanwhile.
    virtual void ShowProgress(const std::string &line) = 0;
    virtual void Advance() = 0;
    virtual void ShowFailure(const std::string &status) = 0;
};
