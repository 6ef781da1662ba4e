#include "print/SplitJobs.h"

#include "foundation/Logger.h"
#include "foundation/utils.h"
#include "print/Addresslabel.h"
#include "print/CollectSplit.h"
#include "print/PaymentRange.h"
#include "store/Waybill.h"

#include <algorithm>

namespace {

bool KeepsWholeAmount(const TAddressLabel &paper)
{
    const int code = paper.GetCode();
    return code >= 120 && code <= 123;
}

std::uint32_t ToUnsigned(std::int64_t value)
{
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(value, 0, UINT32_MAX));
}

} // namespace

bool AddSplitJobs(const TWaybill &listed, const TAddressLabel *paper, const TSplitPieces &pieces,
                  TLogger &logger, std::uint32_t processId, const platform::BoxShower &tell,
                  std::vector<std::unique_ptr<TWaybill>> &jobs, const char *splitTag)
{
    // A scan (no paper) splits only a collect amount and never keeps it whole.
    const bool scanned = paper == nullptr;
    const std::int64_t quantity = WholeNumberAs<std::int64_t>(listed.Get("quantity"));
    const std::int64_t amount = LeadingWholeNumber(listed.Get("product_price"));
    const bool keepWhole = !scanned && KeepsWholeAmount(*paper);
    if (!TCollectSplit(quantity, amount, pieces.Limit(), keepWhole).CarriesWholeAmount()) {
        // A label may carry at most the limit: what the labels cannot carry
        // would never be collected.
        logger.Write("WARN", processId, "8171",
                     "代收金額超過可拆單金額,未列印,代收金額:" + FormatNumber(amount) + ",拆單數量:" +
                         FormatNumber(quantity) + ",waybill.id=" + listed.Get("id"));
        tell("託運單 " + listed.Get("order_no") + " (" + listed.Get("receiver_name") + ") 的代收金額 " +
                 FormatNumber(amount) + " 元超過 " + FormatNumber(quantity) + " 件可代收的金額 (每件最多 " +
                 FormatNumber(pieces.Limit()) + " 元)，這張託運單沒有列印。\n請增加件數後再列印。",
             platform::MsgIcon::Warning, "列印託運單");
        return false;
    }
    std::uint32_t remaining = ToUnsigned(amount);
    std::uint32_t pieceCount = 0, pieceIndex = 0;
    if (quantity > 1 && (!scanned || amount != 0)) {
        pieceCount = ToUnsigned(quantity);
        pieceIndex = 1;
    }
    if (pieceCount != 0)
        logger.Write("INFO", processId, splitTag,
                     "代收金額:" + FormatNumber(remaining) + ",拆單數量:" + FormatNumber(pieceCount) +
                         ",waybill.id=" + listed.Get("id"));
    // The pieces come from a working copy, so the listed record keeps its
    // amount, pieces and id for a later print.
    TWaybill piece(listed);
    for (std::int64_t j = 1; j <= quantity; ++j) {
        if (j > 1)
            piece.Set("id", "");
        pieces.Set(keepWhole, remaining, piece, pieceCount, pieceIndex);
        if (scanned)
            piece.Set("is_barcode_mode", "1");
        jobs.push_back(std::make_unique<TWaybill>(piece));
    }
    return true;
}
