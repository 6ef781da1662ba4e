/*
 * Serves the waybill list to a Qt view as a table model over one query's rows. m_order maps each
 * list position to the row's index in m_listed, and m_checked holds the check marks in the same
 * order. Column texts are fetched through the shape's fetch callback only for rows that are
 * painted, a block of kBlockRows at a time, and the blocks are cached. Blocks are dropped whenever
 * rows move or leave, and a block whose read failed is read again after a timer pause. Records are
 * built per row on demand and kept in m_records, by id, until the row is removed or the model is
 * filled again.
 */
#include "app/WaybillListModel.h"

#include "foundation/ListSortKey.h"
#include "platform/TextCompare.h"
#include "platform/Utf8.h"
#include "store/Waybilldb.h"

#include <QTimer>

#include <algorithm>
#include <charconv>
#include <numeric>

namespace {

// Rows read at once for painting; a few blocks cover every screen.
constexpr int kBlockRows = 128;
// With 16 blocks of 128 rows, at most 2048 rows' texts are held at once; when a 17th is needed,
// the block used least recently is dropped.
constexpr std::size_t kBlocksKept = 16;
// Rows read at once when every row is walked (sorting, a search).
constexpr int kWalkRows = 4096;
// A block that could not be read is read again after this pause, not at
// every paint, so a locked file costs a log line now and then.
constexpr int kRetryPause = 500;

} // namespace

// Column c shows ListColumns()[c - 1], and column 0 or below gives an empty view; callers keep
// column below ColumnCount, because the catalogue is indexed with no check.
std::string_view TWaybillListModel::ColumnField(int column)
{
    return column > 0 ? waybillfields::ListColumns()[std::size_t(column - 1)].name : std::string_view();
}

// The running number's caption comes first and the rest follow the catalogue's order, so caption c
// lines up with ColumnField(c).
std::vector<std::string> TWaybillListModel::Captions()
{
    std::vector<std::string> captions{"序號"};
    for (const auto &column : waybillfields::ListColumns())
        captions.emplace_back(column.caption);
    return captions;
}

// Looks the name up in the header map that readRows built. An unknown name gives the same empty
// view as an empty value, so Has is what tells them apart.
std::string_view TWaybillListCells::Get(const std::string &name) const
{
    const auto found = m_columnOf.find(name);
    return found == m_columnOf.end() ? std::string_view() : m_table.At(m_row, found->second);
}

// Cached texts of up to kBlockRows consecutive list rows from first, indexed by row - first; used
// is the model's use counter at the last access, and the smallest is evicted first.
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

// The column count follows the captions' size, so a reset makes the view read it again.
void TWaybillListModel::SetCaptions(std::vector<std::string> captions)
{
    beginResetModel();
    m_captions = std::move(captions);
    endResetModel();
}

// Replaces everything: cached blocks and records are dropped, the list order starts as the query's
// (0, 1, 2, ...), and every check is cleared, all inside one reset.
void TWaybillListModel::Fill(TWaybillListShape shape, TListedWaybills rows)
{
    beginResetModel();
    forget();
    m_records.clear();
    m_shape = std::move(shape);
    m_listed = std::move(rows);
    m_order.assign(m_listed.Size(), 0);
    std::iota(m_order.begin(), m_order.end(), 0u);
    m_checked.assign(m_order.size(), false);
    endResetModel();
}

void TWaybillListModel::Clear()
{
    // Skips the reset when nothing is listed and no record is kept, so the view is not reset for
    // nothing.
    if (m_order.empty() && m_records.empty())
        return;
    Fill(TWaybillListShape(), TListedWaybills());
}

void TWaybillListModel::forget()
{
    m_blocks.clear();
}

int TWaybillListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_order.size());
}

// Columns come from the captions, not from ColumnCount; data gives nothing for a display column at
// or past ColumnCount.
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

// Columns 1 on get the catalogue fields' plain values and column 0 gets the running number; only
// then may the shape's callback overwrite any of them.
void TWaybillListModel::shownTexts(const TWaybillListCells &cells, int number,
                                   TWaybillListShape::TTexts &texts) const
{
    for (int c = 1; c < TWaybillListShape::ColumnCount; ++c)
        texts[std::size_t(c)] = std::string(cells.Get(std::string(ColumnField(c))));
    texts[0] = std::to_string(number);
    if (m_shape.texts)
        m_shape.texts(cells, number, texts);
}

