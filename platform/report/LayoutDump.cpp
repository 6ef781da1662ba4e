/*
 * Turns prepared pages into text for comparison, converting layout units to millimetres with two
 * decimals.
 */
#include "LayoutDump.h"
#include <cstdio>

namespace report {
namespace {

std::string Mm(double units)
{
    char buffer[32];
    // Divides by UnitsPerMm and rounds to two decimals, so values that differ by less than 0.005
    // mm can dump the same.
    std::snprintf(buffer, sizeof buffer, "%.2f", units / UnitsPerMm);
    return buffer;
}

std::string Escaped(const std::string &text)
{
    std::string out;
    for (const char c : text) {
        // Only newline, quote and backslash are escaped. This keeps each object on one line and
        // its text inside the quotes; other control characters pass through.
        if (c == '\n')
            out += "\\n";
        else if (c == '"' || c == '\\')
            out += std::string("\\") + c;
        else
            out += c;
    }
    return out;
}

} // namespace

std::string DumpLine(const DrawnObject &drawn)
{
    return drawn.object.name + " " + Mm(drawn.rect.x()) + " " + Mm(drawn.rect.y()) + " " +
           Mm(drawn.rect.width()) + " " + Mm(drawn.rect.height()) + " " +
           (drawn.object.visible ? "visible" : "hidden") + " \"" + Escaped(drawn.finalText) + "\"";
}

std::string DumpLayout(const std::vector<PreparedPage> &pages)
{
    std::string out;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        out += "page " + std::to_string(i + 1) + ": " + Mm(pages[i].width) + " x " +
               Mm(pages[i].height) + " mm\n";
        for (const DrawnObject &drawn : pages[i].objects)
            out += DumpLine(drawn) + "\n";
    }
    return out;
}

} // namespace report
