// What the process keeps throughout: the main log, ini file names, edition and look-up tables.
#pragma once
#include "store/WaybillFields.h"

#include <QDate>
#include <array>
#include <map>
#include <string>
#include <vector>

class TLogger;

// What the main unit sets up before the entry function runs and keeps for
// the whole process. Texts are UTF-8.

// The main window's log writer, on "log/" of the application folder.
TLogger &MainLogger();

// Bare ini file names; every user joins them to the application folder.
extern const std::string KestrinIniName;
extern const std::string DefaultIniName;
extern const std::string CodeIniName;
extern const std::string ReplaceIniName;
extern const std::string TemplateIniName;
extern const std::string SkelpoIniName;
extern const std::string PaperIniName;
extern const std::string SpecialZipIniName;
extern const std::string TallyBaseIniName;

// One row per field the format-creation dialog offers: caption, chosen mark
// ("1" or empty) and the chosen sheet column.
using ImportFieldRow = std::array<std::string, 3>;
inline constexpr std::size_t ImportFieldCount = waybillfields::FormatRowCount;
using TImportFieldTable = std::array<ImportFieldRow, ImportFieldCount>;
// Every field's caption, none chosen: the table as the program starts.
TImportFieldTable ImportFieldTableAtStart();

// Tracking-number kinds by their one-letter code.
using TWaybillTypeMap = std::map<std::string, std::string>;
TWaybillTypeMap BuildWaybillTypeMap();
extern const TWaybillTypeMap WaybillTypeMap;

// From this date on the current delivery time zones replace the old ones.
extern const QDate CutOverDate;

// The application title: the program's name as its users read it, never the
// executable's file name.
std::string ApplicationTitle();
