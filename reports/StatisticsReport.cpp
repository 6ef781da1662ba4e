#include "StatisticsReport.h"

#include "ReportLayouts.h"

bool TStatisticsReport::Prepare(const statistics::Tables &tables)
{
    if (!LoadReportLayout("frxReport3", m_report))
        return false;
    m_plain.SetRangeEndCount(int(tables.plain.size()));
    m_collect.SetRangeEndCount(int(tables.collect.size()));
    m_plain.First();
    m_collect.First();
    if (report::ReportBand *band = m_report.FindBand("MasterDataA"))
        band->dataSet = &m_plain;
    if (report::ReportBand *band = m_report.FindBand("MasterDataB"))
        band->dataSet = &m_collect;
    // Totals left over from a run that never reached its footers are not carried on.
    values.ClearSums();
    m_report.OnGetValue = [this, &tables](const std::string &name, std::optional<std::string> &value) {
        const auto current = [](const std::vector<statistics::Record> &list,
                                const report::UserDataSet &data) {
            return list.empty() ? nullptr : &list[std::size_t(data.RecNo())];
        };
        values.GetValue(current(tables.plain, m_plain), current(tables.collect, m_collect), name, value);
    };
    const bool prepared = m_report.PrepareReport(true);
    m_report.OnGetValue = nullptr;
    return prepared;
}
