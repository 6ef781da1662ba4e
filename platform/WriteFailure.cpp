/*
 * Turns the errno value of a failed write into a Traditional Chinese message that names the folder
 * and says what the user can do.
 */
#include "WriteFailure.h"

#include <cerrno>

namespace platform {

std::string WriteFailureReason(int error, const std::string &folder)
{
    const std::string named = "資料夾「" + folder + "」";
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return named + "所在的磁碟空間已滿，請清出空間或改選其他資料夾後再試一次。";
    case EROFS:
        return named + "所在的磁碟是唯讀的，無法寫入，請改選其他資料夾。";
    case EACCES:
    case EPERM:
        return "沒有寫入" + named + "的權限，請改選其他資料夾或請管理人員開放權限。";
    case ENOENT:
    case ENOTDIR:
        return named + "不存在，請到設定頁指定正確的資料夾。";
    // Unlisted codes carry their number in the text.
    default:
        return "寫入" + named + "時發生錯誤（系統錯誤碼 " + std::to_string(error) +
               "），請改選其他資料夾或通知技術人員。";
    }
}

} // namespace platform
