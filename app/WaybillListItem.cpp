/*
 * A tree item for the waybill list that keeps a row's cells packed in one string with end offsets,
 * rather than one string per cell. The shared layout maps display columns to cells and names each
 * cell. data serves display text, the price or the waybill record from those cells. The record is
 * built only when first asked for, and FreeWaybill drops it for good.
 */
#include "app/WaybillListItem.h"

TWaybillListItem::TWaybillListItem(std::shared_ptr<const TWaybillListLayout> layout,
                                   std::span<const std::string> cells)
    : QTreeWidgetItem(ItemType), m_layout(std::move(layout))
{
    std::size_t size = 0;
    for (const std::string &value : cells)
        size += value.size();
    m_packed.reserve(size);
    m_ends.reserve(cells.size());
    for (const std::string &value : cells) {
        m_packed += value;
        // m_ends[i] is where cell i stops: cells "ab", "", "c" pack to "abc" with ends 2, 2, 3, so
        // cell 1 is empty.
        m_ends.push_back(static_cast<std::uint32_t>(m_packed.size()));
    }
}

std::string_view TWaybillListItem::cell(int column) const
{
    // An out-of-range column gives an empty view rather than failing.
    if (column < 0 || column >= int(m_ends.size()))
        return {};
    const std::uint32_t begin = column == 0 ? 0 : m_ends[column - 1];
    return std::string_view(m_packed).substr(begin, m_ends[column] - begin);
}

void TWaybillListItem::SetShownText(int column, std::string text)
{
    m_shown.emplace_back(column, std::move(text));
}

void TWaybillListItem::AddField(std::string name, std::string value)
{
    m_fields.emplace_back(std::move(name), std::move(value));
}

QVariant TWaybillListItem::data(int column, int role) const
{
    if (role == Qt::DisplayRole && column >= 0 && column < TWaybillListLayout::ColumnCount) {
        // Text set with SetShownText overrides the packed cell, and the first entry for a column
        // wins.
        for (const auto &[shownColumn, text] : m_shown)
            if (shownColumn == column)
                return QString::fromStdString(text);
        const std::string_view text = cell(m_layout->shown[column]);
        return QString::fromUtf8(text.data(), qsizetype(text.size()));
    }
    if (role == RecordRole)
        return QVariant::fromValue(static_cast<void *>(Waybill()));
    if (role == PriceRole) {
        // Once the record exists its price is used, and after FreeWaybill the price is empty
        // rather than the packed cell's.
        if (m_waybill || m_freed)
            return QString::fromStdString(m_waybill ? m_waybill->Get("product_price") : "");
        const std::string_view text = cell(m_layout->priceColumn);
        return QString::fromUtf8(text.data(), qsizetype(text.size()));
    }
    return QTreeWidgetItem::data(column, role);
}

TWaybill *TWaybillListItem::Waybill() const
{
    // m_freed stays true after FreeWaybill, so the record is never rebuilt and nullptr is
    // returned.
    if (!m_waybill && !m_freed) {
        auto waybill = std::make_unique<TWaybill>();
        for (std::size_t c = 0; c < m_ends.size() && c < m_layout->names.size(); ++c) {
            const std::string_view value = cell(int(c));
            if (!value.empty())
                waybill->Set(m_layout->names[c], value);
        }
        // Extra fields are set after the cells, so a field with a cell's name overrides that cell.
        for (const auto &[name, value] : m_fields)
            waybill->Set(name, value);
        m_waybill = std::move(waybill);
    }
    return m_waybill.get();
}

void TWaybillListItem::FreeWaybill()
{
    m_waybill.reset();
    m_freed = true;
}

TWaybill *ListedWaybill(const QTreeWidgetItem *item)
{
    // The type check makes the static_cast valid; any other item gives nullptr.
    if (!item || item->type() != TWaybillListItem::ItemType)
        return nullptr;
    return static_cast<const TWaybillListItem *>(item)->Waybill();
}
