// The statistics layout, prepared over the two section lists.
#pragma once
#include "Statistics.h"

#include "platform/report/Report.h"
#include "platform/report/UserDataSet.h"

#include <functional>

// The statistics layout prepared over the two section lists.
class TStatisticsReport {
public:
    using ValueHandler = std::function<void(const std::string &name, std::optional<std::string> &value)>;

    statistics::Tables tables;
    // The running sums live as long as this object.
    statistics::Values values;

    // The handler (else the shared answers) gives the values.
    bool Prepare(const ValueHandler &handler = {});
    // The records the two data bands are on; nullptr for an empty list.
    const statistics::Record *CurrentPlain() const;
    const statistics::Record *CurrentCollect() const;

    const report::Report &Report() const { return m_report; }
    // The prepared report, handed to the preview that shows or prints it.
    void ShowIn(const std::function<void(report::Report &)> &preview) { preview(m_report); }

private:
    report::Report m_report;
    report::UserDataSet m_plain{"StringDS3"}, m_collect{"StringDS4"};
};
