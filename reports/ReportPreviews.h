// The report page's previews: the shipping detail list in its six layouts and the statistics.
#pragma once
#include "ReportServices.h"

#include <memory>
#include <optional>
#include <string>

class TDetailListReport;
class TStatisticsReport;

// Prepares the detail list or the statistics of the selection and shows the
// preview; the layouts live as long as this object.
class TReportPreviews {
public:
    TReportPreviews(TReportSources sources, TReportServices services);
    ~TReportPreviews();
    TReportPreviews(const TReportPreviews &) = delete;
    TReportPreviews &operator=(const TReportPreviews &) = delete;

    // orderName: a name of default.ini [report_order_by], none for the
    // default order; kindName: a name of [report_kind].
    void ShowDetailList(const TReportSelection &selection, const std::optional<std::string> &orderName,
                        const std::string &kindName);
    void ShowStatistics(const TReportSelection &selection);

    // The values the layouts ask for while they are prepared.
    void DetailListValue(const char *reportName, const std::string &name, std::optional<std::string> &value);
    void StatisticsValue(const std::string &name, std::optional<std::string> &value);

private:
    TReportSources m_sources;
    TReportServices m_services;
    std::unique_ptr<TDetailListReport> m_detailList;
    std::unique_ptr<TStatisticsReport> m_statistics;
};
