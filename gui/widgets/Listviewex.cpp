#include "gui/widgets/Listviewex.h"

#include "foundation/Tokenize.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QTreeWidget>

#include <functional>

#include <algorithm>
#include <numeric>
#include <optional>
#include <unordered_map>
#include <vector>

namespace {

// Every measured text gets the width of four capitals on top.
const QString kWidthMargin = QStringLiteral("XXXX");

// Qt stretches the last column by default; a list's columns keep the widths
// they are given.
void keepColumnWidths(QTreeView *view) { view->header()->setStretchLastSection(false); }

QList<QTreeWidgetItem *> takeAllItems(QTreeWidget *view)
{
    QList<QTreeWidgetItem *> items;
    items.reserve(view->topLevelItemCount());
    for (int i = view->topLevelItemCount() - 1; i >= 0; --i)
        items.prepend(view->takeTopLevelItem(i));
    return items;
}

} // namespace

void AddListColumn(QTreeWidget *view, const std::string &caption)
{
    // A new QTreeWidget starts with one column captioned "1"; a list's first
    // caption takes that column instead of following it.
    static const char *const kHasListColumns = "pellixHasListColumns";
    QTreeWidgetItem *header = view->headerItem();
    const bool pristine = !view->property(kHasListColumns).toBool() && view->columnCount() == 1
        && header->text(0) == QLatin1String("1");
    view->setProperty(kHasListColumns, true);
    const int column = pristine ? 0 : view->columnCount();
    if (!pristine)
        view->setColumnCount(column + 1);
    header->setText(column, QString::fromStdString(caption));
    keepColumnWidths(view);
    view->resizeColumnToContents(column);
}

void AddListColumns(QTreeWidget *view, const std::string &captions)
{
    for (const auto &caption : Tokenize(captions, ","))
        AddListColumn(view, std::string(caption));
}

bool IsItemChecked(const QTreeWidgetItem *item)
{
    const QVariant state = item->data(0, Qt::CheckStateRole);
    return !state.isValid() || state.toInt() != Qt::Unchecked;
}

