// The shipping statistics of the report page.
#include "reports/mainform/ReportPage.h"

#include "reports/ReportPreviews.h"
#include "reports/ReportSelection.h"

void TReportPage::ReportButton2Click(QObject *)
{
    // The statistics share m_previews with the detail list, so this run replaces the detail list's
    // previews.
    m_previews = std::make_unique<TReportPreviews>(Sources(), Services());
    m_previews->ShowStatistics(CurrentReportSelection());
}

void TReportPage::frxReport3GetValue(const std::string &name, std::optional<std::string> &value)
{
    // The value stays untouched until a report has run.
    if (m_previews)
        m_previews->StatisticsValue(name, value);
}
