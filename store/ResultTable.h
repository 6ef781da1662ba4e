#pragma once
#include <span>
#include <string>
#include <vector>

// The cells of one query: row 0 holds the column names (or aliases), rows 1
// to n the values as text; SQL NULL is the empty text. Every row has the same
// number of cells; a result without rows is one empty row.
class TResultTable {
public:
    explicit TResultTable(int columns = 0) : m_columns(columns) {}

    int Rows() const { return m_columns ? int(m_cells.size() / m_columns) : m_emptyRows; }
    int Columns() const { return m_columns; }
    const std::string &At(int row, int column) const { return m_cells[row * m_columns + column]; }
    std::span<const std::string> Row(int row) const
    {
        if (!m_columns)
            return {};
        return {m_cells.data() + row * m_columns, std::size_t(m_columns)};
    }

    void SetColumns(int columns) { m_columns = columns; }
    void Reserve(std::size_t rows) { m_cells.reserve(rows * m_columns); }
    void AddCell(std::string cell) { m_cells.push_back(std::move(cell)); }
    void AddEmptyRow() { ++m_emptyRows; }
    void Clear()
    {
        m_cells.clear();
        m_emptyRows = 0;
    }

private:
    int m_columns = 0;
    int m_emptyRows = 0;
    std::vector<std::string> m_cells;
};
