// The tally areas of tallybase.ini, kept in step with the gateway's sub-bases.
#include "print/TallyAreas.h"

#include "foundation/NameValueLine.h"
#include "platform/Cp950.h"
#include "foundation/Iniconfig.h"
#include "platform/TextCompare.h"
#include "gateway/GatewayLists.h"
#include "gateway/Kestrin_api_a.h"

#include <algorithm>

namespace {

// The first two bytes of the text in code page 950: two digits, or one
// Chinese character.
std::string FirstTwoBytes(const std::string &text) { return Cp950Cut(text, 2); }

} // namespace

const char *const kAllTallyAreas = "所有理貨區";

TTallyAreas::TTallyAreas(TGatewayLists &lists, TIniConfig &section)
    : m_lists(lists), m_section(section)
{
}

// The old lines are read first because the section is erased once the gateway list arrives. It is
// then rewritten in full: the all-areas line, the kept old lines in their order, and then the new
// areas.
void TTallyAreas::MergeSubBases()
{
    std::vector<std::string> old = m_section.Lines();
    std::vector<std::string> bases;
    if (!m_lists.Query(&TKestrinApi::QuerySubBase, bases, "理貨區", true))
        return;
    m_section.EraseSection();

    // Old lines whose value has no '|', or starts with one, are dropped.
    std::erase_if(old, [](const std::string &line) {
        const std::string value = LineValue(line);
        const std::size_t bar = value.find('|');
        return bar == std::string::npos || bar == 0;
    });
    std::vector<std::string> additions;
    for (const std::string &base : bases) {
        // An area already listed under the same name with a value is kept as it is.
        auto same = std::find_if(old.begin(), old.end(), [&](const std::string &line) {
            return SameTextList(LineName(line), base) && !LineValue(line).empty();
        });
        if (same != old.end())
            continue;
        // Otherwise an old line whose name starts with the same two bytes is taken as this area
        // renamed. Example: base "01 North" against the old line "01 Nord=01|3" becomes "01
        // North=01|3".
        const std::string head = FirstTwoBytes(base);
        auto renamed = std::find_if(old.begin(), old.end(), [&](const std::string &line) {
            return SameTextBytes(FirstTwoBytes(LineName(line)), head);
        });
        if (renamed == old.end()) {
            additions.push_back(base);
            continue;
        }
        // A renamed area keeps the place the user gave it.
        const std::string value = LineValue(*renamed);
        std::string order = value.substr(value.find('|') + 1);
        // An empty order takes the line's position in the filtered list, so the third line gets
        // "2".
        if (order.empty())
            order = std::to_string(renamed - old.begin());
        *renamed = base + "=" + head + "|" + order;
    }

    m_section.WriteString(kAllTallyAreas, "ALL|");
    for (const std::string &line : old)
        m_section.WriteString(LineName(line), LineValue(line));
    // New areas are numbered after the old lines: with 4 old lines the counter starts at 5 and the
    // first addition gets 6. A failed write is only logged.
    std::size_t counter = old.size() + 1;
    for (const std::string &base : additions)
        if (!m_section.WriteString(base, FirstTwoBytes(base) + "|" + std::to_string(++counter)))
            m_lists.LogUnwritable("理貨區", base);
    m_section.Reload();
}
