// TWindowStyle: the program's widget style, the platform's with its own hint pause and kept icons.
#pragma once
#include <QHash>
#include <QIcon>
#include <QProxyStyle>

// Hints wait a second before they show. A standard icon is read from its
// image files once, not each time a widget asks for it (every calendar of
// a date picker asks for its two arrows). Everything else is the base
// style's.
class TWindowStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option,
                       const QWidget *widget) const override;

private:
    // By icon and writing direction; only icons asked for without an option.
    mutable QHash<int, QIcon> m_icons;
};
