// EntryChoices: the option lists the entry forms take over from the sender-defaults sheet, as data.
#pragma once
#include "foundation/SectionChoices.h"

#include <QDate>
#include <QDateTime>

#include <string>

struct TConfiguration;

// The option lists of the sender-defaults sheet that the entry forms take
// over, each with the line chosen there.
struct TEntryChoices {
    TChoiceList temperature, distance, packageSize, fragileness, precision, deliveryTimezone,
        productName;
};

// The delivery time slots offered on the day of now, the reference chosen:
// from the cut-over the new slots, where the retired "3" and "5" stand for
// "2"; before it the old slots without "5".
TChoiceList DeliveryTimezoneChoice(const TConfiguration &config, const std::string &reference,
                                   const QDateTime &now, const QDate &cutOver);
// The lists as the sheet's first showing fills its boxes from the saved
// settings: without a match a box shows its first line.
TEntryChoices SavedEntryChoices(const TConfiguration &config, const QDateTime &now,
                                const QDate &cutOver);
