/*
 * Builds the path of an account's output file after checking, in order, the folder, the account
 * code and the file-name tail, and stops at the first failure with a message for the user.
 */
#include "OutputFile.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// The unsigned char cast keeps bytes above 127 from reaching isalnum as negative values.
bool IsFileAccountCode(const std::string &account)
{
    return (account.size() == 10 || account.size() == 12) &&
           std::all_of(account.begin(), account.end(),
                       [](unsigned char c) { return std::isalnum(c) != 0; });
}

} // namespace

bool OutputFilePath(const std::string &folder, const std::string &account, const std::string &rest,
                    std::string &path, std::string &message)
{
    std::error_code ec;
    if (folder.empty() || !fs::is_directory(fs::path(folder), ec)) {
        message = "匯出資料夾「" + folder + "」不存在，請到設定頁指定正確的資料夾。";
        return false;
    }
    if (!IsFileAccountCode(account)) {
        message = "預設契客代號「" + account + "」不正確，無法建立匯出檔案。";
        return false;
    }
    if (rest.find_first_of("/\\") != std::string::npos) {
        message = "匯出檔案名稱「" + account + rest + "」不正確。";
        return false;
    }
    // For example, folder "/out", account "AB12345678" and rest ".txt" give "/out/AB12345678.txt";
    // on failure path keeps its old value.
    path = (fs::path(folder) / (account + rest)).string();
    return true;
}
