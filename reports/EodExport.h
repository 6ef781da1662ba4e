// The .eod export: 47 fixed-width "|"-separated fields per waybill, in code page 950.
#pragma once
#include "ReportSelection.h"

#include <QDate>
#include <array>
#include <functional>
#include <string>
#include <vector>

class TExportStream;
class TLostCharacters;
class TRowCursor;
class TWaybill;
class TWaybillDb;

// The ".eod" file: one line of 47 "|"-separated fields of fixed byte widths
// per waybill, in code page 950.
namespace eod {

constexpr int FieldCount = 47;
extern const std::array<int, FieldCount> FieldWidths;

// The upload-result filter chosen before the export.
enum class Filter { All = 0, Uploaded = 1, Failed = 2 };
inline constexpr const char *FilterItems = "全選,Vesk成功,Vesk失敗";

// The selection's clause: the date range (date-range page), the account and
// filter conditions, " ORDER BY tracking_number ASC".
TSqlClause BuildClause(const TReportSelection &selection, Filter filter);

// Runs the export query of the selection with the clause.
bool SelectRows(TWaybillDb &db, const TReportSelection &selection, const TSqlClause &clause);

// The 47 fields of one waybill, uncut. Throws std::runtime_error when a
// stored print_time or create_time is no date and time.
std::vector<std::string> RecordFields(const TWaybill &waybill, const QDate &today);

// One line without its CR LF, from cut fields.
std::string JoinLine(const std::vector<std::string> &fields);
void JoinLine(const std::vector<std::string> &fields, std::string &line);

// Writes the cut line and CR LF of every row of the export query, read by
// column name once and then by position; a waybill whose text loses
// characters to the code page is noted; step runs after each line. False
// when reading a row failed. Throws std::runtime_error as RecordFields does.
bool WriteRows(TRowCursor &rows, TExportStream &out, const QDate &today, TLostCharacters &lost,
               const std::function<void()> &step = {});

} // namespace eod

// Cuts each of the first 47 fields (UTF-8 text) to its width in code-page
// 950 bytes, never splitting a character; later fields stay as they are.
void TruncateExportFields(std::vector<std::string> &fields);
