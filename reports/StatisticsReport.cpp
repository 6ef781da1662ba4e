/*
 * Prepares the statistics layout over the plain and collect record lists. It binds each list to
 * its data band and answers value requests with the current record of each.
 */
#include "StatisticsReport.h"

#include "ReportLayouts.h"

namespace {

const statistics::Record *Current(const std::vector<statistics::Record> &list,
                                  const report::UserDataSet &data)
{
    // The band's record number indexes the list; an empty list gives nullptr.
    return list.empty() ? nullptr : &list[std::size_t(data.RecNo())];
}

} // namespace

const statistics::Record *TStatisticsReport::CurrentPlain() const { return Current(tables.plain, m_plain); }
const statistics::Record *TStatisticsReport::CurrentCollect() const
{
    return Current(tables.collect, m_collect);
}

bool TStatisticsReport::Prepare(const ValueHandler &handler)
{
    if (!LoadReportLayout("frxReport3", m_report))
        return false;
    m_report.title = statistics::Title;
    // Each data set spans exactly its list, so each band prints one row per record.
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
    if (handler)
        m_report.OnGetValue = handler;
    else
        m_report.OnGetValue = [this](const std::string &name, std::optional<std::string> &value) {
            values.GetValue(CurrentPlain(), CurrentCollect(), name, value);
        };
    const bool prepared = m_report.PrepareReport(true);
    // The default handler captures this, so it is dropped once preparing ends.
    m_report.OnGetValue = nullptr;
    return prepared;
}
