// The command line: editions, modes and the files it names.
#include "app/StartUp.h"

#include "app/BusyState.h"
#include "app/MainUnit.h"
#include "app/ProgramBox.h"
#include "foundation/Logger.h"
#include "platform/FolderPath.h"
#include "platform/TextCompare.h"

namespace {

bool IsOption(const std::string &parameter, const char *option)
{
    return SameTextBytes(parameter, option);
}

std::string Unquoted(const std::string &value)
{
    // Strips one pair of enclosing double quotes: "\"a b.ini\"" gives a b.ini. A single quote
    // character on its own is kept.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        return value.substr(1, value.size() - 2);
    return value;
}

} // namespace

void TStartUp::ReadCommandLine()
{
    const std::size_t count = m_parameters.size();
    // Parameter 0, the program, is skipped. An unknown parameter is logged and the rest are still
    // read.
    for (std::size_t i = 1; i < count; ++i) {
        const std::string &parameter = m_parameters[i];
        if (IsOption(parameter, "-v")) {
            // -v is the only option that clears a mode; -a, -d and -t set theirs.
            m_setMode(&TBusyState::IsVersionCheck, false);
        } else if (IsOption(parameter, "-a")) {
            m_editionName = "站所版";
            m_setMode(&TBusyState::IsAccountAgent, true);
            Log("INFO", "3548", "帳號代理模式");
        } else if (IsOption(parameter, "-i")) {
            // An option that needs a value but comes last is logged as wrong and ignored.
            // Otherwise ++i consumes the value so it is not read as an option.
            if (i + 1 >= count) {
                Log("ERROR", "3569", "錯誤的命令列參數: " + parameter);
                continue;
            }
            m_configCheckPath = Unquoted(m_parameters[++i]);
            Log("INFO", "3564", "指定組態檔案: " + m_configCheckPath);
        } else if (IsOption(parameter, "-d")) {
            m_editionName = "分享版";
            Log("INFO", "3574", "分享版模式");
            // With an empty folder setting the edition name still changes, but the share mode
            // stays off and the local database path is kept.
            std::string folder = FolderSetting(m_config, "ShareModeFolder");
            if (!folder.empty()) {
                m_setMode(&TBusyState::IsShareMode, true);
                m_databasePath = WithSlash(folder) + "pellix.sqlite";
                Log("INFO", "3582", "指定資料庫檔案: " + m_databasePath);
            } else {
                Log("ERROR", "3586", "分享版模式: 尚未設定資料庫目錄!");
                ShowProgramBox(m_boxParent,
                               "請至 [設定]→[檔案目錄] 中設定 [分享版資料庫] 目錄。\n\n系統將使用本機預設資料庫!",
                               platform::MsgIcon::Information, "設定");
            }
        } else if (IsOption(parameter, "-o")) {
            if (i + 1 >= count) {
                Log("ERROR", "3604", "錯誤的命令列參數: " + parameter);
                continue;
            }
            const std::string value = Unquoted(m_parameters[++i]);
            // Only the file name counts: the library lies beside the executable.
            const std::size_t cut = value.find_last_of("/\\:");
            // Example: -o "C:\x\paper.rcc" keeps paper.rcc, while the log line shows the full
            // value.
            m_paperLibraryName = cut == std::string::npos ? value : value.substr(cut + 1);
            Log("INFO", "3599", "指定託運單紙張檔案: " + value);
        } else if (IsOption(parameter, "-t")) {
            m_setMode(&TBusyState::IsNoAutoUpload, true);
            Log("INFO", "3610", "不自動vesk");
        } else {
            Log("ERROR", "3616", "錯誤的命令列參數: " + parameter);
        }
    }
}
