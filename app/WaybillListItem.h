#pragma once
#include "store/Waybill.h"

#include <QTreeWidgetItem>
#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

// The result columns of one list query, shared by all its rows: the names,
// and for each of the list's 27 columns the result column it shows (-1 none).
struct TWaybillListLayout {
    static constexpr int ColumnCount = 27;
    std::vector<std::string> names;
    std::array<int, ColumnCount> shown{};
    int priceColumn = -1;
};

// A row of the waybill list. It owns its waybill from the query that adds it
// until the row is deleted; the record is made from the row's packed result
// values when first asked for, so a list of many rows holds one small buffer
// per row instead of a record and 27 texts.
class TWaybillListItem : public QTreeWidgetItem {
public:
    static constexpr int ItemType = QTreeWidgetItem::UserType + 1;
    // The row's image: the tab (0, 1, 2) it was listed for.
    static constexpr int ImageRole = Qt::UserRole;
    // The record, as a pointer, for code that has only the model index.
    static constexpr int RecordRole = Qt::UserRole + 1;
    // The record's product_price as text, without making the record.
    static constexpr int PriceRole = Qt::UserRole + 2;

    // cells: the row's values in the layout's column order.
    TWaybillListItem(std::shared_ptr<const TWaybillListLayout> layout,
                     std::span<const std::string> cells);
    QVariant data(int column, int role) const override;

    // A text of its own for one column (caption, tally area, time slot, ...).
    void SetShownText(int column, std::string text);
    // A field the record gets on top of the result values.
    void AddField(std::string name, std::string value);

    TWaybill *Waybill() const;
    void FreeWaybill();

private:
    std::string_view cell(int column) const;

    std::shared_ptr<const TWaybillListLayout> m_layout;
    std::string m_packed;
    std::vector<std::uint32_t> m_ends;
    std::vector<std::pair<int, std::string>> m_shown;
    std::vector<std::pair<std::string, std::string>> m_fields;
    mutable std::unique_ptr<TWaybill> m_waybill;
    bool m_freed = false;
};

// The record of a row; null for a row without one.
TWaybill *ListedWaybill(const QTreeWidgetItem *item);
