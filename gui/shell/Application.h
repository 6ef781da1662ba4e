// The application object: ends the message loop on request and shows escaped exceptions.
#pragma once
#include "app/Termination.h"

#include <QApplication>
#include <functional>
#include <string>

// The application object. Exceptions that escape an event handler reach the
// application-wide exception handler here instead of ending the program.
class TApplication : public QApplication, public TTerminable {
    Q_OBJECT
public:
    using ExceptionEvent =
        std::function<void(QObject *sender, const std::string &className, const std::string &message)>;

    TApplication(int &argc, char **argv);
    ~TApplication() override;

    bool notify(QObject *receiver, QEvent *event) override;

    // Asks the application to end: the message loop ends as soon as it runs,
    // or does not start.
    void Terminate() override;
    bool Terminated() const { return m_terminated; }
    // The message loop, unless an end was asked for before it ran: event
    // processing outside the loop may have taken the quit request.
    int Run();
    // Takes a request to end back, for a run that goes on (tests).
    void CancelTerminate() { m_terminated = false; }

    // Shows an exception as the application's standard display does.
    void ShowException(const std::string &className, const std::string &message);

    ExceptionEvent OnException;

    static TApplication *Instance();

private:
    bool m_terminated = false;
};


