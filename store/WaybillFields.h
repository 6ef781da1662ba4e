// The catalogue of the waybill's fields: where each stands, and what it is called, in every list of them.
#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

// Every list the program keeps of the waybill's fields is read from one
// table: the record's keys, the table's columns, the insert and the updates,
// the import format, the waybill list, the new-format dialog, the selects of
// the list, the exports, the batches and the upload, the upload's fields and
// the .csv export's columns.
namespace waybillfields {

inline constexpr std::size_t RecordCount = 87;
inline constexpr std::size_t TableCount = 59;
inline constexpr std::size_t InsertCount = 47;
inline constexpr std::size_t UpdateCount = 34;
inline constexpr std::size_t UpdateWithSenderCount = 35;
inline constexpr std::size_t ImportCount = 78;
// The waybill list's columns after its running number.
inline constexpr std::size_t ListCount = 26;
inline constexpr std::size_t FormatRowCount = 31;
inline constexpr std::size_t UploadFieldCount = 33;
inline constexpr std::size_t CsvColumnCount = 22;

// Where the insert's placeholders (from 0) take the tracking number and the
// waybill's kind; the catalogue places both columns by these.
inline constexpr std::size_t TrackingNumberInsertSlot = 1;
inline constexpr std::size_t KindInsertSlot = 2;

template <std::size_t N>
using TNames = std::array<std::string_view, N>;

struct TCaptioned {
    std::string_view name;
    std::string_view caption;
};

// A new record's keys, in their fixed order.
const TNames<RecordCount> &RecordKeys();
// The columns of the waybill table.
const TNames<TableCount> &TableColumns();
// The insert's columns in the order of its placeholders.
const TNames<InsertCount> &InsertColumns();
// The columns an edit writes, without and with the sender.
const TNames<UpdateCount> &UpdateColumns();
const TNames<UpdateWithSenderCount> &UpdateWithSenderColumns();
// The import format's fields with their captions; an empty caption hides a
// field from the format editor.
const std::array<TCaptioned, ImportCount> &ImportFields();
// The waybill list's columns: the result column each shows, and its caption.
const std::array<TCaptioned, ListCount> &ListColumns();
// The fields the new-format dialog offers, with the captions it shows.
const std::array<TCaptioned, FormatRowCount> &FormatRows();
// The upload's fields in the order they go out.
const TNames<UploadFieldCount> &UploadFields();

// A column of the .csv export, which the .xls export writes too.
struct TCsvColumn {
    std::string_view caption;
    std::string_view key;
    bool apostrophe; // written "'" + value while the apostrophe box is on
    bool freeText;   // typed by people: never read as a formula
};
const std::array<TCsvColumn, CsvColumnCount> &CsvColumns();

// The selects on the waybill table, each reading its own columns in its own order.
enum class TSelect {
    // The waybill list: its columns, then what its menus and printing read.
    List,
    // The .eod and .csv exports, alone and joined to a day's batches.
    Export,
    ExportOfBatch,
    // The row the upload sends.
    Upload,
    // A day's batches: the list's view, the .csv export and the two reports
    // (one account's, every account's).
    BatchList,
    BatchForExport,
    BatchReport,
    BatchReportAll,
};
// The select's column list as its statement spells it, between "SELECT "
// and " FROM".
const std::string &SelectColumns(TSelect select);

} // namespace waybillfields
