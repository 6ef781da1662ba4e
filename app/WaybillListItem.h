#pragma once
#include "store/Waybill.h"

#include <QTreeWidgetItem>
#include <memory>

// A row of the waybill list: it owns its waybill from the query that adds it
// until the row is deleted, so clearing the list frees every record.
class TWaybillListItem : public QTreeWidgetItem {
public:
    static constexpr int ItemType = QTreeWidgetItem::UserType + 1;
    // The role under which a row hands its record to the drawing code.
    static constexpr int RecordRole = Qt::UserRole + 1;
    // The row's image: the tab (0, 1, 2) it was listed for.
    static constexpr int ImageRole = Qt::UserRole;

    explicit TWaybillListItem(std::unique_ptr<TWaybill> waybill);
    QVariant data(int column, int role) const override;

    TWaybill *Waybill() const { return m_waybill.get(); }
    void FreeWaybill() { m_waybill.reset(); }

private:
    std::unique_ptr<TWaybill> m_waybill;
};

// The record of a row; null for a row without one.
TWaybill *ListedWaybill(const QTreeWidgetItem *item);
