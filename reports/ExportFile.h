// An export file's checked path.
#pragma once
#include <QDateTime>
#include <string>

// Where an export file goes: "<folder>/<account>$<mmddhhnnss>.<ext>". The
// folder must be configured and exist and the account must be an account
// code, so no setting steers the file elsewhere. False with a message for
// the user otherwise.
bool ExportFilePath(const std::string &folder, const std::string &account, const QDateTime &now,
                    const std::string &extension, std::string &path, std::string &message);
