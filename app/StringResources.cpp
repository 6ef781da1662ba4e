#include "app/StringResources.h"
#include <map>

std::string LoadStr(int id)
{
    static const std::map<int, std::string> table = {
        {2100, "Tovrel託運單列印管理系統 "},
        {2105, "\n操作說明\n[增加] : 增加一組設定，內容由設定輸入格取得。\n[刪除] : "
               "刪除目前輸入格內容所對照的項目。\n在選擇的項目上雙擊滑鼠左鍵 : 變更訂單取代文字。\n"},
        {2106, "這個被設定的欄位會自動對應到您使用條碼掃描器輸入的代碼，"
               "當系統找到符合代碼的資料後會直接由印表機列印託運單。"},
        {2107, "\n只要在[欄位轉換]設定頁中的\"代碼轉換\"指定\"文字取代\"，"
               "系統會以下列的配對方式自動替換匯入訂單的文字。\n"},
        {2111, "YYYY : 西元年\nMM : 月\nDD : 日"},
        {2112, "YYY : 民國年\nMM : 月\nDD : 日"},
    };
    const auto it = table.find(id);
    return it == table.end() ? std::string() : it->second;
}
