#include "app/WaybillListModel.h"

#include "foundation/Listviewex.h"
#include "foundation/TextCompare.h"

#include <QTimer>

#include <algorithm>
#include <charconv>
#include <numeric>

namespace {

// Rows read at once for painting; a few blocks cover every screen.
constexpr int kBlockRows = 128;
constexpr std::size_t kBlocksKept = 16;
// Rows read at once when every row is walked (sorting, a search).
constexpr int kWalkRows = 4096;
// A block that could not be read is read again after this pause, not at
// every paint, so a locked file costs a log line now and then.
constexpr int kRetryPause = 500;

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
    // The read failed (the file was locked): shown empty, read again soon.
    bool failed = false;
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
    m_ids = std::move(ids);
    m_checked.assign(m_ids.size(), false);
    m_numbers = {};
    endResetModel();
}

void TWaybillListModel::Clear()
{
    if (m_ids.empty() && m_records.empty())
        return;
    Fill(TWaybillListShape(), {});
}

void TWaybillListModel::forget()
{
    m_blocks.clear();
}

int TWaybillListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_ids.size());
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

bool TWaybillListModel::readRows(
    int first, int count, const std::function<void(int row, const TWaybillListCells *cells)> &visit) const
{
    const int end = std::min(first + count, int(m_ids.size()));
    if (first >= end)
        return true;
    std::vector<std::int64_t> ids;
    ids.reserve(std::size_t(end - first));
    for (int row = first; row < end; ++row)
        ids.push_back(m_ids[std::size_t(row)]);
    TResultTable table;
    const bool ok = m_shape.fetch && m_shape.fetch(ids, table);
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
        const auto found = rowOf.find(m_ids[std::size_t(row)]);
        if (found == rowOf.end()) {
            visit(row, nullptr);
            continue;
        }
        const TWaybillListCells cells(table, found->second, columnOf);
        visit(row, &cells);
    }
    return ok;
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
    const int count = std::min(kBlockRows, int(m_ids.size()) - first);
    made->texts.resize(std::size_t(count));
    made->prices.resize(std::size_t(count));
    made->images.assign(std::size_t(count), m_shape.kind);
    TWaybillListShape::TTexts texts;
    made->failed = !readRows(first, count, [&](int row, const TWaybillListCells *cells) {
        const std::size_t at = std::size_t(row - first);
        if (!cells) {
            made->texts[at][0] = QString::number(number(row));
            return;
        }
        shownTexts(*cells, number(row), texts);
        for (int c = 0; c < TWaybillListShape::ColumnCount; ++c)
            made->texts[at][std::size_t(c)] = QString::fromStdString(texts[std::size_t(c)]);
        made->prices[at] = Q(cells->Get("product_price"));
        if (m_shape.all)
            made->images[at] = cells->Get("print_time").empty() ? 0 : 1;
    });
    if (made->failed && !m_retryPending) {
        m_retryPending = true;
        // Reading is const to the view; the retry is the model's own later work.
        auto *self = const_cast<TWaybillListModel *>(this);
        QTimer::singleShot(kRetryPause, self, [self] { self->retryFailedBlocks(); });
    }
    m_blocks.push_back(std::move(made));
    return *m_blocks.back();
}

void TWaybillListModel::retryFailedBlocks()
{
    m_retryPending = false;
    std::vector<int> firsts;
    for (const auto &kept : m_blocks)
        if (kept->failed)
            firsts.push_back(kept->first);
    std::erase_if(m_blocks, [](const auto &kept) { return kept->failed; });
    const int last = int(m_ids.size()) - 1;
    for (const int first : firsts)
        if (first <= last)
            emit dataChanged(index(first, 0), index(std::min(first + kBlockRows - 1, last), columnCount() - 1));
}

QVariant TWaybillListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_ids.size()))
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
        return m_checked[std::size_t(row)] ? Qt::Checked : Qt::Unchecked;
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
    if (row < 0 || row >= int(m_ids.size()) || m_checked[std::size_t(row)] == checked)
        return;
    m_checked[std::size_t(row)] = checked;
    const QModelIndex at = index(row, 0);
    emit dataChanged(at, at, {Qt::CheckStateRole});
}

void TWaybillListModel::CheckAll()
{
    m_checked.assign(m_ids.size(), true);
    if (!m_ids.empty())
        emit dataChanged(index(0, 0), index(int(m_ids.size()) - 1, 0), {Qt::CheckStateRole});
}

