/*
 * Keeps forms usable on small screens: one helper puts a form's rows in a scroll area that takes
 * all spare height, and the other sizes and centres a window within its screen's free area.
 */
#include "gui/widgets/ScreenFit.h"

#include <QBoxLayout>
#include <QScreen>
#include <QScrollArea>
#include <QWidget>

namespace screenfit {

QVBoxLayout *ScrolledColumn(QBoxLayout &layout)
{
    auto *area = new QScrollArea;
    area->setObjectName("FormScrollArea");
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto *body = new QWidget;
    body->setObjectName("FormBody");
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    area->setWidget(body);
    layout.addWidget(area, 1);
    return column;
}

void FitAndCentre(QWidget &window, QSize wanted)
{
    const QScreen *screen = window.screen();
    // A window with no screen yet is only resized, with no bound and no centring.
    if (!screen) {
        window.resize(wanted);
        return;
    }
    const QRect room = screen->availableGeometry() - FrameAllowance;
    // Example: wanted 1200x900 on a 1366x728 free area gives room 1350x680, so the window becomes
    // 1200x680, or larger if its minimum size demands it.
    window.resize(wanted.boundedTo(room.size()).expandedTo(window.minimumSize()));
    window.move(room.center() - window.rect().center());
}

} // namespace screenfit
