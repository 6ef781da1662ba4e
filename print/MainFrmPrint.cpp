// The main window's print command and the job preparation shared by every
// print road.
#include "app/MainFrm.h"

#include "foundation/utils.h"
#include "store/Waybill.h"

void TMainForm::SetSplitPiece(bool keepWhole, std::uint32_t &remaining, TWaybill *waybill,
                              std::uint32_t &pieceCount, std::uint32_t &pieceIndex)
{
    // Without keepWhole, the amount is cut into pieces of at most CollectLimit. With 12000
    // remaining and a limit of 5000, successive calls give 5000, 5000 and then 2000, which leaves
    // remaining at 0.
    std::uint32_t amount = remaining;
    if (!keepWhole) {
        const auto limit = static_cast<std::uint32_t>(CollectLimit > 0 ? CollectLimit : 0);
        if (remaining > limit) {
            amount = limit;
            remaining -= limit;
        } else {
            remaining = 0;
        }
    } else {
        // Keeping the amount whole resets both counters, so the waybill prints as one unsplit
        // piece.
        pieceCount = 0;
        pieceIndex = 0;
    }
    waybill->Set("piece_count", std::to_string(pieceCount));
    waybill->Set("piece_index", std::to_string(pieceIndex));
    waybill->Set("product_price", std::to_string(amount));
    waybill->Set("pc_name", PcName);
    // pieceIndex advances only for split waybills, so the next call numbers the next piece.
    if (pieceCount != 0) {
        Log("INFO", "8077",
            "Halvex拆單" + FormatNumber(pieceIndex) + "之" + FormatNumber(pieceCount) +
                ",金額:" + FormatNumber(amount));
        ++pieceIndex;
    }
}
