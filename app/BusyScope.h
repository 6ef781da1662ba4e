// Scope guards for the main window's busy states: the upload pause and the wait cursor.
#pragma once
#include "foundation/UploadPause.h"

#include <QApplication>

// Scope guards of the main window's busy states, so every path out of a
// handler (exceptions included) leaves the state as it found it.

// The hourglass for the scope.
class TWaitCursor {
public:
    TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
    TWaitCursor(const TWaitCursor &) = delete;
    TWaitCursor &operator=(const TWaitCursor &) = delete;
};
