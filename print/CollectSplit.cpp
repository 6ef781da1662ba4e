#include "print/CollectSplit.h"

TCollectSplit::TCollectSplit(std::int64_t quantity, std::int64_t amount, std::int64_t limit,
                             bool keepWhole)
    : m_labels(quantity > 0 ? quantity : 0), m_amount(amount), m_limit(limit),
      m_keepWhole(keepWhole)
{
}

bool TCollectSplit::CarriesWholeAmount() const
{
    if (m_keepWhole || m_labels == 0 || m_amount <= 0)
        return true;
    return m_limit > 0 && m_amount <= m_limit * m_labels;
}
