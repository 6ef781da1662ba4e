#pragma once
#include "DetailList.h"

#include "platform/report/Report.h"
#include "platform/report/UserDataSet.h"

#include <functional>

// One of the six detail-list layouts, prepared over the report records.
class TDetailListReport {
public:
    using ValueHandler = std::function<void(const std::string &name, std::optional<std::string> &value)>;

    detaillist::ValueContext context;

    // Loads the layout that context names and prepares it over the records;
    // the handler (the layout's own, else the shared answers) gives the
    // values. False when no layout is named or it cannot be prepared.
    bool Prepare(const TTypedList<TWaybill> &records, const ValueHandler &handler = {});
    // The record the data band is on.
    int CurrentRecord() const { return m_dataSet.RecNo(); }

    report::Report &Report() { return m_report; }

private:
    report::Report m_report;
    report::UserDataSet m_dataSet{"StringDS2"};
};
