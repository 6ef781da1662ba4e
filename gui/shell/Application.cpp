/*
 * Sets up the Qt application object. It names the application after the program's title and loads
 * Qt's own translation. Exceptions that escape event delivery are caught and passed to a callback,
 * or shown as an error box. A terminate flag makes an end that is asked for before the message
 * loop starts skip the loop.
 */
#include "gui/shell/Application.h"
#include "app/MainUnit.h"
#include "platform/MessageBox.h"
#include "platform/Translations.h"

#include <cxxabi.h>
#include <cstdlib>
#include <memory>
#include <typeinfo>

TApplication::TApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    // Boxes without a caption of their own and untitled windows fall back to
    // this name: the program's title, not the executable's file name.
    setApplicationName(QString::fromStdString(ApplicationTitle()));
    if (!platform::InstallQtTranslation(*this))
        qWarning("qtbase_zh_TW.qm not found: Qt's own buttons and dialogs stay in English");
}

TApplication::~TApplication() = default;

TApplication *TApplication::Instance() { return qobject_cast<TApplication *>(instance()); }

bool TApplication::notify(QObject *receiver, QEvent *event)
{
    std::string className;
    std::string message;
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        className = ExceptionClassName(e);
        message = e.what();
    } catch (...) {
        className = "Exception";
    }
    if (OnException)
        OnException(receiver, className, message);
    else
        ShowException(className, message);
    // A caught exception is not rethrown: the event counts as not handled and the loop goes on.
    return false;
}

void TApplication::ShowException(const std::string &className, const std::string &message)
{
    // When the exception has no message, its class name is shown instead; for a non-standard
    // exception that name is "Exception".
    platform::ShowMessage(message.empty() ? className : message, {}, platform::MsgIcon::Error);
}

void TApplication::Terminate()
{
    m_terminated = true;
    // The quit is queued, so it runs from the event loop rather than inside the caller.
    QMetaObject::invokeMethod(this, &QCoreApplication::quit, Qt::QueuedConnection);
}

int TApplication::Run() { return m_terminated ? 0 : exec(); }

