// A choice list filled from an ini section's lines: the names shown, the line of
// a stored value chosen; the desktop puts it in a box.
#pragma once
#include "foundation/Iniconfig.h"
#include "platform/TextCompare.h"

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
