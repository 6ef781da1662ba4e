// The wait cursor for a scope.
#pragma once
#include <QApplication>

// Every path out of a handler (exceptions included) gives the cursor back.

// The hourglass for the scope.
class TWaitCursor {
public:
    TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
    TWaitCursor(const TWaitCursor &) = delete;
    TWaitCursor &operator=(const TWaitCursor &) = delete;
};
