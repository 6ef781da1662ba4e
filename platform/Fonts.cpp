/*
 * Maps the dialogs' Windows face name to a Linux Noto CJK face.
 */
#include "platform/Fonts.h"

#include <QFont>
#include <QString>

namespace platform {

void InstallFontSubstitutes()
{
    QFont::insertSubstitution(QStringLiteral("微軟正黑體"), QStringLiteral("Noto Sans CJK TC"));
}

} // namespace platform
