/*
 * Builds the export file's name from a second-resolution time stamp and the extension, and leaves
 * the folder and account checks to OutputFilePath.
 */
#include "ExportFile.h"

#include "foundation/OutputFile.h"

bool ExportFilePath(const std::string &folder, const std::string &account, const QDateTime &now,
                    const std::string &extension, std::string &path, std::string &message)
{
    const std::string rest = "$" + now.toString("MMddHHmmss").toStdString() + "." + extension;
    return OutputFilePath(folder, account, rest, path, message);
}
