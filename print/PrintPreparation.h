// The print preparation: the steps over the job list, one after another.
#pragma once
#include "print/PrintProgress.h"
#include "print/PrintServices.h"
#include "store/Waybilldb.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class TIniConfig;
class TWaybill;

// The print preparation: runs the steps over the job list on the main
// thread, shows their progress through the window it is lent and stops when
// the user interrupts. The waybills belong to the command that runs the job.
class TPrintPreparation {
public:
    explicit TPrintPreparation(TPrintProgress &progress) : m_progress(progress) {}
    TPrintPreparation(const TPrintPreparation &) = delete;
    TPrintPreparation &operator=(const TPrintPreparation &) = delete;
    virtual ~TPrintPreparation() = default;

    TPrintProgress &Progress() const { return m_progress; }

    // The job list.
    void ClearWaybills();
    // A stored waybill's print will hold only while its row reads as it does now.
    void AddWaybill(TWaybill *waybill);
    int WaybillCount() const { return static_cast<int>(m_waybills.size()); }
    void CopyWaybills(std::vector<TWaybill *> &list) const;

    // Step 1: routing codes, departments, payment flags and stations.
    void RunPostalCodeStep(const TIniConfig *cardRanges, const TIniConfig *payRanges);
    bool QueryPostalCodeAndPayment(const std::vector<std::string> &addresses,
                                   const std::vector<std::string> &temperatures,
                                   std::vector<std::string> &codesUsed,
                                   const std::vector<std::string> &accounts,
                                   std::vector<std::string> &visa, std::vector<std::string> &pay,
                                   std::vector<std::string> &deptIds,
                                   std::vector<std::string> &deptNames,
                                   std::vector<std::string> &closedFlags, std::size_t &position,
                                   const TIniConfig *cardRanges, const TIniConfig *payRanges);
    bool QueryStations(std::vector<std::string> &codes, std::size_t &position);
    // Step 2: time slots, number defaults, dates and print texts.
    void RunPrintTextStep(bool checkTimeSlots);

    // Step 3: tracking numbers per account and kind, and their QR images.
    using TKindCounts = std::map<std::string, std::array<int, 7>>;
    void RunTrackingNumberStep();
    bool AssignTrackingNumbers(TKindCounts &counts, std::size_t &batchStart);
    // Step 3 of the station edition: every number from the current account.
    void RunTrackingNumberStepAgent();
    bool AssignTrackingNumbersAgent(std::array<int, 7> &counts, std::size_t &batchStart);
    // Step 4: the job and its print batch in one transaction.
    void RunDatabaseStep(TWaybillDb &db, bool numbered);
    bool CreatePrintBatch(TWaybillDb &db, std::int64_t &batchId, int &number);

    // Fetches the QR image of a newly numbered waybill; tests replace it.
    std::function<void(TWaybill &)> QrFetcher;

    // The main window's services, bound once at its construction.
    TPrintServices Services;

    bool CancelRequested = false;
    bool Aborted = false;
    bool Failed = false;
    // The database step found a waybill printed or changed by another computer.
    bool PrintedElsewhere = false;
    // The database step found the gateway's number on another stored waybill.
    bool NumberInUse = false;
    std::string StatusText;
    std::string BatchAccount;

private:
    // The title colours of the steps.
    static constexpr const char *kNavy = "#000080", *kGreen = "#008000", *kPurple = "#800080";
    // Title, gauge and a black progress text at the start of a step.
    void BeginStep(const char *title, const char *colour);
    // The progress line, a repaint and the user's chance to cancel; false
    // when the user has aborted.
    bool ShowProgress(std::size_t index);
    // Error flag, status text in red and "結束".
    void Fail(const std::string &status);
    struct TPostalBatch;
    // Looks up one batch and its stations; false after a failure.
    bool RunBatch(TPostalBatch &batch, std::size_t &position, const TIniConfig *cardRanges,
                  const TIniConfig *payRanges);
    bool CheckTimeSlot(TWaybill &waybill);
    // Hands the next number of the kind's list to a waybill and fetches its image.
    bool TakeNumber(TWaybill &waybill, std::vector<std::string> &numbers);
    bool WriteJob(TWaybillDb &db, bool numbered, std::int64_t batchId);
    void Log(const std::string &text);
    bool RunRecordService(const std::function<bool(TWaybill &)> &service, TWaybill &waybill,
                          const char *failure);

    TPrintProgress &m_progress;
    std::vector<TWaybill *> m_waybills;
    // By id: how the list showed each stored waybill of the job.
    std::map<std::string, TWaybillDb::TListedPrintState> m_listed;
};

// The placeholder routing code of a waybill without one.
extern const char *const kNoRoutingCode;
