// The one way an import opens the file the user gave it.
#pragma once
#include <memory>
#include <string>

class TXlsParser;

// The parser on an order or receiver file; none when the file is empty or
// does not open as a workbook, with why in failure (no path in it).
std::unique_ptr<TXlsParser> OpenImportWorkbook(const std::string &path, bool header, std::string &failure);

// The error box's text for a file that did not open: the file and why.
std::string ImportWorkbookFailureText(const std::string &path, const std::string &failure);