// Fetches the ids of list rows first to end - 1 in one call, then matches result rows back to list
// rows by the id column, so result order does not matter. Row 0 of the table holds the column
// names. Example: first 128 and count 128 in a 200-row list give end 200, so 72 ids are fetched.
bool TWaybillListModel::readRows(
    int first, int count, const std::function<void(int row, const TWaybillListCells *cells)> &visit) const
{
    const int end = std::min(first + count, int(m_order.size()));
    if (first >= end)
        return true;
    std::vector<std::int64_t> ids;
    ids.reserve(std::size_t(end - first));
    for (int row = first; row < end; ++row)
        ids.push_back(Id(row));
    TResultTable table;
    // A shape without fetch counts as a failed read; the table is still walked, so every row is
    // then handed over without cells.
    const bool ok = m_shape.fetch && m_shape.fetch(ids, table);
    std::unordered_map<std::string, int> columnOf;
    // Walking backward lets the earlier column overwrite the later one in the map.
    for (int c = table.Columns() - 1; c >= 0; --c)
        columnOf[std::string(table.At(0, c))] = c; // the first column of a name wins
    std::unordered_map<std::int64_t, int> rowOf;
    // Without an id column no result row can be matched, so every row reaches visit as gone.
    const auto idColumn = columnOf.find("id");
    if (idColumn != columnOf.end()) {
        rowOf.reserve(std::size_t(table.Rows()));
        for (int r = 1; r < table.Rows(); ++r) {
            std::int64_t id = 0;
            const std::string_view text = table.At(r, idColumn->second);
            // A text that is not a number leaves id at 0, and emplace keeps the first result row
            // of a repeated id.
            std::from_chars(text.data(), text.data() + text.size(), id);
            rowOf.emplace(id, r);
        }
    }
    for (int row = first; row < end; ++row) {
        const auto found = rowOf.find(Id(row));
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
    // Blocks start at multiples of kBlockRows: row 300 falls in the block that starts at 256, at
    // index 44.
    const int first = row - row % kBlockRows;
    for (const auto &kept : m_blocks)
        if (kept->first == first) {
            kept->used = ++m_blockUse;
            return *kept;
        }
    // The block with the lowest use counter is the one read or painted longest ago.
    if (m_blocks.size() >= kBlocksKept) {
        const auto oldest = std::min_element(m_blocks.begin(), m_blocks.end(),
                                             [](const auto &a, const auto &b) { return a->used < b->used; });
        m_blocks.erase(oldest);
    }
    auto made = std::make_unique<Block>();
    made->first = first;
    made->used = ++m_blockUse;
    // The last block is shorter: in a 300-row list the block at 256 holds 44 rows.
    const int count = std::min(kBlockRows, int(m_order.size()) - first);
    made->texts.resize(std::size_t(count));
    made->prices.resize(std::size_t(count));
    // Every image starts as the shape's kind; only the all list sets each row's image, 0 without a
    // print_time and 1 with one.
    made->images.assign(std::size_t(count), m_shape.kind);
    TWaybillListShape::TTexts texts;
    made->failed = !readRows(first, count, [&](int row, const TWaybillListCells *cells) {
        const std::size_t at = std::size_t(row - first);
        // A row the result lacks still shows its running number, with every other column empty.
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
    // One timer at a time: m_retryPending stays set until retryFailedBlocks runs, however many
    // blocks fail meanwhile. The failed block is still cached, so it shows empty until the retry.
    if (made->failed && !m_retryPending) {
        m_retryPending = true;
        // Reading is const to the view; the retry is the model's own later work.
        auto *self = const_cast<TWaybillListModel *>(this);
        QTimer::singleShot(kRetryPause, self, [self] { self->retryFailedBlocks(); });
    }
    // Each block is held by a unique_ptr, so the returned reference stays valid when later blocks
    // are pushed; it lasts until the block is evicted or forgotten.
    m_blocks.push_back(std::move(made));
    return *m_blocks.back();
}

// Drops the failed blocks and tells the view that their rows changed, so the next paint calls
// block() and reads them again. A block that starts past the last row is skipped, and the range is
// clipped to the last row.
void TWaybillListModel::retryFailedBlocks()
{
    m_retryPending = false;
    std::vector<int> firsts;
    for (const auto &kept : m_blocks)
        if (kept->failed)
            firsts.push_back(kept->first);
    std::erase_if(m_blocks, [](const auto &kept) { return kept->failed; });
    const int last = int(m_order.size()) - 1;
    for (const int first : firsts)
        if (first <= last)
            emit dataChanged(index(first, 0), index(std::min(first + kBlockRows - 1, last), columnCount() - 1));
}

// The display, decoration, image and price roles all go through block(), so any of them may read a
// block from the store; the check state comes from m_checked alone.
QVariant TWaybillListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_order.size()))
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

// Returns true even when the check was already set; SetChecked then emits nothing.
bool TWaybillListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.column() != 0 || role != Qt::CheckStateRole)
        return false;
    SetChecked(index.row(), value.toInt() == Qt::Checked);
    return true;
}

