// The waybill list's table model: row ids and checks, columns read a block at a time.
#pragma once
#include "store/ListedWaybills.h"
#include "store/ResultTable.h"
#include "store/Waybill.h"
#include "store/WaybillFields.h"

#include <QAbstractTableModel>
#include <QIcon>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class TWaybillDb;

// The list columns of one fetched row, by the result's column names.
class TWaybillListCells {
public:
    TWaybillListCells(const TResultTable &table, int row,
                      const std::unordered_map<std::string, int> &columnOf)
        : m_table(table), m_row(row), m_columnOf(columnOf)
    {
    }
    // Empty when the result lacks the column.
    std::string_view Get(const std::string &name) const;
    bool Has(const std::string &name) const { return m_columnOf.count(name) > 0; }

private:
    const TResultTable &m_table;
    int m_row;
    const std::unordered_map<std::string, int> &m_columnOf;
};

// How the rows of one query are read and shown.
struct TWaybillListShape {
    // The running number, then the catalogue's list columns.
    static constexpr int ColumnCount = int(waybillfields::ListCount) + 1;
    using TTexts = std::array<std::string, ColumnCount>;

    // The tab the rows were listed for; it is their image.
    int kind = 0;
    // Ctrl+Q's list: the image tells printed rows from unprinted ones.
    bool all = false;
    // The columns of some rows, in id order, into a table.
    std::function<bool(std::span<const std::int64_t> ids, TResultTable &rows)> fetch;
    // The texts of a row's columns: texts holds the plain values when called.
    std::function<void(const TWaybillListCells &cells, int number, TTexts &texts)> texts;
    // The picture of an image.
    std::function<QIcon(int image)> image;
    // Fields the records get on top of the result values.
    std::vector<std::pair<std::string, std::string>> fields;
};

// The waybill list as a model over its query: it holds the rows' ids, their
// check marks and running numbers, and reads the columns of the rows that are
// painted, a block at a time. A row's record is read when it is first asked
// for and lives until the row leaves the list.
class TWaybillListModel : public QAbstractTableModel {
public:
    // The row's image: the tab (0, 1, 2) it was listed for.
    static constexpr int ImageRole = Qt::UserRole;
    // The record's product_price as text, without making the record.
    static constexpr int PriceRole = Qt::UserRole + 2;
    // The result column a column shows; none for column 0, the running number.
    static std::string_view ColumnField(int column);
    // The columns' captions, the running number's first.
    static std::vector<std::string> Captions();

    explicit TWaybillListModel(QObject *parent);
    ~TWaybillListModel() override;

    void SetCaptions(std::vector<std::string> captions);
    void Fill(TWaybillListShape shape, TListedWaybills rows);
    void Clear();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // A cell's text as the list shows it.
    std::string Text(int row, int column) const;
    std::int64_t Id(int row) const { return m_listed.Id(m_order[std::size_t(row)]); }
    bool IsChecked(int row) const { return m_checked[std::size_t(row)]; }
    void SetChecked(int row, bool checked);
    void CheckAll();
    void InvertChecks();
    int CheckedCount() const;

    // Null when the row's waybill is no longer stored. Its tracking number,
    // print count and printed state are those the list read, so a print
    // finds a row printed elsewhere meanwhile.
    TWaybill *Waybill(int row);
    // The first row whose record has this value in the field (ASCII case
    // ignored); -1 when none.
    int FindRow(const std::string &field, const std::string &value);

    // Checked rows first, then by the texts of column |sortCode| - 1 as the
    // list helpers compare them; rows that compare equal keep their order.
    void Sort(int sortCode);
    void RemoveCheckedRows();
    void RemoveRow(int row);

private:
    struct Block;

    // The running number the query gave the row, for its caption.
    int number(int row) const { return int(m_order[std::size_t(row)]) + 1; }
    const Block &block(int row) const;
    // Reads rows [first, first + count) and hands each one's cells (null when
    // the row is gone) to visit.
    // False when the read failed; every row is then handed over as gone.
    bool readRows(int first, int count,
                  const std::function<void(int row, const TWaybillListCells *cells)> &visit) const;
    void shownTexts(const TWaybillListCells &cells, int number, TWaybillListShape::TTexts &texts) const;
    void forget();
    void retryFailedBlocks();
    void keepListedState(TWaybill &waybill, std::size_t listed) const;
    // Drops the rows from first to last that gone marks.
    void keepRows(const std::vector<bool> &gone, int first, int last);
    void dropRows(const std::vector<bool> &gone);

    std::vector<std::string> m_captions;
    TWaybillListShape m_shape;
    // The rows as the query found them.
    TListedWaybills m_listed;
    // Per row, in list order: where it stands in m_listed, and its check.
    std::vector<std::uint32_t> m_order;
    std::vector<bool> m_checked;
    mutable std::vector<std::unique_ptr<Block>> m_blocks;
    mutable std::uint64_t m_blockUse = 0;
    mutable bool m_retryPending = false;
    std::unordered_map<std::int64_t, std::unique_ptr<TWaybill>> m_records;
};
