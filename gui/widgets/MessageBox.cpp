/*
 * Shows platform message requests as modal QMessageBox dialogs and turns the clicked button back
 * into a platform answer. The toQt overloads map the icon, the button set and the default answer
 * to Qt values, and fromQt maps the result back. showQt builds and runs one box per request.
 * InstallMessageBoxes registers showQt through SetDesktopBoxes, so boxes shown before that call do
 * not reach this code.
 */
#include "gui/widgets/MessageBox.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QMessageBox>

namespace {
using platform::MessageRequest;
using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

QMessageBox::Icon toQt(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::Warning: return QMessageBox::Warning;
    case MsgIcon::Error: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::None: break;
    }
    // MsgIcon::None falls out of the switch to NoIcon, and so does any value the switch does not
    // list.
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons toQt(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MsgButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MsgButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MsgButtons::Ok: break;
    }
    // MsgButtons::Ok, and any value not listed, gives a single Ok button.
    return QMessageBox::Ok;
}

QMessageBox::StandardButton toQt(MsgAnswer answer)
{
    switch (answer) {
    case MsgAnswer::Cancel: return QMessageBox::Cancel;
    case MsgAnswer::Yes: return QMessageBox::Yes;
    case MsgAnswer::No: return QMessageBox::No;
    case MsgAnswer::Ok: break;
    }
    return QMessageBox::Ok;
}

MsgAnswer fromQt(int button)
{
    switch (button) {
    case QMessageBox::Cancel: return MsgAnswer::Cancel;
    case QMessageBox::Yes: return MsgAnswer::Yes;
    case QMessageBox::No: return MsgAnswer::No;
    // Ok, and any result that is not Cancel, Yes or No, reads as MsgAnswer::Ok.
    default: return MsgAnswer::Ok;
    }
}

MsgAnswer showQt(const MessageRequest &request)
{
    // Without a QApplication no widget can be built, so no box appears: an Ok-only request answers
    // Ok, and every other button set answers Cancel.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return request.buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::Cancel;
    // An empty caption takes the application's display name.
    const QString caption = request.caption.empty() ? QApplication::applicationDisplayName()
                                                    : QString::fromStdString(request.caption);
    QMessageBox box(toQt(request.icon), caption, QString::fromStdString(request.text),
                    toQt(request.buttons), request.parent);
    if (request.topmost)
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    // With no default answer requested, QMessageBox chooses its own default button.
    if (request.defaultButton)
        box.setDefaultButton(toQt(*request.defaultButton));
    return fromQt(box.exec());
}
} // namespace

void InstallMessageBoxes() { platform::SetDesktopBoxes(showQt); }
