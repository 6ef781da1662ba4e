// Ticking a radio or check box from stored state, an exclusive radio unticked too.
#pragma once
#include <QAbstractButton>
#include <QButtonGroup>

// Sets a radio or check box; an exclusive radio is unticked too, which Qt
// refuses the checked button of its group.
inline void SetTicked(QAbstractButton *button, bool ticked)
{
    if (button->isChecked() == ticked)
        return;
    QButtonGroup *group = button->group();
    if (!ticked && group && group->exclusive()) {
        group->setExclusive(false);
        button->setChecked(false);
        group->setExclusive(true);
        return;
    }
    button->setChecked(ticked);
}
