// An export file's checked path, and writing it whole or not at all.
#pragma once
#include <QDateTime>
#include <string>

// Where an export file goes: "<folder>/<account>$<mmddhhnnss>.<ext>". The
// folder must be configured and exist and the account must be an account
// code, so no setting steers the file elsewhere. False with a message for
// the user otherwise.
bool ExportFilePath(const std::string &folder, const std::string &account, const QDateTime &now,
                    const std::string &extension, std::string &path, std::string &message);

// Replaces the file with the bytes as a whole (a temporary file renamed), so
// a failed write leaves no half file; false with the reason.
bool WriteExportFile(const std::string &path, const std::string &bytes, std::string &error);
