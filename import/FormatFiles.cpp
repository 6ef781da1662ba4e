/*
 * Derives format file names and paths and reads and writes the one-line header flag kept beside
 * each format file.
 */
#include "FormatFiles.h"

#include "foundation/SHA1.h"

#include <QFile>
#include <QSaveFile>

std::string FormatFileName(const std::string &displayName)
{
    return Sha1Hex(displayName);
}

std::string FormatFilePath(const std::string &templateFolder, const std::string &fileName)
{
    std::string folder = templateFolder;
    // Strips every trailing separator, so "tpl\\" and "tpl//" both give "tpl/<name>".
    while (!folder.empty() && (folder.back() == '/' || folder.back() == '\\'))
        folder.pop_back();
    return folder + "/" + fileName;
}

std::string HeaderSideFilePath(const std::string &formatFilePath)
{
    return formatFilePath + ".IsHeader";
}

bool ReadHeaderSideFile(const std::string &sideFilePath)
{
    QFile file(QString::fromStdString(sideFilePath));
    // A missing or unreadable side file means no header row.
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray text = file.readAll();
    // Only one line end is removed: "-1\r\n" reads true, "-1\n\n" reads false.
    if (text.endsWith("\r\n"))
        text.chop(2);
    else if (text.endsWith('\n') || text.endsWith('\r'))
        text.chop(1);
    return text == "-1";
}

bool WriteHeaderSideFile(const std::string &sideFilePath, bool header)
{
    // QSaveFile replaces the file only on commit, so a failed write leaves the previous flag in
    // place.
    QSaveFile file(QString::fromStdString(sideFilePath));
    const QByteArray text = header ? "-1\r\n" : "0\r\n";
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit();
}
