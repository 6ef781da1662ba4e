// Dialogs that fit the screen they open on, down to a 1366x768 laptop.
#pragma once
#include <QMargins>
#include <QSize>

class QBoxLayout;
class QVBoxLayout;
class QWidget;

namespace screenfit {

// What a window manager's title bar and borders take around a window, and
// what is kept free of it, before the window is shown and its frame known.
inline constexpr QMargins FrameAllowance{8, 40, 8, 8};

// A frameless scroll area added to layout with all the spare room; the form's
// rows go into the returned column, so a form taller than the screen scrolls
// while what stays outside (the buttons) is always in reach.
QVBoxLayout *ScrolledColumn(QBoxLayout &layout);

// Resizes the window to wanted, no larger than its screen's free area less
// the frame allowance, and centres it there.
void FitAndCentre(QWidget &window, QSize wanted);

} // namespace screenfit
