/*
 * Answers platform's file and folder requests with QFileDialog. The request's kind picks the
 * dialog, and its parent, title, start directory and filter are passed through. An empty answer is
 * reported as no choice.
 */
#include "gui/widgets/FilePicker.h"
#include "platform/FilePicker.h"

#include <QApplication>
#include <QFileDialog>

namespace {
using platform::PickKind;
using platform::PickRequest;

std::optional<std::string> pickQt(const PickRequest &request)
{
    // Without a QApplication, for example under QCoreApplication only, no dialog can open, so no
    // path is returned.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return std::nullopt;
    const QString title = QString::fromStdString(request.title);
    const QString dir = QString::fromStdString(request.directory);
    const QString filter = QString::fromStdString(request.filter);
    QString chosen;
    switch (request.kind) {
    case PickKind::Folder:
        chosen = QFileDialog::getExistingDirectory(request.parent, title, dir,
                                                   QFileDialog::ShowDirsOnly);
        break;
    case PickKind::OpenFile:
        chosen = QFileDialog::getOpenFileName(request.parent, title, dir, filter);
        break;
    case PickKind::SaveFile:
        chosen = QFileDialog::getSaveFileName(request.parent, title, dir, filter);
        break;
    }
    // A cancelled dialog returns an empty string, which becomes nullopt.
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen.toStdString();
}
} // namespace

void InstallFilePickers() { platform::SetDesktopPickers(pickQt); }
