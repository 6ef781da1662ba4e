/*
 * Drops waybills from the batch by a predicate, keeping the others in order.
 */
#include "print/LabelBatch.h"

#include <algorithm>

bool TLabelBatch::RemoveIf(const std::function<bool(const TWaybill &)> &drop)
{
    const auto kept = std::remove_if(m_waybills.begin(), m_waybills.end(),
                                     [&](const TWaybill *waybill) { return drop(*waybill); });
    // remove_if moves the kept pointers to the front; a returned position short of the end means
    // some were dropped.
    const bool any = kept != m_waybills.end();
    m_waybills.erase(kept, m_waybills.end());
    return any;
}
