#pragma once
// Small widget steps both entry forms take alike.
#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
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

// A read-only edit loses its frame and takes the button colour, so it does
// not look typable.
inline void ShowReadOnly(QLineEdit *edit, bool readOnly)
{
    edit->setReadOnly(readOnly);
    edit->setFrame(!readOnly);
    QPalette palette;
    if (readOnly)
        palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    edit->setPalette(palette);
}
