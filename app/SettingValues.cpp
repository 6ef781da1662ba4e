// Settings saved all or nothing: each value names its field for the refusal.
#include "app/SettingValues.h"

#include "foundation/IniFile.h"

const TSettingValue *FirstUnwritable(const std::vector<TSettingValue> &values)
{
    for (const TSettingValue &entry : values)
        if (!TIniFile::IsWritableValue(entry.value))
            return &entry;
    return nullptr;
}

std::string UnwritableText(const char *caption)
{
    return std::string("[") + caption + "] 含有換行字元，無法寫入設定檔，設定沒有儲存。";
}
