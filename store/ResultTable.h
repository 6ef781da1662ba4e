// The cells of one query's result, as texts in one shared buffer.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The cells of one query: row 0 holds the column names (or aliases), rows 1
// to n the values as text; SQL NULL is the empty text. Every row has the same
// number of cells; a result without rows is one empty row. The texts share
// one buffer, so a big result costs its bytes and a few offsets per cell.
class TResultTable {
public:
    explicit TResultTable(int columns = 0) : m_columns(columns) {}

    int Rows() const { return m_columns ? int(m_rowStarts.size()) : m_emptyRows; }
    int Columns() const { return m_columns; }
    std::string_view At(int row, int column) const
    {
        const std::size_t cell = std::size_t(row) * std::size_t(m_columns) + std::size_t(column);
        const std::size_t begin = column == 0 ? 0 : m_ends[cell - 1];
        return std::string_view(m_text).substr(m_rowStarts[row] + begin, m_ends[cell] - begin);
    }

    void SetColumns(int columns) { m_columns = columns; }
    // Cells fill the rows in order, m_columns to a row.
    void AddCell(std::string_view cell)
    {
        if (m_ends.size() % std::size_t(m_columns) == 0)
            m_rowStarts.push_back(m_text.size());
        m_text += cell;
        m_ends.push_back(std::uint32_t(m_text.size() - m_rowStarts.back()));
    }
    void AddEmptyRow() { ++m_emptyRows; }
    // Gives the memory back, not only the cells.
    void Clear() { *this = TResultTable(); }

private:
    int m_columns = 0;
    int m_emptyRows = 0;
    std::string m_text;
    // Where each row's first cell starts in m_text.
    std::vector<std::size_t> m_rowStarts;
    // Where each cell ends, counted from its row's start.
    std::vector<std::uint32_t> m_ends;
};
