#include "app/WaybillListItem.h"

TWaybillListItem::TWaybillListItem(std::unique_ptr<TWaybill> waybill)
    : QTreeWidgetItem(ItemType), m_waybill(std::move(waybill))
{
}

QVariant TWaybillListItem::data(int column, int role) const
{
    if (role == RecordRole)
        return QVariant::fromValue(static_cast<void *>(m_waybill.get()));
    return QTreeWidgetItem::data(column, role);
}

TWaybill *ListedWaybill(const QTreeWidgetItem *item)
{
    if (!item || item->type() != TWaybillListItem::ItemType)
        return nullptr;
    return static_cast<const TWaybillListItem *>(item)->Waybill();
}
