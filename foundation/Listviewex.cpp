#include "foundation/Listviewex.h"

#include "platform/Cp950.h"
#include "foundation/Tokenize.h"

#include <QDate>
#include "foundation/Datetimeex.h"
#include <QFontMetrics>
#include <QHeaderView>
#include <QTreeWidget>

#include <functional>

#include <algorithm>
#include <numeric>
#include <charconv>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

// Every measured text gets the width of four capitals on top.
const QString kWidthMargin = QStringLiteral("XXXX");

std::string_view trimBlanks(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// A date in the program-wide short date format; the result is the day number.
std::optional<qint64> readDate(std::string_view text)
{
    QDate date;
    if (!TryStrToDate(text, date) || date.year() < 1)
        return std::nullopt;
    return date.toJulianDay();
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t countDigits(std::string_view text, std::size_t pos)
{
    std::size_t n = 0;
    while (pos + n < text.size() && isDigit(text[pos + n]))
        ++n;
    return n;
}

// A plain decimal number: sign, digits with an optional "." part, optional
// exponent; blanks around allowed. Every "," is dropped first.
std::optional<double> readNumber(std::string_view raw)
{
    std::string cleaned;
    cleaned.reserve(raw.size());
    for (char c : raw)
        if (c != ',')
            cleaned += c;
    std::string_view text = trimBlanks(cleaned);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    std::size_t pos = (!text.empty() && text.front() == '-') ? 1 : 0;
    const std::size_t intDigits = countDigits(text, pos);
    pos += intDigits;
    std::size_t fracDigits = 0;
    if (pos < text.size() && text[pos] == '.') {
        fracDigits = countDigits(text, pos + 1);
        pos += 1 + fracDigits;
    }
    if (intDigits + fracDigits == 0)
        return std::nullopt;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        std::size_t expPos = pos + 1;
        if (expPos < text.size() && (text[expPos] == '+' || text[expPos] == '-'))
            ++expPos;
        const std::size_t expDigits = countDigits(text, expPos);
        if (expDigits == 0)
            return std::nullopt;
        pos = expPos + expDigits;
    }
    if (pos != text.size())
        return std::nullopt;
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

template <typename T>
int order(const T &a, const T &b)
{
    return a > b ? 1 : (a < b ? -1 : 0);
}

// Byte order of texts already in CP950, so Chinese text sorts by its
// character codes; the result is the first byte difference, or the length
// difference when one text starts the other.
int compareBytes(const std::string &x, const std::string &y)
{
    const std::size_t common = std::min(x.size(), y.size());
    for (std::size_t i = 0; i < common; ++i) {
        const int dx = static_cast<unsigned char>(x[i]);
        const int dy = static_cast<unsigned char>(y[i]);
        if (dx != dy)
            return dx - dy;
    }
    return static_cast<int>(x.size()) - static_cast<int>(y.size());
}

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

TListSortKey ListSortKey(const std::string &text)
{
    TListSortKey key;
    key.date = readDate(text);
    key.number = readNumber(text);
    const bool ascii = std::all_of(text.begin(), text.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    key.bytes = ascii ? text : Utf8ToCp950(text);
    return key;
}

int CompareSortKeys(const TListSortKey &key1, const TListSortKey &key2, int sortCode)
{
    const int direction = sortCode < 0 ? -1 : 1;
    if (key1.date && key2.date)
        return direction * order(*key1.date, *key2.date);
    if (key1.number && key2.number)
        return direction * order(*key1.number, *key2.number);
    // Numbers stay above texts whichever the direction.
    if (key1.number)
        return -1;
    if (key2.number)
        return 1;
    return direction > 0 ? compareBytes(key1.bytes, key2.bytes) : compareBytes(key2.bytes, key1.bytes);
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
