/*
 * Turns configuration sections into option lists, each with a chosen line, so the entry forms can
 * fill their boxes from data. SavedEntryChoices reads each saved key from the current section and
 * matches it against its own section. Delivery time slots depend on whether now has reached the
 * cut-over day: from that day the new section is used, with retired codes remapped; before it the
 * old section is used. Shown then gives any list that has items but no match its first line.
 */
#include "entry/EntryChoices.h"

#include "foundation/Configuration.h"

namespace {

// As a list box shows a list it was just filled with.
TChoiceList Shown(TChoiceList choice)
{
    if (choice.index < 0 && !choice.items.empty())
        choice.index = 0;
    return choice;
}

} // namespace

TChoiceList DeliveryTimezoneChoice(const TConfiguration &config, const std::string &reference,
                                   const QDateTime &now, const QDate &cutOver)
{
    if (now >= cutOver.startOfDay()) {
        // From the cut-over, a saved "3" or "5" is looked up as "2"; any other reference is
        // matched as it stands.
        const bool retired = SameTextBytes(reference, "3") || SameTextBytes(reference, "5");
        return ChoiceByValue(*config.TimezoneSection, retired ? "2" : reference);
    }
    const TIniConfig &old = *config.OldTimezoneSection;
    TChoiceList choice;
    // The index counts only kept lines. With values "1","5","3" and reference "3", the items are
    // the names of "1" and "3", and the index is 1. If several lines match, the last one wins.
    for (std::int32_t i = 0; i < old.Count(); ++i) {
        if (old.ValueAt(i) == "5")
            continue;
        choice.items.push_back(old.Names(i));
        if (old.ValueAt(i) == reference)
            choice.index = static_cast<int>(choice.items.size()) - 1;
    }
    return choice;
}

TEntryChoices SavedEntryChoices(const TConfiguration &config, const QDateTime &now,
                                const QDate &cutOver)
{
    // Every saved key is read from the current section; each list is built from its own section.
    const TIniConfig &current = *config.CurrentSection;
    TEntryChoices choices;
    choices.temperature = Shown(ChoiceByValue(*config.TemperatureSection, current.ReadString("temperature")));
    choices.distance = Shown(ChoiceByValue(*config.DistanceSection, current.ReadString("distance")));
    choices.packageSize = Shown(ChoiceByValue(*config.PackageSizeSection, current.ReadString("package_size")));
    choices.fragileness = Shown(ChoiceByValue(*config.FragilenessSection, current.ReadString("fragileness")));
    choices.precision = Shown(ChoiceByValue(*config.PrecisionSection, current.ReadString("precision")));
    choices.deliveryTimezone =
        Shown(DeliveryTimezoneChoice(config, current.ReadString("delivery_timezone"), now, cutOver));
    // The product name is matched by name rather than by value, unlike the other lists.
    choices.productName =
        Shown(ChoiceByName(*config.ProductNameSection, current.ReadString("product_name_no")));
    return choices;
}
