/*
 * Maps numeric ids to the program's fixed texts: about box, command-line help, title and settings
 * hints. The table is a function-local static built on the first call, and an id not in it gives
 * an empty string.
 */
#include "app/StringResources.h"
#include <map>

std::string LoadStr(int id)
{
    static const std::map<int, std::string> table = {
        {2000, "Pellix\n託運單列印管理系統\n\n技術支援: 請洽您的 Tovrel 業務窗口。"},
        {2001, "命令列參數:\n-a : 帳號代理模式。\n-v : 啟動時不檢查版本。\n-i file.ini : 指定系統組態檔案。\n"
               "-d database.sqlite : 指定資料庫檔案。\n"},
        {2100, "Tovrel託運單列印管理系統 "},
        {2105, "\n操作說明\n[增加] : 增加一組設定，內容由設定輸入格取得。\n[刪除] : "
               "刪除目前輸入格內容所對照的項目。\n在選擇的項目上雙擊滑鼠左鍵 : 變更訂單取代文字。\n"},
        {2106, "這個被設定的欄位會自動對應到您使用條碼掃描器輸入的代碼，"
               "當系統找到符合代碼的資料後會直接由印表機列印託運單。"},
        {2107, "\n只要在[欄位轉換]設定頁中的\"代碼轉換\"指定\"文字取代\"，"
               "系統會以下列的配對方式自動替換匯入訂單的文字。\n"},
        {2108, "一次輸入一筆資料，建立新的託運單。"},
        {2109, "從檔案匯入資料，轉成託運單資料。"},
        {2110, "產生已列印託運單的報表。"},
        {2111, "YYYY : 西元年\nMM : 月\nDD : 日"},
        {2112, "YYY : 民國年\nMM : 月\nDD : 日"},
    };
    const auto it = table.find(id);
    return it == table.end() ? std::string() : it->second;
}
