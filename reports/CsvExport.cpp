/*
 * Writes waybills as comma-separated export lines, one column per Columns() entry under a header
 * of their captions. The string path (RecordValues, GuardFormulas, JoinLine, AppendLine) builds
 * UTF-8 text. WriteRows streams code page 950 bytes straight from each record through one reused
 * TCp950Line. It rebuilds a row's strings only to name the fields that lost characters.
 * BuildClause and SelectRows choose the rows for a selection. The column keys, names and header
 * are function-local statics built once on first use.
 */
#include "CsvExport.h"

#include "Cp950Line.h"
#include "ExportStream.h"
#include "LostCharacters.h"
#include "ReportRows.h"

#include "platform/Cp950.h"
#include "store/RowCursor.h"
#include "store/Waybill.h"
#include "store/Waybilldb.h"

namespace csv {

const std::string &Header()
{
    // Captions are joined with commas and never quoted; for example, captions A, B and C give
    // "A,B,C".
    static const std::string text = [] {
        std::string line;
        for (const Column &column : Columns())
            (line += line.empty() ? "" : ",") += column.caption;
        return line;
    }();
    return text;
}

namespace {

bool NeedsQuotes(const std::string &value)
{
    // Bytes 1 to 31, a blank, a double quote or a comma force quotes. A NUL byte does not, which
    // matches TCp950Line.
    for (const unsigned char c : value)
        if ((c >= 1 && c <= 31) || c == ' ' || c == '"' || c == ',')
            return true;
    return false;
}

} // namespace

namespace {

// The columns' keys, worked out once for all records.
const std::vector<TNameValueList::TKey> &ColumnKeys()
{
    static const std::vector<TNameValueList::TKey> keys = [] {
        std::vector<TNameValueList::TKey> all;
        for (const Column &column : Columns())
            all.emplace_back(column.key, TWaybill::KeySet());
        return all;
    }();
    return keys;
}

// Fills the line's cells in place: an export reuses their buffers row after row.
void FillValues(const TWaybill &waybill, bool apostrophe, std::vector<std::string> &values)
{
    // resize keeps the strings already in the vector, so clear() below reuses their capacity.
    values.resize(ColumnCount);
    for (int i = 0; i < ColumnCount; ++i) {
        std::string &value = values[std::size_t(i)];
        value.clear();
        if (apostrophe && Columns()[i].apostrophe)
            value += '\'';
        value += waybill.Value(ColumnKeys()[std::size_t(i)]);
    }
}

} // namespace

std::vector<std::string> RecordValues(const TWaybill &waybill, bool apostrophe)
{
    std::vector<std::string> values;
    FillValues(waybill, apostrophe, values);
    return values;
}

// Quoted values have each inner quote doubled. For example, the values a b, x"y and z become "a
// b","x""y",z.
std::string JoinLine(const std::vector<std::string> &values)
{
    std::string line;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            line += ',';
        const std::string &value = values[i];
        if (!NeedsQuotes(value)) {
            line += value;
            continue;
        }
        line += '"';
        for (const char c : value) {
            line += c;
            if (c == '"')
                line += '"';
        }
        line += '"';
    }
    return line;
}

namespace {

bool ReadsAsFormula(std::string_view value)
{
    // A value reads as a formula when its first character is =, +, -, @, a tab or a carriage
    // return.
    return !value.empty() && std::string_view("=+-@\t\r").find(value.front()) != std::string_view::npos;
}

// What goes in front of the column's value: the apostrophe of the box, or
// the one that keeps free text from being read as a formula.
std::string_view ValuePrefix(const Column &column, std::string_view value, bool apostrophe)
{
    // The box's apostrophe wins, so a column with both flags gets one apostrophe. The string path
    // agrees: after FillValues adds the apostrophe, GuardFormulas sees a leading ' and adds
    // nothing.
    if (apostrophe && column.apostrophe)
        return "'";
    return column.freeText && ReadsAsFormula(value) ? "'" : "";
}

} // namespace

