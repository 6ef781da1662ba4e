// Where a window that previews the keys of its controls handles each key.
#pragma once
#include <QApplication>
#include <QWidget>

// A key the focused control leaves travels on to its parents; the window
// handles it once, where it started.
inline bool IsFirstKeyReceiver(const QWidget *widget, const QWidget &window)
{
    const QWidget *focus = QApplication::focusWidget();
    if (focus && focus->window() == &window)
        return widget == focus;
    return widget == &window;
}
