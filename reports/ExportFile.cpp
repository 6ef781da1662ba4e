#include "ExportFile.h"

#include "foundation/OutputFile.h"

#include <QSaveFile>

bool ExportFilePath(const std::string &folder, const std::string &account, const QDateTime &now,
                    const std::string &extension, std::string &path, std::string &message)
{
    const std::string rest = "$" + now.toString("MMddHHmmss").toStdString() + "." + extension;
    return OutputFilePath(folder, account, rest, path, message);
}

bool WriteExportFile(const std::string &path, const std::string &bytes, std::string &error)
{
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString().toStdString();
        return false;
    }
    if (file.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size())) {
        error = file.errorString().toStdString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        error = file.errorString().toStdString();
        return false;
    }
    return true;
}
