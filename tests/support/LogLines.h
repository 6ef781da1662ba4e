// LogLines: the lines of a log folder that carry one tag, for tests of what was logged.
#pragma once
#include <QDir>
#include <QFile>

#include <string>
#include <vector>

namespace testlog {

// The lines of the folder's day files whose tag ("%-8s" after the time,
// level and process id) is the given one, in file order, without CR LF.
inline std::vector<std::string> TaggedLines(const std::string &folder, const std::string &tag)
{
    const std::string padded = tag + std::string(8 - tag.size(), ' ');
    const QDir dir(QString::fromStdString(folder));
    std::vector<std::string> found;
    for (const QString &name : dir.entryList(QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        for (QByteArray line : file.readAll().split('\n')) {
            if (line.endsWith('\r'))
                line.chop(1);
            const std::string text = line.toStdString();
            if (text.size() > 42 + padded.size() && text.compare(42, padded.size(), padded) == 0)
                found.push_back(text);
        }
    }
    return found;
}

// The text after the tag of a log line.
inline std::string LineText(const std::string &line) { return line.size() > 50 ? line.substr(50) : ""; }

} // namespace testlog
