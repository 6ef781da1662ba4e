/*
 * Creates and frees the print and report objects that TPrintWorkspace owns. Each Create call puts
 * a new, empty object into its slot. Each Release call empties one slot and then passes that
 * object's name to the caller's callback. Contract flags are only stored between
 * CreateContractFlags and ReleaseContractFlags.
 */
#include "app/PrintWorkspace.h"

#include "foundation/TypedList.h"
#include "print/PrintServices.h"
#include "store/Waybill.h"

TPrintWorkspace::TPrintWorkspace() = default;
TPrintWorkspace::~TPrintWorkspace() = default;

void TPrintWorkspace::CreatePrintServices() { m_printServices = std::make_unique<TPrintServices>(); }

void TPrintWorkspace::CreateReportLists()
{
    m_reportWaybills = std::make_unique<TTypedList<TWaybill>>(true);
    m_statisticsA = std::make_unique<TTypedList<std::vector<std::string>>>(true);
    m_statisticsB = std::make_unique<TTypedList<std::vector<std::string>>>(true);
}

void TPrintWorkspace::CreateContractFlags() { m_contractFlags = std::make_unique<std::vector<std::string>>(); }

void TPrintWorkspace::SetContractFlags(std::vector<std::string> flags)
{
    // Before CreateContractFlags, or after ReleaseContractFlags, the pointer is null, so flags
    // given at those times are dropped rather than stored.
    if (m_contractFlags)
        *m_contractFlags = std::move(flags);
}

void TPrintWorkspace::ReleaseContractFlags(const TFreed &freed)
{
    m_contractFlags.reset();
    freed("ContractFlags");
}

void TPrintWorkspace::ReleaseReportWaybills(const TFreed &freed)
{
    m_reportWaybills.reset();
    freed("ReportWaybills");
}

void TPrintWorkspace::ReleaseStatistics(const TFreed &freed)
{
    m_statisticsA.reset();
    // Each table is named right after it is freed, so the callback sees A gone before B is
    // touched.
    freed("StatisticsTablesA");
    m_statisticsB.reset();
    freed("StatisticsTablesB");
}

void TPrintWorkspace::ReleaseLabelBatch(const TFreed &freed)
{
    // The batch is only cleared, never freed, because LabelBatch() dereferences it unconditionally
    // and references it has lent out must stay valid.
    m_labelBatch->Clear();
    freed("PrintWaybills");
}
