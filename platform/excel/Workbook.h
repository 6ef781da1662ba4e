// An in-memory workbook: sheets of typed cells.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace excel {

enum class CellKind : std::uint8_t { Empty, Text, Number, Date, Boolean, Unreadable };

// One cell. A date keeps its serial day number (1900 system, as Excel keeps
// it after reading a 1904 workbook); a boolean keeps 0 or 1 in number. An
// error value is the text Excel shows ("#DIV/0!"). Unreadable is a cell the
// file holds whose value cannot be read (a formula without its result): it
// reads as the empty text, but it is no blank cell.
struct Cell {
    CellKind kind = CellKind::Empty;
    std::string text;
    double number = 0;
    // Typed with a leading apostrophe: text in the text format ("@") in any column.
    bool textFormat = false;

    static Cell Text(std::string value) { return {CellKind::Text, std::move(value), 0}; }
    static Cell FormattedText(std::string value) { return {CellKind::Text, std::move(value), 0, true}; }
    static Cell Number(double value) { return {CellKind::Number, {}, value}; }
    static Cell Date(double serial) { return {CellKind::Date, {}, serial}; }
    static Cell Boolean(bool value) { return {CellKind::Boolean, {}, value ? 1.0 : 0.0}; }
    static Cell Unreadable() { return {CellKind::Unreadable, {}, 0}; }
    bool IsEmpty() const { return kind == CellKind::Empty || (kind == CellKind::Text && text.empty()); }
};

// A non-empty cell of a row with its column.
struct StoredCell {
    std::int32_t column;
    Cell cell;
};

// Rows and columns are 1-based, as in Excel.
struct UsedRange {
    std::int32_t firstRow = 0, firstColumn = 0, lastRow = 0, lastColumn = 0;
    bool IsEmpty() const { return lastRow == 0; }
    std::int32_t RowCount() const { return IsEmpty() ? 1 : lastRow - firstRow + 1; }
    std::int32_t ColumnCount() const { return IsEmpty() ? 1 : lastColumn - firstColumn + 1; }
};

class Sheet {
public:
    static constexpr std::int32_t MaxRows = 1048576;
    static constexpr std::int32_t MaxColumns = 16384;

    explicit Sheet(std::string name) : m_name(std::move(name)) {}

    const std::string &Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    // An empty cell for positions never written. Throws std::out_of_range
    // outside the sheet's grid.
    const Cell &At(std::int32_t row, std::int32_t column) const;
    // Writing an empty cell clears the position.
    void Set(std::int32_t row, std::int32_t column, Cell cell);

    // The rectangle around every non-empty cell; an empty sheet counts A1
    // alone, as Excel does.
    UsedRange Used() const;

    // Columns 1..N formatted as text ("@"); 0 for none.
    std::int32_t TextColumns() const { return m_textColumns; }
    void SetTextColumns(std::int32_t count) { m_textColumns = count; }
    // Width in characters of a column fitted to its content; 0 when not set.
    double ColumnWidth(std::int32_t column) const;
    void SetColumnWidth(std::int32_t column, double width);

    // Rows 1..StoredRows; each row's non-empty cells by column.
    std::int32_t StoredRows() const { return std::int32_t(m_rows.size()); }
    const std::vector<StoredCell> &StoredRow(std::int32_t row) const;

private:
    static void check(std::int32_t row, std::int32_t column);

    std::string m_name;
    // [row-1]: sparse, so a file naming far-off cells cannot exhaust memory.
    std::vector<std::vector<StoredCell>> m_rows;
    std::int32_t m_textColumns = 0;
    std::vector<double> m_widths;
};

class Workbook {
public:
    Workbook() = default;
    Workbook(const Workbook &) = delete;
    Workbook &operator=(const Workbook &) = delete;

    std::int32_t SheetCount() const { return std::int32_t(m_sheets.size()); }
    // 1-based; null outside 1..SheetCount.
    Sheet *SheetAt(std::int32_t index) const;
    // Names compare without regard to ASCII case, as Excel's do.
    Sheet *SheetByName(const std::string &name) const;
    Sheet &AddSheet(std::string name);

private:
    std::vector<std::unique_ptr<Sheet>> m_sheets;
};

} // namespace excel
