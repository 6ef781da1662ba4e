/*
 * Reads the paper kind number of the chosen paper list line, trimming spaces, and shows an error
 * box when the number is missing or does not parse.
 */
#include "print/PaperKind.h"

#include "foundation/Iniconfig.h"

#include <QString>

int SelectedPaperKind(const TIniConfig &paperTypes, int index, const platform::BoxShower &notice)
{
    int kind = 0;
    if (index >= 0 && index < paperTypes.Count()) {
        const std::string value = paperTypes.Values(paperTypes.Names(index));
        bool ok = false;
        kind = QString::fromStdString(value).trimmed().toInt(&ok);
        if (!ok)
            kind = 0;
    }
    // An index outside the list, -1 included, also ends here with 0 and the box.
    if (kind == 0)
        notice("無法載入正確的紙張代碼，請重新執行這個步驟。", platform::MsgIcon::Error, {});
    return kind;
}
