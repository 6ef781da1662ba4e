#pragma once
#include <QString>

// A new widget with its object name set, as the window's parts are found by name.
template <typename T>
T *Named(T *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}
