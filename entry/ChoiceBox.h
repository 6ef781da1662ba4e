#pragma once
#include <QComboBox>
#include <QSignalBlocker>

#include <string>
#include <vector>

// Refills a drop-down list without firing its change handler; an index past
// the items leaves nothing chosen.
inline void FillBox(QComboBox *box, const std::vector<std::string> &items, int index)
{
    QSignalBlocker block(box);
    box->clear();
    for (const std::string &item : items)
        box->addItem(QString::fromStdString(item));
    box->setCurrentIndex(index < box->count() ? index : -1);
}