// Goes through data, so it may read and cache a block.
std::string TWaybillListModel::Text(int row, int column) const
{
    return data(index(row, column), Qt::DisplayRole).toString().toStdString();
}

// A row out of range, or a check that does not change, emits no signal.
void TWaybillListModel::SetChecked(int row, bool checked)
{
    if (row < 0 || row >= int(m_order.size()) || m_checked[std::size_t(row)] == checked)
        return;
    m_checked[std::size_t(row)] = checked;
    const QModelIndex at = index(row, 0);
    emit dataChanged(at, at, {Qt::CheckStateRole});
}

void TWaybillListModel::CheckAll()
{
    m_checked.assign(m_order.size(), true);
    if (!m_order.empty())
        emit dataChanged(index(0, 0), index(int(m_order.size()) - 1, 0), {Qt::CheckStateRole});
}

void TWaybillListModel::InvertChecks()
{
    m_checked.flip();
    if (!m_order.empty())
        emit dataChanged(index(0, 0), index(int(m_order.size()) - 1, 0), {Qt::CheckStateRole});
}

int TWaybillListModel::CheckedCount() const
{
    return int(std::count(m_checked.begin(), m_checked.end(), true));
}

// Records are kept by id, not by list position, so they survive sorting. On a miss the single id
// is fetched, and a table of fewer than 2 rows (the header alone) means the waybill is no longer
// stored. Empty values are not set, the shape's fields go on top, and then the listed state
// overrides what the store holds now.
TWaybill *TWaybillListModel::Waybill(int row)
{
    if (row < 0 || row >= int(m_order.size()))
        return nullptr;
    const std::int64_t id = Id(row);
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
    keepListedState(*waybill, m_order[std::size_t(row)]);
    return m_records.emplace(id, std::move(waybill)).first->second.get();
}

// listed is the row's index in m_listed, not its list position. A value is only written when it
// differs, and print_time is left as stored when the list read the row as printed.
void TWaybillListModel::keepListedState(TWaybill &waybill, std::size_t listed) const
{
    // A row printed or renumbered elsewhere since the query keeps what the
    // list showed; the print's check against the stored row then fails.
    const std::string_view tracking = m_listed.TrackingNumber(listed);
    if (waybill.Get("tracking_number") != tracking) {
        if (tracking.empty())
            waybill.ClearValue("tracking_number");
        else
            waybill.Set("tracking_number", tracking);
    }
    const std::int64_t count = m_listed.PrintCount(listed);
    if (TWaybillDb::ListedPrintState(waybill).printCount != count)
        waybill.Set("print_count", std::to_string(count));
    if (!m_listed.Printed(listed))
        waybill.ClearValue("print_time");
}

// Walks the list in batches of kWalkRows until a batch holds a match; the match < 0 test keeps the
// lowest row. Rows without cells never match, so an unreadable store gives -1.
int TWaybillListModel::FindRow(const std::string &field, const std::string &value)
{
    int match = -1;
    for (int first = 0; first < int(m_order.size()) && match < 0; first += kWalkRows)
        readRows(first, kWalkRows, [&](int row, const TWaybillListCells *cells) {
            if (match < 0 && cells && cells->Has(field) &&
                SameTextBytes(std::string(cells->Get(field)), value))
                match = row;
        });
    return match;
}

