#pragma once
#include "Statistics.h"

#include "platform/report/Report.h"
#include "platform/report/UserDataSet.h"

// The statistics layout prepared over the two section lists.
class TStatisticsReport {
public:
    // The running sums live as long as this object.
    bool Prepare(const statistics::Tables &tables);

    statistics::Values values;
    report::Report &Report() { return m_report; }

private:
    report::Report m_report;
    report::UserDataSet m_plain{"StringDS3"}, m_collect{"StringDS4"};
};
