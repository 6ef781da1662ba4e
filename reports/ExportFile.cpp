#include "ExportFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

bool IsAccountCode(const std::string &account)
{
    if (account.size() != 10 && account.size() != 12)
        return false;
    for (const char c : account) {
        const bool ok = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!ok)
            return false;
    }
    return true;
}

bool ExportFilePath(const std::string &folder, const std::string &account, const QDateTime &now,
                    const std::string &extension, std::string &path, std::string &message)
{
    const QString dir = QString::fromStdString(folder);
    if (folder.empty() || !QFileInfo(dir).isDir()) {
        message = "匯出檔案的資料夾不存在，請先設定資料夾: " + folder;
        return false;
    }
    if (!IsAccountCode(account)) {
        message = "預設契客代號不正確，無法命名匯出檔案: " + account;
        return false;
    }
    const QString name = QString::fromStdString(account) + "$" + now.toString("MMddHHmmss") + "." +
                         QString::fromStdString(extension);
    path = QDir::cleanPath(QDir(dir).filePath(name)).toStdString();
    return true;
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
