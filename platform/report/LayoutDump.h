// Prepared pages dumped as text, one line per drawn object, for tests to compare.
#pragma once
#include "PreparedPage.h"
#include <string>
#include <vector>

namespace report {

// The prepared pages as text, one line per object drawn:
//   page N: W x H mm
//   NAME x y w h (mm, two decimals) visible|hidden "TEXT"
// with line breaks of a text written as "\n". Tests compare dumps, not pixels.
std::string DumpLayout(const std::vector<PreparedPage> &pages);
std::string DumpLine(const DrawnObject &drawn);

} // namespace report
