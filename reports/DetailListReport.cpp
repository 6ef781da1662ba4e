#include "DetailListReport.h"

#include "ReportLayouts.h"

#include "foundation/TypedList.h"

bool TDetailListReport::Prepare(const TTypedList<TWaybill> &records, const ValueHandler &handler)
{
    if (context.reportName.empty() || !LoadReportLayout(context.reportName, m_report))
        return false;
    m_report.title = detaillist::Title;
    m_dataSet.SetRangeEndCount(records.Count());
    m_dataSet.First();
    if (report::ReportBand *band = m_report.FindBand("MasterData1"))
        band->dataSet = &m_dataSet;
    if (handler)
        m_report.OnGetValue = handler;
    else
        m_report.OnGetValue = [this, &records](const std::string &name, std::optional<std::string> &value) {
            detaillist::GetValue(context, records, m_dataSet.RecNo(), name, value);
        };
    const bool prepared = m_report.PrepareReport(true);
    m_report.OnGetValue = nullptr;
    return prepared;
}
