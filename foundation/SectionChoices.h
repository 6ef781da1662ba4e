// A choice list filled from an ini section's lines: the names shown, the line of a stored value chosen.
#pragma once
#include "foundation/Iniconfig.h"
#include "platform/TextCompare.h"
#include "platform/Utf8.h"

#include <QComboBox>

#include <cstdint>
#include <string>
#include <vector>

// The lines of a list box and the one chosen; -1 for none.
struct TChoiceList {
    std::vector<std::string> items;
    int index = -1;
};

// The section's names with the last line whose value (or name, when byName)
// is the reference (ASCII case ignored) chosen.
inline TChoiceList ChoiceOf(const TIniConfig &section, const std::string &reference, bool byName)
{
    TChoiceList choice;
    for (std::int32_t i = 0; i < section.Count(); ++i) {
        choice.items.push_back(section.Names(i));
        if (SameTextBytes(byName ? section.Names(i) : section.ValueAt(i), reference))
            choice.index = i;
    }
    return choice;
}

inline TChoiceList ChoiceByValue(const TIniConfig &section, const std::string &reference)
{
    return ChoiceOf(section, reference, false);
}

inline TChoiceList ChoiceByName(const TIniConfig &section, const std::string &reference)
{
    return ChoiceOf(section, reference, true);
}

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
