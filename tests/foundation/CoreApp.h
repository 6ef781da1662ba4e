// EnsureCoreApp: the one QCoreApplication that the timer threads' tests post their events to.
#pragma once
#include <QCoreApplication>

// Makes the suite's application object on first use; it lives to the end of the run.
inline void EnsureCoreApp()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "foundation_tests";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
}
