// The print preparation's third step: tracking numbers for the waybills that have none.
#include "print/PrintPreparation.h"

#include "platform/AppFolder.h"
#include "print/QrImageFetch.h"
#include "print/TrackingKind.h"
#include "store/Waybill.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

// Sums the seven kind counters, either of one account or of the agent step.
int Total(const std::array<int, 7> &counts)
{
    int total = 0;
    for (int count : counts)
        total += count;
    return total;
}

// Sums every account's counters; the step compares this with the batch limit after each counted
// waybill.
int Total(const TPrintPreparation::TKindCounts &counts)
{
    int total = 0;
    for (const auto &[account, kinds] : counts)
        total += Total(kinds);
    return total;
}

// The program's own gateway client for one image, as every image gets.
void FetchQrImageAndPause(TWaybill &waybill)
{
    // The image is saved under QRCodeImg/ in the program folder, named by the tracking number plus
    // .jpg. This process's id is handed to the fetch.
    FetchQrImage(static_cast<std::int32_t>(QCoreApplication::applicationPid()), waybill,
                 platform::AppFolder() + "QRCodeImg/", waybill.Get("tracking_number") + ".jpg");
    PauseAfterQrImage();
}

} // namespace

// Gives the waybill the front number and removes it from the list, so no number goes to two
// waybills; false only when the list is empty. An empty number still counts as taken but fetches
// no image. QrFetcher, when set, replaces the default fetch and its pause.
bool TPrintPreparation::TakeNumber(TWaybill &waybill, std::vector<std::string> &numbers)
{
    if (numbers.empty())
        return false;
    waybill.Set("tracking_number", numbers.front());
    numbers.erase(numbers.begin());
    if (!waybill.Get("tracking_number").empty())
        (QrFetcher ? QrFetcher : FetchQrImageAndPause)(waybill);
    return true;
}

// Counts the unnumbered waybills per account and kind during the walk, and assigns a batch each
// time the total reaches the limit. batchStart keeps the assignment's place from one batch to the
// next.
void TPrintPreparation::RunTrackingNumberStep()
{
    Failed = false;
    CancelRequested = false;
    BeginStep("分配託運單號碼", kGreen);
    // Example: 450 unnumbered waybills give batches at 200 and 400, and a last batch of 50 after
    // the loop. With 5 waybills, 2 already numbered, the limit is 5 and the count of 3 never
    // reaches it, so all 3 go in the last batch.
    const int limit = std::min(WaybillCount(), 200);
    TKindCounts counts;
    std::size_t batchStart = 0;
    std::size_t index = 0;
    for (; index < m_waybills.size(); ++index) {
        // A false ShowProgress stops the walk short of the end, which leaves CancelRequested as it
        // stands below.
        if (!ShowProgress(index) || index >= m_waybills.size())
            break;
        TWaybill &waybill = *m_waybills[index];
        ApplyInsuranceFlag(waybill);
        if (waybill.Get("tracking_number").empty()) {
            // A new account starts with seven zero counters.
            auto &kinds = counts.try_emplace(waybill.Get("account_id")).first->second;
            ++kinds[TrackingKindIndex(waybill)];
            if (Total(counts) == limit && !AssignTrackingNumbers(counts, batchStart)) {
                Fail(StatusText);
                break;
            }
        }
        m_progress.Advance();
    }
    // The rest below the limit is assigned here, unless a batch failed or the step was aborted.
    if (Total(counts) != 0 && !Failed && !Aborted && !AssignTrackingNumbers(counts, batchStart))
        Fail(StatusText);
    if (index >= m_waybills.size())
        CancelRequested = false;
}

bool TPrintPreparation::AssignTrackingNumbers(TKindCounts &counts, std::size_t &batchStart)
{
    // Without the range service nothing is assigned, and the batch reports success.
    if (!Services.ApplyWaybillIdRange)
        return true;
    std::map<std::string, std::array<std::vector<std::string>, 7>> pool;
    for (const auto &[account, kinds] : counts)
        for (std::size_t kind = 0; kind < kTrackingKinds.size(); ++kind) {
            auto &numbers = pool[account][kind];
            // A failed request returns before any waybill of the batch is numbered; StatusText
            // holds the service's text for Fail.
            if (kinds[kind] > 0 &&
                !Services.ApplyWaybillIdRange(account, kinds[kind], kTrackingKinds[kind], numbers,
                                              StatusText))
                return false;
        }
    // Every counted waybill is served from a list holding exactly its count,
    // so this ends at the waybill that closed the batch.
    while (Total(counts) > 0 && batchStart < m_waybills.size()) {
        TWaybill &waybill = *m_waybills[batchStart++];
        ApplyInsuranceFlag(waybill);
        if (!waybill.Get("tracking_number").empty())
            continue;
        const std::string account = waybill.Get("account_id");
        // Account and kind are worked out as they were when counting, so each waybill draws from
        // the list requested for it.
        const int kind = TrackingKindIndex(waybill);
        if (TakeNumber(waybill, pool[account][kind]))
            --counts[account][kind];
    }
    return true;
}

void TPrintPreparation::RunTrackingNumberStepAgent()
{
    Failed = false;
    CancelRequested = false;
    BeginStep("分配託運單號碼", kGreen);
    const int limit = std::min(WaybillCount(), 200);
    std::array<int, 7> counts{};
    std::size_t batchStart = 0;
    std::size_t index = 0;
    for (; index < m_waybills.size(); ++index) {
        if (!ShowProgress(index) || index >= m_waybills.size())
            break;
        const TWaybill &waybill = *m_waybills[index];
        if (waybill.Get("tracking_number").empty()) {
            ++counts[TrackingKindIndex(waybill)];
            if (Total(counts) == limit && !AssignTrackingNumbersAgent(counts, batchStart)) {
                Fail(StatusText);
                break;
            }
        }
        m_progress.Advance();
    }
    if (Total(counts) != 0 && !Failed && !Aborted &&
        !AssignTrackingNumbersAgent(counts, batchStart))
        Fail(StatusText);
    if (index >= m_waybills.size())
        CancelRequested = false;
}

bool TPrintPreparation::AssignTrackingNumbersAgent(std::array<int, 7> &counts,
                                                   std::size_t &batchStart)
{
    if (!Services.ApplyWaybillIdRange)
        return true;
    // Every kind is requested under account id "0" instead of per account.
    std::array<std::vector<std::string>, 7> lists;
    for (std::size_t kind = 0; kind < kTrackingKinds.size(); ++kind)
        if (counts[kind] > 0 && !Services.ApplyWaybillIdRange("0", counts[kind],
                                                              kTrackingKinds[kind], lists[kind],
                                                              StatusText))
            return false;
    while (Total(counts) > 0 && batchStart < m_waybills.size()) {
        TWaybill &waybill = *m_waybills[batchStart++];
        if (!waybill.Get("tracking_number").empty())
            continue;
        const int kind = TrackingKindIndex(waybill);
        // In this path the insurance flag is set only on waybills that get a number.
        ApplyInsuranceFlag(waybill);
        if (TakeNumber(waybill, lists[kind]))
            --counts[kind];
    }
    return true;
}
