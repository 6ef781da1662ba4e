#include "Workbook.h"

#include "foundation/TextCompare.h"

#include <stdexcept>

namespace excel {

namespace {
const Cell kEmptyCell;
const std::vector<Cell> kEmptyRow;
} // namespace

void Sheet::check(std::int32_t row, std::int32_t column)
{
    if (row < 1 || row > MaxRows || column < 1 || column > MaxColumns)
        throw std::out_of_range("cell outside the sheet");
}

const Cell &Sheet::At(std::int32_t row, std::int32_t column) const
{
    check(row, column);
    if (row > std::int32_t(m_rows.size()))
        return kEmptyCell;
    const auto &cells = m_rows[std::size_t(row - 1)];
    if (column > std::int32_t(cells.size()))
        return kEmptyCell;
    return cells[std::size_t(column - 1)];
}

void Sheet::Set(std::int32_t row, std::int32_t column, Cell cell)
{
    check(row, column);
    if (cell.IsEmpty()) {
        if (row <= std::int32_t(m_rows.size()) && column <= std::int32_t(m_rows[std::size_t(row - 1)].size()))
            m_rows[std::size_t(row - 1)][std::size_t(column - 1)] = Cell{};
        return;
    }
    if (row > std::int32_t(m_rows.size()))
        m_rows.resize(std::size_t(row));
    auto &cells = m_rows[std::size_t(row - 1)];
    if (column > std::int32_t(cells.size()))
        cells.resize(std::size_t(column));
    cells[std::size_t(column - 1)] = std::move(cell);
}

UsedRange Sheet::Used() const
{
    UsedRange range;
    for (std::size_t r = 0; r < m_rows.size(); ++r) {
        const auto &cells = m_rows[r];
        for (std::size_t c = 0; c < cells.size(); ++c) {
            if (cells[c].IsEmpty())
                continue;
            const auto row = std::int32_t(r + 1), column = std::int32_t(c + 1);
            if (range.IsEmpty()) {
                range = {row, column, row, column};
                continue;
            }
            range.lastRow = row;
            range.firstColumn = std::min(range.firstColumn, column);
            range.lastColumn = std::max(range.lastColumn, column);
        }
    }
    return range;
}

double Sheet::ColumnWidth(std::int32_t column) const
{
    if (column < 1 || column > std::int32_t(m_widths.size()))
        return 0;
    return m_widths[std::size_t(column - 1)];
}

void Sheet::SetColumnWidth(std::int32_t column, double width)
{
    check(1, column);
    if (column > std::int32_t(m_widths.size()))
        m_widths.resize(std::size_t(column));
    m_widths[std::size_t(column - 1)] = width;
}

const std::vector<Cell> &Sheet::StoredRow(std::int32_t row) const
{
    if (row < 1 || row > std::int32_t(m_rows.size()))
        return kEmptyRow;
    return m_rows[std::size_t(row - 1)];
}

Sheet *Workbook::SheetAt(std::int32_t index) const
{
    if (index < 1 || index > SheetCount())
        return nullptr;
    return m_sheets[std::size_t(index - 1)].get();
}

Sheet *Workbook::SheetByName(const std::string &name) const
{
    for (const auto &sheet : m_sheets)
        if (SameTextBytes(sheet->Name(), name))
            return sheet.get();
    return nullptr;
}

Sheet &Workbook::AddSheet(std::string name)
{
    m_sheets.push_back(std::make_unique<Sheet>(std::move(name)));
    return *m_sheets.back();
}

} // namespace excel