void TWaybillListModel::InvertChecks()
{
    m_checked.flip();
    if (!m_ids.empty())
        emit dataChanged(index(0, 0), index(int(m_ids.size()) - 1, 0), {Qt::CheckStateRole});
}

int TWaybillListModel::CheckedCount() const
{
    return int(std::count(m_checked.begin(), m_checked.end(), true));
}

TWaybill *TWaybillListModel::Waybill(int row)
{
    if (row < 0 || row >= int(m_ids.size()))
        return nullptr;
    const std::int64_t id = m_ids[std::size_t(row)];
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
    for (int first = 0; first < int(m_ids.size()) && match < 0; first += kWalkRows)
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
    if (column < 0 || column >= TWaybillListShape::ColumnCount || m_ids.empty())
        return;
    std::vector<TListSortKey> keys(m_ids.size());
    TWaybillListShape::TTexts texts;
    for (int first = 0; first < int(m_ids.size()); first += kWalkRows)
        readRows(first, kWalkRows, [&](int row, const TWaybillListCells *cells) {
            if (cells)
                shownTexts(*cells, number(row), texts);
            else
                texts = {std::to_string(number(row))};
            keys[std::size_t(row)] = ListSortKey(texts[std::size_t(column)]);
        });
    std::vector<int> order(m_ids.size());
    std::iota(order.begin(), order.end(), 0);
    // Merge sort stays within bounds even when the comparison is not
    // transitive (dates, numbers and texts mixed in one column).
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const bool checkedA = m_checked[std::size_t(a)];
        const bool checkedB = m_checked[std::size_t(b)];
        if (checkedA != checkedB)
            return checkedA;
        return CompareSortKeys(keys[std::size_t(a)], keys[std::size_t(b)], sortCode) < 0;
    });
    keys.clear();
    keys.shrink_to_fit();

    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> newRow(m_ids.size());
    std::vector<std::int64_t> ids(m_ids.size());
    std::vector<bool> checked(m_ids.size());
    std::vector<std::uint32_t> numbers(m_ids.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        const auto from = std::size_t(order[i]);
        newRow[from] = int(i);
        ids[i] = m_ids[from];
        checked[i] = m_checked[from];
        numbers[i] = std::uint32_t(number(int(from)));
    }
    m_ids = std::move(ids);
    m_checked = std::move(checked);
    m_numbers = std::move(numbers);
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
    dropRows(std::vector<bool>(m_checked)); // a copy: the rows move while it is read
}

void TWaybillListModel::RemoveRow(int row)
{
    if (row < 0 || row >= int(m_ids.size()))
        return;
    std::vector<bool> gone(m_ids.size());
    gone[std::size_t(row)] = true;
    dropRows(gone);
}

void TWaybillListModel::keepRows(const std::vector<bool> &gone, int first, int last)
{
    if (m_numbers.empty()) {
        m_numbers.resize(m_ids.size());
        std::iota(m_numbers.begin(), m_numbers.end(), 1u);
    }
    std::size_t kept = std::size_t(first);
    for (std::size_t i = std::size_t(first); i < m_ids.size(); ++i) {
        if (i <= std::size_t(last) && gone[i])
            continue;
        m_ids[kept] = m_ids[i];
        m_checked[kept] = m_checked[i];
        m_numbers[kept] = m_numbers[i];
        ++kept;
    }
    m_ids.resize(kept);
    m_checked.resize(kept);
    m_numbers.resize(kept);
}

void TWaybillListModel::dropRows(const std::vector<bool> &gone)
{
    // Runs of removed rows, from the last to the first.
    std::vector<std::pair<int, int>> runs;
    for (int row = int(m_ids.size()) - 1; row >= 0; --row) {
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
            m_records.erase(m_ids[std::size_t(row)]);
    forget();
    // Scattered rows are removed in one pass; the view then starts afresh.
    constexpr std::size_t kRunsOneByOne = 64;
    if (runs.size() > kRunsOneByOne) {
        beginResetModel();
        keepRows(gone, 0, int(m_ids.size()) - 1);
        endResetModel();
        return;
    }
    for (const auto &[first, last] : runs) {
        beginRemoveRows({}, first, last);
        keepRows(gone, first, last);
        endRemoveRows();
    }
}
