/*
 * Tool tips wake after 1000 ms, and icons asked for without an option are made once, then kept.
 */
#include "gui/shell/WindowStyle.h"

#include <QGuiApplication>

int TWindowStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                            QStyleHintReturn *returnData) const
{
    if (hint == QStyle::SH_ToolTip_WakeUpDelay)
        return 1000;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

QIcon TWindowStyle::standardIcon(StandardPixmap icon, const QStyleOption *option,
                                 const QWidget *widget) const
{
    // An option may carry its own direction, state or size: asked afresh.
    if (option)
        return QProxyStyle::standardIcon(icon, option, widget);
    // Twice the icon number, plus one in right-to-left, keeps both directions apart: icon 5 gives
    // 10 or 11.
    const int key = int(icon) * 2 + (QGuiApplication::isRightToLeft() ? 1 : 0);
    const auto kept = m_icons.constFind(key);
    if (kept != m_icons.constEnd())
        return *kept;
    const QIcon made = QProxyStyle::standardIcon(icon, option, widget);
    m_icons.insert(key, made);
    return made;
}
