// The built-in layouts of the shipping lists and the statistics.
#pragma once
#include <string>

namespace report { class Report; }

// The layouts of the shipping lists and the statistics, built into the
// program: frxReportList, frxReport_kind1 .. frxReport_kind5, frxReport3.
// False (the report left empty) for an unknown name or a broken layout.
bool LoadReportLayout(const std::string &name, report::Report &report, std::string *error = nullptr);
