// What printing and the reports work on: the print services, the label batch, the accounts'
// contract flags, the report rows and the statistics tables.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "print/LabelBatch.h"

class TWaybill;
struct TPrintServices;
template <typename T> class TTypedList;

// Owns the print and report objects and lends them to their pages.
class TPrintWorkspace {
public:
    using TFreed = std::function<void(const char *what)>;

    TPrintWorkspace();
    ~TPrintWorkspace();
    TPrintWorkspace(const TPrintWorkspace &) = delete;
    TPrintWorkspace &operator=(const TPrintWorkspace &) = delete;

    void CreatePrintServices();
    // The report rows and the statistics report's tables, empty.
    void CreateReportLists();
    void CreateContractFlags();

    // The slots as construction binds them, for the print preparation.
    TPrintServices *PrintServices() const { return m_printServices.get(); }

    // The waybills of the label report being printed; the print commands fill
    // and empty it.
    TLabelBatch &LabelBatch() { return *m_labelBatch; }
    const TLabelBatch &LabelBatch() const { return *m_labelBatch; }

    // The accounts' collect flags ("account=0|1") as the gateway last told
    // them; null before they are made and after close.
    const std::vector<std::string> *ContractFlags() const { return m_contractFlags.get(); }
    // Ignored when the flags are not made.
    void SetContractFlags(std::vector<std::string> flags);

    TTypedList<TWaybill> *ReportWaybills() const { return m_reportWaybills.get(); }
    TTypedList<std::vector<std::string>> *StatisticsTablesA() const { return m_statisticsA.get(); }
    TTypedList<std::vector<std::string>> *StatisticsTablesB() const { return m_statisticsB.get(); }

    // Each named as it goes.
    void ReleaseContractFlags(const TFreed &freed);
    void ReleaseReportWaybills(const TFreed &freed);
    void ReleaseStatistics(const TFreed &freed);
    void ReleaseLabelBatch(const TFreed &freed);

private:
    std::unique_ptr<TPrintServices> m_printServices;
    // Lent to the print commands for the run, never replaced.
    const std::unique_ptr<TLabelBatch> m_labelBatch = std::make_unique<TLabelBatch>();
    std::unique_ptr<std::vector<std::string>> m_contractFlags;
    std::unique_ptr<TTypedList<TWaybill>> m_reportWaybills;
    std::unique_ptr<TTypedList<std::vector<std::string>>> m_statisticsA, m_statisticsB;
};
