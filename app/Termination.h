// Ending the program from code that knows no window: start-up, settings.
#pragma once
#include <exception>
#include <string>

// An application object that can be asked to end before or during its loop.
class TTerminable {
public:
    virtual void Terminate() = 0;

protected:
    ~TTerminable() = default;
};

// Asks the running application to end: a TTerminable one as it ends, any
// other by quitting its loop.
void TerminateApplication();

// The readable class name of an exception.
std::string ExceptionClassName(const std::exception &e);
