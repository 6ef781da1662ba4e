// The checked path of an account's output file in a configured folder.
#pragma once
#include <string>

// The path of the output file "<account><rest>" in a configured folder. False,
// with the text to show the user, when the folder is not set or not an
// existing folder, when the account is not an account code (10 or 12 letters
// and digits), or when rest would leave the folder; nothing is created.
bool OutputFilePath(const std::string &folder, const std::string &account, const std::string &rest,
                    std::string &path, std::string &message);