void SetItemChecked(QTreeWidgetItem *item, bool checked)
{
    item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

void CheckAllItems(QTreeWidget *view)
{
    for (int i = view->topLevelItemCount() - 1; i >= 0; --i)
        SetItemChecked(view->topLevelItem(i), true);
}

void InvertItemChecks(QTreeWidget *view)
{
    for (int i = view->topLevelItemCount() - 1; i >= 0; --i) {
        QTreeWidgetItem *item = view->topLevelItem(i);
        SetItemChecked(item, !IsItemChecked(item));
    }
}

int CountCheckedItems(const QTreeWidget *view)
{
    int count = 0;
    for (int i = 0; i < view->topLevelItemCount(); ++i)
        if (IsItemChecked(view->topLevelItem(i)))
            ++count;
    return count;
}

int CompareItem(const QTreeWidgetItem *item1, const QTreeWidgetItem *item2, int sortCode)
{
    // Column n counted from 1 is Qt's column n - 1: the caption, then sub-items.
    const int column = (sortCode < 0 ? -sortCode : sortCode) - 1;
    return CompareSortKeys(ListSortKey(item1->text(column).toStdString()),
                           ListSortKey(item2->text(column).toStdString()), sortCode);
}

namespace {

// Upper bounds of text widths from cached per-character advances, so only
// the texts that may be the widest of a column are measured as a whole.
class TWidthBound {
public:
    explicit TWidthBound(const QFont &font) : m_metrics(font) {}
    // The sum of the characters' advances; -1 when the text holds surrogate
    // pairs, whose single units say nothing about the drawn width.
    qreal Of(const QString &text)
    {
        qreal sum = 0;
        for (const QChar c : text) {
            if (c.isSurrogate())
                return -1;
            auto found = m_advances.find(c.unicode());
            if (found == m_advances.end())
                found = m_advances.emplace(c.unicode(), m_metrics.horizontalAdvance(c)).first;
            sum += found->second;
        }
        return sum;
    }

private:
    const QFontMetricsF m_metrics;
    std::unordered_map<char16_t, qreal> m_advances;
};

} // namespace

namespace {

// Fits every column to its widest text: the header's and those cellText
// gives for the rows (none for a row lacking the column).
void fitColumns(QTreeView *view, int columns, const std::function<QString(int)> &header,
                const std::vector<int> &rows,
                const std::function<std::optional<QString>(int, int)> &cellText)
{
    if (columns == 0)
        return;
    const QFontMetrics metrics(view->font());
    const auto measure = [&](const QString &text) { return metrics.horizontalAdvance(text + kWidthMargin); };
    TWidthBound bound(view->font());
    // Kerning only narrows a text, so a row whose bound is no wider than the
    // widest measured text cannot widen the column.
    const qreal margin = QFontMetricsF(view->font()).horizontalAdvance(kWidthMargin);

    std::vector<int> widths(static_cast<std::size_t>(columns));
    for (int i = 0; i < columns; ++i) {
        widths[i] = measure(header(i));
        std::vector<std::pair<int, QString>> candidates; // bound in pixels, text
        for (const int row : rows) {
            const std::optional<QString> text = cellText(row, i);
            if (!text)
                continue;
            const qreal sum = bound.Of(*text);
            const int estimate = qRound(sum + margin);
            if (sum < 0)
                widths[i] = std::max(widths[i], measure(*text));
            else if (estimate > widths[i])
                candidates.emplace_back(estimate, *text);
        }
        std::stable_sort(candidates.begin(), candidates.end(),
                         [](const auto &a, const auto &b) { return a.first > b.first; });
        for (const auto &[estimate, text] : candidates) {
            if (estimate <= widths[i])
                break;
            widths[i] = std::max(widths[i], measure(text));
        }
    }
    // An explicit icon size stands for an attached small-image list.
    if (view->iconSize().isValid())
        widths[0] += view->iconSize().width();
    keepColumnWidths(view);
    for (int i = 0; i < columns; ++i)
        view->setColumnWidth(i, widths[i]);
}

} // namespace

void AutoResizeColumns(QTreeWidget *view)
{
    std::vector<int> rows(static_cast<std::size_t>(view->topLevelItemCount()));
    std::iota(rows.begin(), rows.end(), 0);
    fitColumns(
        view, view->columnCount(), [&](int i) { return view->headerItem()->text(i); },
        rows, [&](int row, int i) -> std::optional<QString> {
            const QTreeWidgetItem *item = view->topLevelItem(row);
            // A row lacking the sub-item counts as width 0.
            if (i != 0 && i >= item->columnCount())
                return std::nullopt;
            return item->text(i);
        });
}

void AutoResizeColumns(QTreeView *view, int sampleRows)
{
    const QAbstractItemModel *model = view->model();
    if (!model)
        return;
    // The first rows and a few of the last, whose running numbers are the longest.
    constexpr int kLastRows = 16;
    const int count = model->rowCount();
    std::vector<int> rows;
    for (int row = 0; row < std::min(sampleRows, count); ++row)
        rows.push_back(row);
    if (sampleRows > 0)
        for (int row = std::max(sampleRows, count - kLastRows); row < count; ++row)
            rows.push_back(row);
    fitColumns(
        view, model->columnCount(),
        [&](int i) { return model->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString(); },
        rows,
        [&](int row, int i) -> std::optional<QString> { return model->index(row, i).data().toString(); });
}

void CustomSort(QTreeWidget *view, const ListItemCompare &compare, int data)
{
    QTreeWidgetItem *current = view->currentItem();
    const QList<QTreeWidgetItem *> selected = view->selectedItems();
    QList<QTreeWidgetItem *> items = takeAllItems(view);
    // Merge sort stays within bounds even when a comparison is not transitive
    // (dates, numbers and texts mixed in one column).
    std::stable_sort(items.begin(), items.end(), [&](const QTreeWidgetItem *a, const QTreeWidgetItem *b) {
        return compare(a, b, data) < 0;
    });
    view->addTopLevelItems(items);
    for (QTreeWidgetItem *item : selected)
        item->setSelected(true);
    if (current)
        view->setCurrentItem(current, 0, QItemSelectionModel::NoUpdate);
}
