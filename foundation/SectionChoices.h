// A choice list filled from an ini section's lines: the names shown, the line of a stored value chosen.
#pragma once
#include "foundation/Iniconfig.h"
#include "platform/TextCompare.h"
#include "platform/Utf8.h"

#include <QComboBox>

#include <cstdint>
#include <string>

// Appends the section's names and selects the line whose value is the
// reference (ASCII case ignored); no match leaves the selection alone.
inline void FillByValue(QComboBox *box, const TIniConfig &section, const std::string &reference)
{
    for (std::int32_t i = 0; i < section.Count(); ++i) {
        box->addItem(Q(section.Names(i)));
        if (SameTextBytes(section.ValueAt(i), reference))
            box->setCurrentIndex(box->count() - 1);
    }
}

// The same over what the list held before.
inline void RefillByValue(QComboBox *box, const TIniConfig &section, const std::string &reference)
{
    box->clear();
    FillByValue(box, section, reference);
}
