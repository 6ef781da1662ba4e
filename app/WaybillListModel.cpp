#include "app/WaybillListModel.h"

#include "foundation/Listviewex.h"
#include "foundation/TextCompare.h"

#include <algorithm>
#include <charconv>
#include <numeric>

namespace {

// Rows read at once for painting; a few blocks cover every screen.
constexpr int kBlockRows = 128;
constexpr std::size_t kBlocksKept = 16;
// Rows read at once when every row is walked (sorting, a search).
constexpr int kWalkRows = 4096;

QString Q(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

} // namespace

const char *const TWaybillListModel::ColumnFields[TWaybillListShape::ColumnCount] = {
    "",           "quantity",      "CASE WHEN dept_closeed='N' THEN '配送限制' ELSE '' END",
    "delivery_base",   "receiver_tovrel5", "tracking_number", "order_no",  "member_no",
    "receiver_name",   "receiver_address", "receiver_mobile", "receiver_phone", "product_name",
    "product_desc",    "product_price",    "insurance",       "taxin",     "taxout",
    "comment",         "send_date",        "delivery_date",   "delivery_timezone", "print_time",
    "create_time",     "account_id",       "vesk_status",     "is_barcode_mode"};

std::string_view TWaybillListCells::Get(const std::string &name) const
{
    const auto found = m_columnOf.find(name);
    return found == m_columnOf.end() ? std::string_view() : m_table.At(m_row, found->second);
}

struct TWaybillListModel::Block {
    int first = 0;
    std::uint64_t used = 0;
    std::vector<std::array<QString, TWaybillListShape::ColumnCount>> texts;
    std::vector<QString> prices;
    std::vector<int> images;
};

TWaybillListModel::TWaybillListModel(QObject *parent) : QAbstractTableModel(parent) {}

TWaybillListModel::~TWaybillListModel() = default;

void TWaybillListModel::SetCaptions(std::vector<std::string> captions)
{
    beginResetModel();
    m_captions = std::move(captions);
    endResetModel();
}

void TWaybillListModel::Fill(TWaybillListShape shape, std::vector<std::int64_t> ids)
{
    beginResetModel();
    forget();
    m_records.clear();
    m_shape = std::move(shape);
    m_rows.clear();
    m_rows.shrink_to_fit();
    m_rows.reserve(ids.size());
    std::uint32_t number = 0;
    for (const std::int64_t id : ids)
        m_rows.push_back({id, ++number, false});
    endResetModel();
}

void TWaybillListModel::Clear()
{
    if (m_rows.empty() && m_records.empty())
        return;
    Fill(TWaybillListShape(), {});
}

void TWaybillListModel::forget()
{
    m_blocks.clear();
}

int TWaybillListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int TWaybillListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_captions.size());
}

QVariant TWaybillListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < int(m_captions.size()))
        return Q(m_captions[std::size_t(section)]);
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags TWaybillListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == 0)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

void TWaybillListModel::shownTexts(const TWaybillListCells &cells, int number,
                                   TWaybillListShape::TTexts &texts) const
{
    for (int c = 1; c < TWaybillListShape::ColumnCount; ++c)
        texts[std::size_t(c)] = std::string(cells.Get(ColumnFields[c]));
    texts[0] = std::to_string(number);
    if (m_shape.texts)
        m_shape.texts(cells, number, texts);
}

void TWaybillListModel::readRows(
    int first, int count, const std::function<void(int row, const TWaybillListCells *cells)> &visit) const
{
    const int end = std::min(first + count, int(m_rows.size()));
    if (first >= end)
        return;
    std::vector<std::int64_t> ids;
    ids.reserve(std::size_t(end - first));
    for (int row = first; row < end; ++row)
        ids.push_back(m_rows[std::size_t(row)].id);
    TResultTable table;
    if (m_shape.fetch)
        m_shape.fetch(ids, table);
    std::unordered_map<std::string, int> columnOf;
    for (int c = table.Columns() - 1; c >= 0; --c)
        columnOf[std::string(table.At(0, c))] = c; // the first column of a name wins
    std::unordered_map<std::int64_t, int> rowOf;
    const auto idColumn = columnOf.find("id");
    if (idColumn != columnOf.end()) {
        rowOf.reserve(std::size_t(table.Rows()));
        for (int r = 1; r < table.Rows(); ++r) {
            std::int64_t id = 0;
            const std::string_view text = table.At(r, idColumn->second);
            std::from_chars(text.data(), text.data() + text.size(), id);
            rowOf.emplace(id, r);
        }
    }
    for (int row = first; row < end; ++row) {
        const auto found = rowOf.find(m_rows[std::size_t(row)].id);
        if (found == rowOf.end()) {
            visit(row, nullptr);
            continue;
        }
        const TWaybillListCells cells(table, found->second, columnOf);
        visit(row, &cells);
    }
}

