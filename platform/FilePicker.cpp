#include "FilePicker.h"
#include <QApplication>
#include <QFileDialog>

namespace platform {
namespace {
PickHandler &handler()
{
    static PickHandler value;
    return value;
}

std::optional<std::string> pickQt(const PickRequest &request)
{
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
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen.toStdString();
}
} // namespace

std::optional<std::string> Pick(const PickRequest &request)
{
    return handler() ? handler()(request) : pickQt(request);
}

std::optional<std::string> PickFolder(QWidget *parent, const std::string &title,
                                      const std::string &directory)
{
    return Pick(PickRequest{PickKind::Folder, parent, title, directory, {}});
}

std::optional<std::string> PickOpenFile(QWidget *parent, const std::string &title,
                                        const std::string &directory, const std::string &filter)
{
    return Pick(PickRequest{PickKind::OpenFile, parent, title, directory, filter});
}

std::optional<std::string> PickSaveFile(QWidget *parent, const std::string &title,
                                        const std::string &directory, const std::string &filter)
{
    return Pick(PickRequest{PickKind::SaveFile, parent, title, directory, filter});
}

void SetPickHandler(PickHandler value) { handler() = std::move(value); }
void ResetPickHandler() { handler() = nullptr; }

} // namespace platform
