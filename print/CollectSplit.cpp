/*
 * TCollectSplit checks whether a waybill's labels, each capped at the collect limit, can carry its
 * whole amount. TSplitPieces writes one label's piece numbers, share and computer name onto a
 * waybill, lowering the caller's remaining amount with each call.
 */
#include "print/CollectSplit.h"

#include "foundation/Logger.h"
#include "foundation/utils.h"
#include "store/Waybill.h"

#include <utility>

TCollectSplit::TCollectSplit(std::int64_t quantity, std::int64_t amount, std::int64_t limit,
                             bool keepWhole)
    : m_labels(quantity > 0 ? quantity : 0), m_amount(amount), m_limit(limit),
      m_keepWhole(keepWhole)
{
}

bool TCollectSplit::CarriesWholeAmount() const
{
    // Whole-amount labels, no labels or nothing to collect leave nothing uncovered.
    if (m_keepWhole || m_labels == 0 || m_amount <= 0)
        return true;
    // Example: amount 25000, limit 10000: three labels cover 30000 and pass, two cover 20000 and
    // fail; a limit of 0 or below always fails here.
    return m_limit > 0 && m_amount <= m_limit * m_labels;
}

TSplitPieces::TSplitPieces(std::int64_t collectLimit, std::string pcName, TLogger &logger,
                           std::uint32_t processId)
    : m_limit(collectLimit), m_pcName(std::move(pcName)), m_logger(logger), m_processId(processId)
{
}

void TSplitPieces::Set(bool keepWhole, std::uint32_t &remaining, TWaybill &waybill,
                       std::uint32_t &pieceCount, std::uint32_t &pieceIndex) const
{
    std::uint32_t amount = remaining;
    if (!keepWhole) {
        // A limit of 0 or below gives every label 0 and leaves remaining unchanged.
        const auto limit = static_cast<std::uint32_t>(m_limit > 0 ? m_limit : 0);
        // Example: remaining 25000, limit 10000 gives labels of 10000, 10000 and 5000, with
        // remaining going 15000, 5000, 0.
        if (remaining > limit) {
            amount = limit;
            remaining -= limit;
        } else {
            remaining = 0;
        }
    } else {
        // keepWhole zeroes the caller's count and index, so the label is unnumbered and the log
        // below is skipped.
        pieceCount = 0;
        pieceIndex = 0;
    }
    waybill.Set("piece_count", std::to_string(pieceCount));
    waybill.Set("piece_index", std::to_string(pieceIndex));
    waybill.Set("product_price", std::to_string(amount));
    waybill.Set("pc_name", m_pcName);
    if (pieceCount != 0) {
        m_logger.Write("INFO", m_processId, "8077",
                       "Halvex拆單" + FormatNumber(pieceIndex) + "之" + FormatNumber(pieceCount) +
                           ",金額:" + FormatNumber(amount));
        // The index advances after the log, so the line shows this label's own number.
        ++pieceIndex;
    }
}