// The code's magnitude picks the column: 3 and -3 both sort column 2, and the sign is passed on to
// CompareSortKeys. The keys are made from the same texts that are painted.
void TWaybillListModel::Sort(int sortCode)
{
    const int column = std::abs(sortCode) - 1;
    if (column < 0 || column >= TWaybillListShape::ColumnCount || m_order.empty())
        return;
    std::vector<TListSortKey> keys(m_order.size());
    TWaybillListShape::TTexts texts;
    for (int first = 0; first < int(m_order.size()); first += kWalkRows)
        readRows(first, kWalkRows, [&](int row, const TWaybillListCells *cells) {
            if (cells)
                shownTexts(*cells, number(row), texts);
            else
                texts = {std::to_string(number(row))};
            keys[std::size_t(row)] = ListSortKey(texts[std::size_t(column)]);
        });
    std::vector<int> order(m_order.size());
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
    // The keys are freed before three more vectors the size of the list are built.
    keys.clear();
    keys.shrink_to_fit();

    // newRow maps each old row to its new one: order {2, 0, 1} gives newRow[2] = 0, newRow[0] = 1
    // and newRow[1] = 2.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> newRow(m_order.size());
    std::vector<std::uint32_t> sorted(m_order.size());
    std::vector<bool> checked(m_order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        const auto from = std::size_t(order[i]);
        newRow[from] = int(i);
        sorted[i] = m_order[from];
        checked[i] = m_checked[from];
    }
    m_order = std::move(sorted);
    m_checked = std::move(checked);
    // Blocks are indexed by list position, so every cached block is out of date once the order
    // changes.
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
    if (row < 0 || row >= int(m_order.size()))
        return;
    std::vector<bool> gone(m_order.size());
    gone[std::size_t(row)] = true;
    dropRows(gone);
}

// Compacts m_order and m_checked in place from first on. Rows after last are kept even when gone
// marks them, so each call removes exactly one run. Since dropRows takes the runs from last to
// first, the positions before a run, and gone's entries for them, are still valid when the next
// run is removed.
void TWaybillListModel::keepRows(const std::vector<bool> &gone, int first, int last)
{
    std::size_t kept = std::size_t(first);
    for (std::size_t i = std::size_t(first); i < m_order.size(); ++i) {
        if (i <= std::size_t(last) && gone[i])
            continue;
        m_order[kept] = m_order[i];
        m_checked[kept] = m_checked[i];
        ++kept;
    }
    m_order.resize(kept);
    m_checked.resize(kept);
}

// Example: gone marking rows 2, 3 and 7 gives the runs (7, 7) and then (2, 3).
void TWaybillListModel::dropRows(const std::vector<bool> &gone)
{
    // Runs of removed rows, from the last to the first.
    std::vector<std::pair<int, int>> runs;
    for (int row = int(m_order.size()) - 1; row >= 0; --row) {
        if (!gone[std::size_t(row)])
            continue;
        if (!runs.empty() && runs.back().first == row + 1)
            runs.back().first = row;
        else
            runs.emplace_back(row, row);
    }
    if (runs.empty())
        return;
    // Records are erased while Id(row) still names the removed rows, before any row moves.
    for (const auto &[first, last] : runs)
        for (int row = first; row <= last; ++row)
            m_records.erase(Id(row));
    forget();
    // Scattered rows are removed in one pass; the view then starts afresh.
    constexpr std::size_t kRunsOneByOne = 64;
    // More than 64 runs become one reset and a single compaction of the whole list, instead of one
    // remove signal per run.
    if (runs.size() > kRunsOneByOne) {
        beginResetModel();
        keepRows(gone, 0, int(m_order.size()) - 1);
        endResetModel();
        return;
    }
    for (const auto &[first, last] : runs) {
        beginRemoveRows({}, first, last);
        keepRows(gone, first, last);
        endRemoveRows();
    }
}
