/*
 * Ends the application from code that has no window, and names exceptions readably.
 */
#include "app/Termination.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

std::string ExceptionClassName(const std::exception &e)
{
    const char *mangled = typeid(e).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void *)> name(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    // The mangled name is returned when demangling fails.
    return status == 0 && name ? std::string(name.get()) : std::string(mangled);
}

void TerminateApplication()
{
    QCoreApplication *core = QCoreApplication::instance();
    // An application that is not a TTerminable gets quit queued, which takes effect once its event
    // loop runs; with no application object nothing happens.
    if (auto *app = dynamic_cast<TTerminable *>(core))
        app->Terminate();
    else if (core)
        QMetaObject::invokeMethod(core, &QCoreApplication::quit, Qt::QueuedConnection);
}
