/*
 * Loads a detail-list layout, keeps in the list's rows only the bracketed names that layout's
 * objects use, and prepares the layout over those rows. Load comes first: it resets the rows and
 * sets the flag that Prepare requires.
 */
#include "DetailListReport.h"

#include "ReportLayouts.h"

#include "platform/report/Expression.h"

#include <algorithm>

namespace {

// Every bracketed name of the layout's objects.
std::vector<std::string> AskedNames(const report::Report &layout)
{
    std::vector<std::string> names;
    for (const auto &band : layout.Bands())
        for (const auto &object : band->objects)
            report::ExpandExpression(object->text, [&names](const std::string &name) {
                // The callback only collects each name once, in first-seen order; returning
                // nullopt answers nothing.
                if (std::find(names.begin(), names.end(), name) == names.end())
                    names.push_back(name);
                return std::optional<std::string>();
            });
    return names;
}

} // namespace

bool TDetailListReport::Load()
{
    m_loaded = !context.reportName.empty() && LoadReportLayout(context.reportName, m_report);
    m_rows.Reset(m_loaded ? AskedNames(m_report) : std::vector<std::string>());
    return m_loaded;
}

bool TDetailListReport::Prepare(const ValueHandler &handler)
{
    if (!m_loaded)
        return false;
    m_report.title = detaillist::Title;
    // The data set spans Count rows and starts at the first, so RecNo is the row index that
    // GetValue reads.
    m_dataSet.SetRangeEndCount(m_rows.Count());
    m_dataSet.First();
    if (report::ReportBand *band = m_report.FindBand("MasterData1"))
        band->dataSet = &m_dataSet;
    if (handler)
        m_report.OnGetValue = handler;
    else
        m_report.OnGetValue = [this](const std::string &name, std::optional<std::string> &value) {
            detaillist::GetValue(context, m_rows, m_dataSet.RecNo(), name, value);
        };
    const bool prepared = m_report.PrepareReport(true);
    // The handler is cleared after preparing, so the lambda that captures this is not left on the
    // report.
    m_report.OnGetValue = nullptr;
    return prepared;
}
