#pragma once
#include <string>

// An account code as a file name may carry it: 10 letters or digits (12
// where an entry form allows the longer code).
bool IsAccountCode(const std::string &account);

// The path of the output file "<account><rest>" in a configured folder. False,
// with the text to show the user, when the folder is not set or not an
// existing folder, when the account is not an account code, or when rest
// would leave the folder; nothing is created either way.
bool OutputFilePath(const std::string &folder, const std::string &account, const std::string &rest,
                    std::string &path, std::string &message);