const TWaybillListModel::Block &TWaybillListModel::block(int row) const
{
    const int first = row - row % kBlockRows;
    for (const auto &kept : m_blocks)
        if (kept->first == first) {
            kept->used = ++m_blockUse;
            return *kept;
        }
    if (m_blocks.size() >= kBlocksKept) {
        const auto oldest = std::min_element(m_blocks.begin(), m_blocks.end(),
                                             [](const auto &a, const auto &b) { return a->used < b->used; });
        m_blocks.erase(oldest);
    }
    auto made = std::make_unique<Block>();
    made->first = first;
    made->used = ++m_blockUse;
    const int count = std::min(kBlockRows, int(m_rows.size()) - first);
    made->texts.resize(std::size_t(count));
    made->prices.resize(std::size_t(count));
    made->images.assign(std::size_t(count), m_shape.kind);
    TWaybillListShape::TTexts texts;
    readRows(first, count, [&](int row, const TWaybillListCells *cells) {
        const std::size_t at = std::size_t(row - first);
        const int number = int(m_rows[std::size_t(row)].number);
        if (!cells) {
            made->texts[at][0] = QString::number(number);
            return;
        }
        shownTexts(*cells, number, texts);
        for (int c = 0; c < TWaybillListShape::ColumnCount; ++c)
            made->texts[at][std::size_t(c)] = QString::fromStdString(texts[std::size_t(c)]);
        made->prices[at] = Q(cells->Get("product_price"));
        if (m_shape.all)
            made->images[at] = cells->Get("print_time").empty() ? 0 : 1;
    });
    m_blocks.push_back(std::move(made));
    return *m_blocks.back();
}

QVariant TWaybillListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_rows.size()))
        return {};
    const int row = index.row();
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        if (column < 0 || column >= TWaybillListShape::ColumnCount)
            return {};
        return block(row).texts[std::size_t(row % kBlockRows)][std::size_t(column)];
    case Qt::CheckStateRole:
        if (column != 0)
            return {};
        return m_rows[std::size_t(row)].checked ? Qt::Checked : Qt::Unchecked;
    case Qt::DecorationRole:
        if (column != 0 || !m_shape.image)
            return {};
        return m_shape.image(block(row).images[std::size_t(row % kBlockRows)]);
    case ImageRole:
        return block(row).images[std::size_t(row % kBlockRows)];
    case PriceRole:
        return block(row).prices[std::size_t(row % kBlockRows)];
    default:
        return {};
    }
}

bool TWaybillListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.column() != 0 || role != Qt::CheckStateRole)
        return false;
    SetChecked(index.row(), value.toInt() == Qt::Checked);
    return true;
}

std::string TWaybillListModel::Text(int row, int column) const
{
    return data(index(row, column), Qt::DisplayRole).toString().toStdString();
}

void TWaybillListModel::SetChecked(int row, bool checked)
{
    if (row < 0 || row >= int(m_rows.size()) || m_rows[std::size_t(row)].checked == checked)
        return;
    m_rows[std::size_t(row)].checked = checked;
    const QModelIndex at = index(row, 0);
    emit dataChanged(at, at, {Qt::CheckStateRole});
}

void TWaybillListModel::CheckAll()
{
    for (Row &row : m_rows)
        row.checked = true;
    if (!m_rows.empty())
        emit dataChanged(index(0, 0), index(int(m_rows.size()) - 1, 0), {Qt::CheckStateRole});
}

void TWaybillListModel::InvertChecks()
{
    for (Row &row : m_rows)
        row.checked = !row.checked;
    if (!m_rows.empty())
        emit dataChanged(index(0, 0), index(int(m_rows.size()) - 1, 0), {Qt::CheckStateRole});
}

int TWaybillListModel::CheckedCount() const
{
    return int(std::count_if(m_rows.begin(), m_rows.end(), [](const Row &row) { return row.checked; }));
}