void GuardFormulas(std::vector<std::string> &values)
{
    // Stops at whichever is shorter, the values or the columns.
    for (std::size_t i = 0; i < values.size() && i < std::size_t(ColumnCount); ++i) {
        std::string &value = values[i];
        if (Columns()[i].freeText && ReadsAsFormula(value))
            value.insert(0, 1, '\'');
    }
}

namespace {

std::string LineOf(const TWaybill &waybill, bool apostrophe, std::vector<std::string> &values)
{
    FillValues(waybill, apostrophe, values);
    GuardFormulas(values);
    std::string line = JoinLine(values);
    // Every line ends in CRLF, as does the header in WriteRows.
    line += "\r\n";
    return line;
}

// The columns' key names, as the note of lost characters names them.
const std::vector<std::string> &ColumnNames()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const Column &column : Columns())
            all.emplace_back(column.key);
        return all;
    }();
    return names;
}

} // namespace

void AppendLine(std::string &text, const TWaybill &waybill, bool apostrophe)
{
    std::vector<std::string> values;
    text += LineOf(waybill, apostrophe, values);
}

bool WriteRows(TRowCursor &rows, TExportStream &out, bool apostrophe,
               const std::function<void(TWaybill &)> &prepare, TLostCharacters &lost,
               const std::function<void()> &step)
{
    out.Write(Header() + "\r\n");
    const std::vector<TNameValueList::TKey> &keys = ColumnKeys();
    // One line object serves every row; Clear empties it and resets its lost count.
    TCp950Line line(',');
    ForEachCursorRow(rows, [&](TWaybill &waybill) {
        if (prepare)
            prepare(waybill);
        line.Clear();
        for (int i = 0; i < ColumnCount; ++i) {
            if (i > 0)
                line.Text(',');
            const std::string_view value = waybill.Value(keys[std::size_t(i)]);
            line.Field(value, ValuePrefix(Columns()[i], value, apostrophe));
        }
        line.Text("\r\n");
        out.WriteCp950(line.Bytes());
        // Only rows that lost characters pay for the second pass. That pass rebuilds the values
        // exactly as the file shows them, prefixes included, to name the affected fields.
        if (line.Lost() > 0) {
            std::vector<std::string> values;
            FillValues(waybill, apostrophe, values);
            GuardFormulas(values);
            lost.Note(waybill.Get("tracking_number"), FieldsLosingCharacters(values, ColumnNames()));
        }
        if (step)
            step();
    });
    // The result reflects only whether the row cursor failed.
    return !rows.Failed();
}

// Every branch keeps printed, uncancelled waybills in the date range, ordered by tracking number.
// Outside the station edition, export-all takes every account; otherwise only the fixed id in the
// list or the default account. In the station edition, a non-empty account edit narrows the result
// to that account.
TSqlClause BuildClause(const TReportSelection &s)
{
    TSqlClause clause = BuildDateRangeWhere(s.dateColumn, s.firstDay, s.lastDay);
    if (!s.stationEdition && s.exportAll)
        clause.Add("AND print_time IS NOT NULL AND cancelled=0");
    else if (!s.stationEdition)
        clause.Add("AND print_time IS NOT NULL AND cancelled=0 AND account_id in('0000000000',?) ",
                   SqlText(s.defaultAccount));
    else {
        clause.Add("AND print_time IS NOT NULL AND cancelled=0");
        if (!s.accountEdit.empty())
            clause.Add(" AND account_id=?", SqlText(s.accountEdit));
    }
    clause.Add(" ORDER BY tracking_number ASC");
    return clause;
}

bool SelectRows(TWaybillDb &db, const TReportSelection &s)
{
    // The batch queries mirror the same three cases as BuildClause.
    if (!s.byBatch)
        return db.SelectWaybills(BuildClause(s));
    if (!s.stationEdition && s.exportAll)
        return db.SelectBatchWaybillsForExport(s.batchNumber, s.batchDay);
    if (!s.stationEdition)
        return db.SelectBatchWaybills(s.defaultAccount, s.batchNumber, s.batchDay);
    if (s.accountEdit.empty())
        return db.SelectBatchWaybillsForExport(s.batchNumber, s.batchDay);
    return db.SelectBatchWaybills(s.accountEdit, s.batchNumber, s.batchDay);
}

} // namespace csv
