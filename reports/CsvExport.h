// The .csv export: the 22-column record of every waybill, in code page 950.
#pragma once
#include "ReportSelection.h"

#include "store/WaybillFields.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

class TExportStream;
class TLostCharacters;
class TRowCursor;
class TWaybill;
class TWaybillDb;

// The ".csv" file: a header line and the 22-column export record of every
// waybill, in code page 950. The .xls export writes the same record.
namespace csv {

constexpr int ColumnCount = int(waybillfields::CsvColumnCount);
using Column = waybillfields::TCsvColumn;
inline const std::array<Column, waybillfields::CsvColumnCount> &Columns() { return waybillfields::CsvColumns(); }
// The captions joined by ",".
const std::string &Header();

// The 22 values of one prepared waybill.
std::vector<std::string> RecordValues(const TWaybill &waybill, bool apostrophe);
// The values joined by ",", a value quoted when it holds a blank, a control
// character, a double quote or a comma.
std::string JoinLine(const std::vector<std::string> &values);
// A free-text value that a spreadsheet would take for a formula or a link
// (it starts with "=", "+", "-", "@", a tab or a carriage return) gets an
// apostrophe in front, so the spreadsheet reads it as text.
void GuardFormulas(std::vector<std::string> &values);
// Appends the waybill's line and CR LF (UTF-8) to text, free text guarded;
// the file's text starts with the header line and CR LF.
void AppendLine(std::string &text, const TWaybill &waybill, bool apostrophe);

// Writes the header and the line of every row of the query, one record
// refilled per row and handed to prepare first; a waybill whose text loses
// characters to the code page is noted; step runs after each line. False
// when reading a row failed.
bool WriteRows(TRowCursor &rows, TExportStream &out, bool apostrophe,
               const std::function<void(TWaybill &)> &prepare, TLostCharacters &lost,
               const std::function<void()> &step = {});

// The date-range clause with the account conditions and the order; used on
// the date-range page only.
TSqlClause BuildClause(const TReportSelection &selection);
// Runs the selection's query (date range or print batch) on the database.
bool SelectRows(TWaybillDb &db, const TReportSelection &selection);

} // namespace csv
