// A section's choice list in a combo box, and a box's lines as a choice list.
#pragma once
#include "foundation/SectionChoices.h"
#include "platform/Utf8.h"

#include <QComboBox>

#include <string>

// Appends the lines to the box and selects the chosen one; none chosen leaves
// the selection alone.
inline void FillChoiceBox(QComboBox &box, const TChoiceList &choice)
{
    const int first = box.count();
    for (const std::string &item : choice.items)
        box.addItem(Q(item));
    if (choice.index >= 0)
        box.setCurrentIndex(first + choice.index);
}

// What a box offers now, its current line chosen.
inline TChoiceList ChoiceOfBox(const QComboBox &box)
{
    TChoiceList choice;
    for (int i = 0; i < box.count(); ++i)
        choice.items.push_back(S(box.itemText(i)));
    choice.index = box.currentIndex();
    return choice;
}

// Appends the section's names and selects the line whose value is the
// reference (ASCII case ignored); no match leaves the selection alone.
inline void FillByValue(QComboBox *box, const TIniConfig &section, const std::string &reference)
{
    FillChoiceBox(*box, ChoiceByValue(section, reference));
}

// The same over what the list held before.
inline void RefillByValue(QComboBox *box, const TIniConfig &section, const std::string &reference)
{
    box->clear();
    FillByValue(box, section, reference);
}
