#pragma once
#include "DetailList.h"

#include "platform/report/Report.h"
#include "platform/report/UserDataSet.h"

#include <memory>

// One of the six detail-list layouts, prepared over the report records.
class TDetailListReport {
public:
    TDetailListReport();

    // Loads the layout of the key and prepares it; false when the key names
    // no layout or the layout cannot be prepared.
    bool Prepare(const detaillist::ValueContext &context, const TTypedList<TWaybill> &records);

    report::Report &Report() { return m_report; }
    report::UserDataSet &DataSet() { return m_dataSet; }

private:
    report::Report m_report;
    report::UserDataSet m_dataSet{"StringDS2"};
};
