// Reading a report template file into a report.
#pragma once
#include <QByteArray>
#include <string>

namespace report {

class Report;

// Reads a template file (the format of README.md) into an empty report;
// false with a reason (and the line) when the file does not parse.
bool ReadTemplate(const QByteArray &bytes, Report &report, std::string &error);

} // namespace report
