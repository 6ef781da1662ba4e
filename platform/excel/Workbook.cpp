/*
 * Stores sheets sparsely: m_rows holds one vector per row of StoredCell kept sorted by column, and
 * empty cells are never stored. Reads outside stored data return shared empty constants, Set keeps
 * the sort order, and Used scans the rows for the bounding range. The Workbook owns its sheets
 * through unique_ptr, so a Sheet reference survives when more sheets are added.
 */
#include "Workbook.h"

#include "platform/TextCompare.h"

#include <algorithm>
#include <stdexcept>

namespace excel {

namespace {
const Cell kEmptyCell;
const std::vector<StoredCell> kEmptyRow;

template <typename Cells>
auto FindColumn(Cells &cells, std::int32_t column)
{
    return std::lower_bound(cells.begin(), cells.end(), column,
                            [](const StoredCell &cell, std::int32_t c) { return cell.column < c; });
}
} // namespace

void Sheet::check(std::int32_t row, std::int32_t column)
{
    // Callers that want to avoid this exception check bounds themselves first.
    if (row < 1 || row > MaxRows || column < 1 || column > MaxColumns)
        throw std::out_of_range("cell outside the sheet");
}

const Cell &Sheet::At(std::int32_t row, std::int32_t column) const
{
    check(row, column);
    // Rows past the stored ones read as the shared empty cell; a reference into a stored row is
    // invalidated by a later Set on that row.
    if (row > std::int32_t(m_rows.size()))
        return kEmptyCell;
    const auto &cells = m_rows[std::size_t(row - 1)];
    const auto found = FindColumn(cells, column);
    return found != cells.end() && found->column == column ? found->cell : kEmptyCell;
}

void Sheet::Set(std::int32_t row, std::int32_t column, Cell cell)
{
    check(row, column);
    // Storing an empty cell erases any stored one; m_rows is never shrunk, and Used skips the
    // empty rows this leaves.
    if (cell.IsEmpty()) {
        if (row <= std::int32_t(m_rows.size())) {
            auto &cells = m_rows[std::size_t(row - 1)];
            const auto found = FindColumn(cells, column);
            if (found != cells.end() && found->column == column)
                cells.erase(found);
        }
        return;
    }
    if (row > std::int32_t(m_rows.size()))
        m_rows.resize(std::size_t(row));
    auto &cells = m_rows[std::size_t(row - 1)];
    // Readers and writers go left to right: appending is the usual case.
    if (cells.empty() || cells.back().column < column) {
        cells.push_back({column, std::move(cell)});
        return;
    }
    // For a row holding columns 2 and 5, setting 3 finds 5 and inserts before it, while setting 5
    // replaces that cell.
    const auto found = FindColumn(cells, column);
    if (found != cells.end() && found->column == column)
        found->cell = std::move(cell);
    else
        cells.insert(found, {column, std::move(cell)});
}

UsedRange Sheet::Used() const
{
    UsedRange range;
    // Rows are visited in order, so the first nonempty row fixes firstRow and the last sets
    // lastRow; with no stored cell the default range is returned.
    for (std::size_t r = 0; r < m_rows.size(); ++r) {
        const auto &cells = m_rows[r];
        if (cells.empty())
            continue;
        const auto row = std::int32_t(r + 1);
        if (range.IsEmpty()) {
            range = {row, cells.front().column, row, cells.back().column};
            continue;
        }
        range.lastRow = row;
        // Each row is sorted, so its front and back are its smallest and largest columns.
        range.firstColumn = std::min(range.firstColumn, cells.front().column);
        range.lastColumn = std::max(range.lastColumn, cells.back().column);
    }
    return range;
}

double Sheet::ColumnWidth(std::int32_t column) const
{
    // A column never set, or out of range, has width 0.
    if (column < 1 || column > std::int32_t(m_widths.size()))
        return 0;
    return m_widths[std::size_t(column - 1)];
}

void Sheet::SetColumnWidth(std::int32_t column, double width)
{
    // Only the column is checked; row 1 is always valid. Growing the vector gives the new columns
    // width 0.
    check(1, column);
    if (column > std::int32_t(m_widths.size()))
        m_widths.resize(std::size_t(column));
    m_widths[std::size_t(column - 1)] = width;
}

const std::vector<StoredCell> &Sheet::StoredRow(std::int32_t row) const
{
    // Out of range gives an empty row instead of throwing.
    if (row < 1 || row > std::int32_t(m_rows.size()))
        return kEmptyRow;
    return m_rows[std::size_t(row - 1)];
}

Sheet *Workbook::SheetAt(std::int32_t index) const
{
    // Indexes are 1-based; anything else gives nullptr.
    if (index < 1 || index > SheetCount())
        return nullptr;
    return m_sheets[std::size_t(index - 1)].get();
}

Sheet *Workbook::SheetByName(const std::string &name) const
{
    // The first sheet in order whose name matches wins.
    for (const auto &sheet : m_sheets)
        if (SameTextBytes(sheet->Name(), name))
            return sheet.get();
    return nullptr;
}

Sheet &Workbook::AddSheet(std::string name)
{
    // No check for a name already in use.
    m_sheets.push_back(std::make_unique<Sheet>(std::move(name)));
    return *m_sheets.back();
}

} // namespace excel