TWaybill *TWaybillListModel::Waybill(int row)
{
    if (row < 0 || row >= int(m_rows.size()))
        return nullptr;
    const std::int64_t id = m_rows[std::size_t(row)].id;
    if (const auto kept = m_records.find(id); kept != m_records.end())
        return kept->second.get();
    TResultTable table;
    const std::int64_t ids[] = {id};
    if (!m_shape.fetch || !m_shape.fetch(ids, table) || table.Rows() < 2)
        return nullptr;
    auto waybill = std::make_unique<TWaybill>();
    for (int c = 0; c < table.Columns(); ++c) {
        const std::string_view value = table.At(1, c);
        if (!value.empty())
            waybill->Set(std::string(table.At(0, c)), value);
    }
    for (const auto &[name, value] : m_shape.fields)
        waybill->Set(name, value);
    return m_records.emplace(id, std::move(waybill)).first->second.get();
}

int TWaybillListModel::FindRow(const std::string &field, const std::string &value)
{
    int match = -1;
    for (int first = 0; first < int(m_rows.size()) && match < 0; first += kWalkRows)
        readRows(first, kWalkRows, [&](int row, const TWaybillListCells *cells) {
            if (match < 0 && cells && cells->Has(field) &&
                SameTextBytes(std::string(cells->Get(field)), value))
                match = row;
        });
    return match;
}

void TWaybillListModel::Sort(int sortCode)
{
    const int column = std::abs(sortCode) - 1;
    if (column < 0 || column >= TWaybillListShape::ColumnCount || m_rows.empty())
        return;
    std::vector<TListSortKey> keys(m_rows.size());
    TWaybillListShape::TTexts texts;
    for (int first = 0; first < int(m_rows.size()); first += kWalkRows)
        readRows(first, kWalkRows, [&](int row, const TWaybillListCells *cells) {
            const int number = int(m_rows[std::size_t(row)].number);
            if (cells)
                shownTexts(*cells, number, texts);
            else
                texts = {std::to_string(number)};
            keys[std::size_t(row)] = ListSortKey(texts[std::size_t(column)]);
        });
    std::vector<int> order(m_rows.size());
    std::iota(order.begin(), order.end(), 0);
    // Merge sort stays within bounds even when the comparison is not
    // transitive (dates, numbers and texts mixed in one column).
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const bool checkedA = m_rows[std::size_t(a)].checked;
        const bool checkedB = m_rows[std::size_t(b)].checked;
        if (checkedA != checkedB)
            return checkedA;
        return CompareSortKeys(keys[std::size_t(a)], keys[std::size_t(b)], sortCode) < 0;
    });
    keys.clear();
    keys.shrink_to_fit();

    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> newRow(m_rows.size());
    std::vector<Row> sorted;
    sorted.reserve(m_rows.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        newRow[std::size_t(order[i])] = int(i);
        sorted.push_back(m_rows[std::size_t(order[i])]);
    }
    m_rows = std::move(sorted);
    forget();
    // The selection and the current row follow their rows.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex &at : before)
        after.push_back(index(newRow[std::size_t(at.row())], at.column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void TWaybillListModel::RemoveCheckedRows()
{
    std::vector<bool> gone(m_rows.size());
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        gone[i] = m_rows[i].checked;
    removeRows(gone);
}

void TWaybillListModel::RemoveRow(int row)
{
    if (row < 0 || row >= int(m_rows.size()))
        return;
    std::vector<bool> gone(m_rows.size());
    gone[std::size_t(row)] = true;
    removeRows(gone);
}

void TWaybillListModel::removeRows(const std::vector<bool> &gone)
{
    // Runs of removed rows, from the last to the first.
    std::vector<std::pair<int, int>> runs;
    for (int row = int(m_rows.size()) - 1; row >= 0; --row) {
        if (!gone[std::size_t(row)])
            continue;
        if (!runs.empty() && runs.back().first == row + 1)
            runs.back().first = row;
        else
            runs.emplace_back(row, row);
    }
    if (runs.empty())
        return;
    for (const auto &[first, last] : runs)
        for (int row = first; row <= last; ++row)
            m_records.erase(m_rows[std::size_t(row)].id);
    forget();
    // Scattered rows are removed in one pass; the view then starts afresh.
    constexpr std::size_t kRunsOneByOne = 64;
    if (runs.size() > kRunsOneByOne) {
        beginResetModel();
        std::size_t kept = 0;
        for (std::size_t i = 0; i < m_rows.size(); ++i)
            if (!gone[i])
                m_rows[kept++] = m_rows[i];
        m_rows.resize(kept);
        endResetModel();
        return;
    }
    for (const auto &[first, last] : runs) {
        beginRemoveRows({}, first, last);
        m_rows.erase(m_rows.begin() + first, m_rows.begin() + last + 1);
        endRemoveRows();
    }
}
